// Typed values: start values, copies, assignment, the raw routines.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/Literals.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace InterpreterTests;

namespace {

// Makes the value through the interpreter looked up by id and hands its ownership to the
// unique_ptr. The value's own interpreter is compared first, because AsTypified answers null for a
// value of another type.
template <int N> std::unique_ptr<CTypifiedObject<N>> Create() {
  CTypifiedObjectBase* value = GetTypeInterpreter(N)->CreateValue();
  EXPECT_EQ(value->GetTypeInterpreter(), GetTypeInterpreter(N));
  return std::unique_ptr<CTypifiedObject<N>>(AsTypified<N>(value));
}

TEST(TypifiedObject, CreateValueGivesTheStartValues) {
  EXPECT_EQ(Create<PTD_CQuality>()->Value, -1.0);
  EXPECT_EQ(Create<PTD_CFuzzyDistanceBoundary>()->Value.quality, -1.0);
  auto range = Create<PTD_CFuzzyDirectionRange>();
  EXPECT_EQ(range->Value.q1, -1.0);
  EXPECT_EQ(range->Value.q2, -1.0);
  auto vector = Create<PTD_CImageVector>();
  EXPECT_EQ(vector->Value.x, 0);
  EXPECT_EQ(vector->Value.y, 0);
  EXPECT_FALSE(Create<PTD_CContourPixel>()->Value.IsDefined());
  EXPECT_TRUE(Create<PTD_CString>()->Value.empty());
  EXPECT_TRUE(Create<PTD_CUnicodeString>()->Value.empty());
  auto localizer = Create<PTD_CLocalizerQualityCalculator>();
  EXPECT_EQ(localizer->Value.localizationQuality, -1.0);
  EXPECT_EQ(localizer->Value.segmentDirection, -32768);
  EXPECT_EQ(localizer->Value.localizationPlace, -32768);
  EXPECT_EQ(localizer->Value.request, nullptr);
  EXPECT_EQ(localizer->Value.shortChainPenalty, -1.0);

  // Two values of one type are distinct; deleting one leaves the other.
  auto a = Create<PTD_CString>();
  auto b = Create<PTD_CString>();
  b->Value = "kept";
  EXPECT_NE(a.get(), b.get());
  a.reset();
  EXPECT_EQ(b->Value, "kept");
}

// The value sizes of the type table. Stored and compiled forms use 32-bit
// layouts: pointers, a contour pixel's contour and the localizer's back
// pointer take one word; the strings, which have no fixed stored width, keep
// their native size.
constexpr int STORED_SIZES[PREDEFINED_TYPES_COUNT] = {
    4,  static_cast<int>(sizeof(Corv::CString)), static_cast<int>(sizeof(Corv::CUnicodeString)),
    4,  4,  8,  1,  4,  4,  4,  4,  4,  4,  4,  8,  8,  8,  8,  4,  8,  8,  16, 16, 16, 16,
    16, 16, 32, 32, 32, 32, 32, 32, 32, 4,  4,  4,  4,  4,  24, 4,  4,  4,  4,  4,  4,  4,  4,
    4,  4,  4,  4,  4,  4,  4,  4,  4,  1,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,
    4,  4};

struct CSizeRow {
  int id;
  int nativeSize;
  int literalBytes;  // -1 for the texts, whose literals have no fixed width
};

// Measures a literal by appending a default-built value to an empty expression and reading the
// code length. The constexpr test keeps AppendLiteral from being instantiated for the two string
// types, which therefore report -1.
template <int N> CSizeRow SizeRow() {
  int literal = -1;
  if constexpr (N != PTD_CString && N != PTD_CUnicodeString) {
    CCompiledExpression code;
    AppendLiteral<N>(CTypifiedObject<N>(), code);
    literal = code.GetCodeLength();
  }
  return {N, static_cast<int>(sizeof(TPredefinedValue<N>)), literal};
}

TEST(TypifiedObject, ValueSizesAndSharedRawRoutines) {
  // The type table expands the row macro once per type, so a type added there gets a row here too.
  // STORED_SIZES must then grow in step, since it is indexed by id.
  const CSizeRow rows[] = {
#define SCRIPTOR_SIZE_ROW(id, code, value, language, def) SizeRow<id>(),
      SCRIPTOR_PREDEFINED_TYPES(SCRIPTOR_SIZE_ROW)
#undef SCRIPTOR_SIZE_ROW
  };
  for (const CSizeRow& row : rows) {
    // The description holds the stored size, which a literal fills to whole
    // words; the interpreter the native size its raw routines work on.
    EXPECT_EQ(PredefinedTypesTable[row.id]->ValueSize, STORED_SIZES[row.id]) << row.id;
    if (row.literalBytes >= 0) {
      // Rounds up to 4-byte words: a stored size of 1 gives (1 + 3) / 4 * 4 = 4, and 8 gives 11 /
      // 4 * 4 = 8.
      EXPECT_EQ(row.literalBytes, (STORED_SIZES[row.id] + 3) / 4 * 4) << row.id;
    }
    // On a build with 8-byte pointers this is 8 for a pointer type while the table entry checked
    // above stays 4, so the two sizes are not interchangeable.
    EXPECT_EQ(GetTypeInterpreter(row.id)->GetValueSize(), row.nativeSize) << row.id;
  }
  // Equal results mean that two types share one destroy routine. TDistance goes with CFixedNumber
  // and not with int, so sharing has to be checked type by type.
  auto destroy = [](int id) { return GetTypeInterpreter(id)->GetDestroyValue(); };
  EXPECT_EQ(destroy(PTD_Void), destroy(PTD_int));
  EXPECT_EQ(destroy(PTD_TVectorImagePointIndex), destroy(PTD_int));
  EXPECT_EQ(destroy(PTD_TDistance), destroy(PTD_CFixedNumber));
  EXPECT_NE(destroy(PTD_TDistance), destroy(PTD_int));
  EXPECT_EQ(destroy(PTD_Logic), destroy(PTD_FakeLogic));
  EXPECT_EQ(destroy(PTD_CFuzzyIntBoundary), destroy(PTD_CFuzzyCoordYBoundary));
  EXPECT_EQ(destroy(PTD_CFuzzyDistanceBoundary), destroy(PTD_CFuzzyFixedNumberBoundary));
  EXPECT_EQ(destroy(PTD_CFuzzyIntRange), destroy(PTD_CFuzzyDirectionRange));
  EXPECT_EQ(destroy(PTD_P_CDiffDecision), destroy(PTD_P_CDiffFeatures));
  EXPECT_NE(destroy(PTD_double), destroy(PTD_CQuality));
  EXPECT_NE(destroy(PTD_CString), destroy(PTD_CUnicodeString));
}

TEST(TypifiedObject, LocalizerCopiesDropTheBackPointerAndAssignmentKeepsIt) {
  // Made-up addresses: the test only compares these pointers, so nothing may dereference them
  // during a clone or an assignment.
  CLocalizerParams* request = reinterpret_cast<CLocalizerParams*>(0x1000);
  CLocalizerParams* other = reinterpret_cast<CLocalizerParams*>(0x2000);
  CTypifiedObject<PTD_CLocalizerQualityCalculator> embedded;
  embedded.Value.localizationQuality = 0.5;
  embedded.Value.segmentDirection = 30;
  embedded.Value.request = request;
  std::unique_ptr<CTypifiedObjectBase> clone(embedded.Clone());
  auto* copy = AsTypified<PTD_CLocalizerQualityCalculator>(clone.get());
  // Quality 0.5 and direction 30 come through the clone, but the request does not, so a clone has
  // none until one is set.
  EXPECT_EQ(copy->Value.request, nullptr);
  EXPECT_EQ(copy->Value.localizationQuality, 0.5);
  EXPECT_EQ(copy->Value.segmentDirection, 30);

  CTypifiedObject<PTD_CLocalizerQualityCalculator> target;
  // The target gets a different request from the source, which separates the outcomes: kept gives
  // other, copied would give request, cleared would give null.
  target.Value.request = other;
  target.Assign(embedded);
  EXPECT_EQ(target.Value.request, other);
  EXPECT_EQ(target.Value.segmentDirection, 30);
}

TEST(TypifiedObject, StringsCopyTheirTextAndPointersShareTheirObject) {
  CTypifiedObject<PTD_CString> a(Corv::CString("abc"));
  CTypifiedObject<PTD_CString> b;
  b.Assign(a);
  a.Value += "d";
  EXPECT_EQ(b.Value, "abc");

  int object = 5;
  // The address of a plain int is used as the object, so cloning and deleting may handle only the
  // pointer value and never call through it.
  CTypifiedObject<PTD_P_CExtendableBase> pointer(reinterpret_cast<CExtendableBase*>(&object));
  delete pointer.Clone();
  EXPECT_EQ(object, 5);
}

TEST(TypifiedObject, AssignRefusesAValueOfAnotherType) {
  CTypifiedObject<PTD_int> target;
  CTypifiedObject<PTD_TDistance> distance(1024);
  // Assign accepts a reference to either type, so the mismatch shows only at run time: the int
  // target refuses the distance instead of taking over its 1024.
  ExpectInterpreterError([&] { target.Assign(distance); }, ERR_INTERPRETER_INVALID_BYTE_CODE);
  EXPECT_EQ(AsTypified<PTD_TAngle>(&target), nullptr);
}

TEST(TypifiedObject, ErrorTextCarriesMessageAndPosition) {
  try {
    ThrowInterpreterError(u"Деление на ноль");
  } catch (CInterpreterError* e) {
    // The error is raised outside a running program, so it has neither a code position nor an
    // owning function.
    EXPECT_EQ(e->Position, -1);
    EXPECT_EQ(e->Owner, nullptr);
    std::string text = Utf8(e->GetMessageText());
    // rfind with start 0 can match only at index 0, so this checks the prefix.
    EXPECT_EQ(text.rfind("CInterpreterError: ", 0), 0u);
    EXPECT_NE(text.find("Деление на ноль"), std::string::npos);
    EXPECT_NE(text.find("-1"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    // The error is thrown as a pointer, so the handler has to release it.
    e->Delete();
  }
  // The built-ins' 8-bit texts are Windows-1251.
  EXPECT_EQ(Utf8(ToUnicodeString(UNDEFINED_SEGMENT_MESSAGE)), "Неопределённый отрезок");
  EXPECT_EQ(Utf8(ToUnicodeString(UNDEFINED_RECT_MESSAGE)), "Неопределённый прямоугольник");
  ExpectInterpreterError([] { CheckInterpreterCondition(false, UNDEFINED_POINT_MESSAGE); },
                         Corv::CUnicodeString(u"Неопределённая точка"));
}

} // namespace
