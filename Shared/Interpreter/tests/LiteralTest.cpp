// Literals of all 74 types: the appenders and the literal instruction agree
// word for word.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/Literals.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

using namespace InterpreterTests;

namespace {

// Writes a sample literal of each predefined type, reads it back through the literal instruction
// and compares sizes and bytes. SampleValue and ExpectedDataWords supply the value and its length
// for a type number, and RoundTrip joins them, instantiated once per number. The remaining tests
// take the edge cases: padding and zeros in texts, the byte a Logic is read from, and pointers,
// which a literal can hold only as null.
template <int N> TPredefinedValue<N> SampleValue() {
  using T = TPredefinedValue<N>;
  T v{};
  if constexpr (std::is_same_v<T, Corv::i32>) {
    // Mixing in the type number gives types that share this C++ type different samples.
    v = -123456 - N;
  } else if constexpr (std::is_same_v<T, CFixedNumber>) {
    v = CFixedNumber(-2049);
  } else if constexpr (std::is_same_v<T, bool>) {
    v = true;
  } else if constexpr (std::is_same_v<T, double>) {
    v = -1.25e-7;
  } else if constexpr (std::is_same_v<T, CQuality>) {
    v = 0.375;
  } else if constexpr (std::is_same_v<T, Corv::CString>) {
    v = "ab\xE9\xF1"; // four 8-bit characters: two words
  } else if constexpr (std::is_same_v<T, Corv::CUnicodeString>) {
    // Two 16-bit characters and a 16-bit zero make 6 bytes, padded to two words.
    v = u"ёж";
  } else if constexpr (std::is_same_v<T, CImagePoint>) {
    v = CImagePoint(-5, 32767);
  } else if constexpr (std::is_same_v<T, CImageLine>) {
    v = CImageLine(CImagePoint(1, -2), -179);
  } else if constexpr (std::is_same_v<T, CImageSegment>) {
    v = CImageSegment(CImagePoint(-3, 4), CImagePoint(5, -6));
  } else if constexpr (std::is_same_v<T, CImageVector>) {
    v.x = -70000;
    v.y = 80000;
  } else if constexpr (std::is_same_v<T, CImageRect>) {
    v = CImageRect(-1, 2, 300, -400);
  } else if constexpr (std::is_same_v<T, CContourPixel>) {
    // The contour has to be null, as the writer refuses a pixel that points to one.
    v = CContourPixel(nullptr, 77);
  } else if constexpr (std::is_base_of_v<CFuzzyIntBoundary, T> || std::is_base_of_v<CFuzzyDistanceBoundary, T>) {
    v.low = -10;
    v.high = 20 + N;
    v.quality = 0.5;
  } else if constexpr (std::is_base_of_v<CFuzzyIntRange, T> || std::is_base_of_v<CFuzzyDistanceRange, T>) {
    v.a = 1;
    v.b = 2;
    v.c = 3;
    v.d = 4 + N;
    v.q1 = 0.25;
    v.q2 = 0.75;
  } else if constexpr (std::is_same_v<T, CLocalizerQualityCalculator>) {
    v.localizationQuality = 0.125;
    v.segmentDirection = -90;
    v.localizationPlace = 45;
    v.shortChainPenalty = 0.0625;
  } else {
    // A new value type that is not a pointer stops the build here until it gets a sample of its
    // own.
    static_assert(std::is_pointer_v<T>);
    v = nullptr; // object literals are only ever the null word
  }
  return v;
}

// Counts the words after the instruction word. For the two text types the 2 holds just for the
// texts in SampleValue, so a longer sample needs a new count here.
int ExpectedDataWords(int id) {
  switch (id) {
  case PTD_CString:
  case PTD_CUnicodeString:
  case PTD_double:
  case PTD_CQuality:
  case PTD_CImageLine:
  case PTD_CImageSegment:
  case PTD_CImageVector:
  case PTD_CImageRect:
  case PTD_CContourPixel:
    return 2;
  case PTD_CLocalizerQualityCalculator:
    return 6;
  default:
    // Two bounds of one word and a quality of two make 4; a range has four bounds and two
    // qualities, 4 + 2 * 2 = 8. Both tests rely on the type numbers of each group being
    // consecutive.
    if (id >= PTD_CFuzzyIntBoundary && id <= PTD_CFuzzyFixedNumberBoundary) return 4;
    if (id >= PTD_CFuzzyIntRange && id <= PTD_CFuzzyFixedNumberRange) return 8;
    return 1;
  }
}

std::vector<Corv::u8> Bytes(const CCompiledExpression& code) {
  return std::vector<Corv::u8>(code.GetCode(), code.GetCode() + code.GetCodeLength());
}

template <int N> void RoundTrip() {
  SCOPED_TRACE(N);
  const CPredefinedTypeDescription* type = PredefinedTypesTable[N];
  CCompiledExpression code;
  // AppendLiteral writes the data alone, so the instruction word has to be put in front by hand.
  code.AppendWord(INSTRUCTION_LITERAL);
  type->AppendLiteral(CTypifiedObject<N>(SampleValue<N>()), code);
  // For PTD_CQuality, for example, this is 4 * (1 + 2) = 12 bytes.
  EXPECT_EQ(code.GetCodeLength(), 4 * (1 + ExpectedDataWords(N)));

  CProgramState state(code);
  CTypifiedObject<N> read;
  CTypeInterpreter<N>::Instance.Evaluate(state, &read);
  // The reader must stop exactly where the writer did; in a longer program a word too many or too
  // few would make the next instruction start at the wrong place.
  EXPECT_EQ(state.ip, state.GetCodeEnd());

  CCompiledExpression again;
  again.AppendWord(INSTRUCTION_LITERAL);
  type->AppendLiteral(read, again);
  // Writing the value again and comparing bytes also covers fields that a check of single members
  // could miss, and needs no comparison operator for the types.
  EXPECT_EQ(Bytes(again), Bytes(code));
}

template <int... N> void RoundTripAll(std::integer_sequence<int, N...>) { (RoundTrip<N>(), ...); }

TEST(Literals, EveryTypeRoundTripsWordForWord) {
  RoundTripAll(std::make_integer_sequence<int, PREDEFINED_TYPES_COUNT>());
}

TEST(Literals, TextsTakeTheirCharactersAZeroAndPadding) {
  struct {
    const char* text;
    int words;
  } narrow[] = {{"", 1}, {"abc", 1}, {"abcd", 2}, {"abcdefgh", 3}};
  // No instruction word is written here, so the lengths are those of the text alone: "abcd" and
  // its zero are 5 bytes, padded to 8, or two words.
  for (auto& c : narrow) {
    CCompiledExpression code;
    AppendLiteralValue(Corv::CString(c.text), code);
    EXPECT_EQ(code.GetCodeLength(), 4 * c.words) << c.text;
  }
  struct {
    const char16_t* text;
    int words;
  } wide[] = {{u"", 1}, {u"я", 1}, {u"яб", 2}, {u"ябв", 2}};
  // Characters and zero take two bytes each: one character fills a word exactly, two need 6 bytes
  // padded to 8, and three fill those 8.
  for (auto& c : wide) {
    CCompiledExpression code;
    AppendLiteralValue(Corv::CUnicodeString(c.text), code);
    EXPECT_EQ(code.GetCodeLength(), 4 * c.words);
  }
  // A text holding a zero could not be read back whole: the writer refuses it.
  CCompiledExpression refused;
  // The explicit length keeps the inner zero in the string; built from the bare literal, it would
  // end at "ab".
  ExpectInternalError([&] { AppendLiteralValue(Corv::CString(std::string("ab\0cd", 5)), refused); },
                      "Shared\\Interpreter\\Literals", 36);
  ExpectInternalError([&] { AppendLiteralValue(Corv::CUnicodeString(std::u16string(u"я\0", 2)), refused); },
                      "Shared\\Interpreter\\Literals", 52);
  // The refusal comes before anything is appended, so the program is left unchanged.
  EXPECT_EQ(refused.GetCodeLength(), 0);
  // A text whose zero lies outside the code is refused.
  CCompiledExpression open;
  open.AppendWord(INSTRUCTION_LITERAL);
  // Four characters fill the last word and leave no zero before the end of the code.
  open.AppendBytes("abcd", 4);
  CProgramState state(open);
  ExpectInterpreterError([&] { CTypeInterpreter<PTD_CString>::EvaluateValue(state); },
                         ERR_INTERPRETER_INVALID_BYTE_CODE);
}

TEST(Literals, LogicReadsOnlyTheFirstByte) {
  // The low byte comes first in the code. In 0x100 the set bit lies in the second byte, so the
  // value is false although the word is not zero.
  for (auto [word, expected] : {std::pair{0xFFFFFF00u, false}, {0x100u, false}, {1u, true}}) {
    CCompiledExpression code;
    code.AppendWord(INSTRUCTION_LITERAL);
    code.AppendWord(word);
    CProgramState state(code);
    EXPECT_EQ(CTypeInterpreter<PTD_Logic>::EvaluateValue(state), expected) << word;
  }
}

TEST(Literals, LocalizerLiteralKeepsTheResultsBackPointer) {
  CCompiledExpression code;
  code.AppendWord(INSTRUCTION_LITERAL);
  CTypifiedObject<PTD_CLocalizerQualityCalculator> value(SampleValue<PTD_CLocalizerQualityCalculator>());
  AppendLiteral<PTD_CLocalizerQualityCalculator>(value, code);
  Corv::u32 pointerWord;
  // Skips the instruction word and three data words; the fourth data word stands for the pointer
  // and is written as 0.
  std::memcpy(&pointerWord, code.GetCode() + 4 + 12, 4);
  EXPECT_EQ(pointerWord, 0u);

  // Any address that is not null will do as a marker; the test compares it and does not follow it.
  CLocalizerParams* request = reinterpret_cast<CLocalizerParams*>(&code);
  CTypifiedObject<PTD_CLocalizerQualityCalculator> result;
  result.Value.request = request;
  CProgramState state(code);
  CTypeInterpreter<PTD_CLocalizerQualityCalculator>::Instance.Evaluate(state, &result);
  // Reading fills the other four fields but must not overwrite the pointer already in the result
  // with the literal's zero word.
  EXPECT_EQ(result.Value.request, request);
  EXPECT_EQ(result.Value.localizationQuality, 0.125);
  EXPECT_EQ(result.Value.segmentDirection, -90);
  EXPECT_EQ(result.Value.localizationPlace, 45);
  EXPECT_EQ(result.Value.shortChainPenalty, 0.0625);
}

TEST(Literals, ObjectLiteralsAreOnlyTheNullWord) {
  CCompiledExpression code;
  int object = 0;
  ExpectInternalError(
      [&] { AppendLiteral<PTD_P_CHypothesis>(CTypifiedObject<PTD_P_CHypothesis>(reinterpret_cast<CHypothesis*>(&object)), code); },
      "Shared\\Interpreter\\Literals", 47);
  CContourPixel pixel(reinterpret_cast<CContour*>(&object), 1);
  ExpectInternalError([&] { AppendLiteralValue(pixel, code); }, "Shared\\Interpreter\\Literals", 47);

  // The writer would refuse this pixel, so its words are put together by hand to show that the
  // reader refuses a pointer word other than 0 as well.
  CCompiledExpression pointer;
  pointer.AppendWord(INSTRUCTION_LITERAL);
  pointer.AppendWord(0x1000);
  pointer.AppendWord(3);
  CProgramState state(pointer);
  ExpectInterpreterError([&] { CTypeInterpreter<PTD_CContourPixel>::EvaluateValue(state); },
                         ERR_INTERPRETER_INVALID_BYTE_CODE);
}

} // namespace
