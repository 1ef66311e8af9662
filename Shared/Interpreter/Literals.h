// The one layout of literal data in the code stream, read by the literal
// instruction and written by the literal appenders. Every literal occupies
// whole 32-bit words; values holding doubles are only word-aligned there.
//
// Object addresses do not fit a 32-bit code word in this build and mean
// nothing outside the process that wrote them: an object literal may only be
// the null word (object operands come from variables). A non-null object
// word in code is invalid byte code; appending a non-null object is an
// internal error of the writer.
#pragma once

#include "Shared/Interpreter/CompiledExpression.h"
#include "Shared/Interpreter/ProgramState.h"
#include "Shared/Interpreter/ValueTypes.h"

#include <cstring>
#include <type_traits>

// The value size of stored and compiled forms: the width of one value in the
// 32-bit layout that literals (and the compiled descriptions written for it)
// use. An object pointer is one 32-bit word there, and so are the contour of
// a contour pixel and the localizer's back pointer. The strings have no fixed
// stored width (their literals are texts); their size is the native size of
// the string object, which only memory depends on.
template <class T> constexpr int StoredValueSize() {
  if constexpr (std::is_pointer_v<T>) return 4;
  else if constexpr (std::is_same_v<T, CContourPixel>) return 8;
  else if constexpr (std::is_same_v<T, CLocalizerQualityCalculator>) return 24;
  else return static_cast<int>(sizeof(T));
}

namespace Literals {

inline Corv::u32 PackHalves(Corv::i16 low, Corv::i16 high) {
  return static_cast<Corv::u16>(low) | (static_cast<Corv::u32>(static_cast<Corv::u16>(high)) << 16);
}
inline Corv::i16 LowHalf(Corv::u32 word) { return static_cast<Corv::i16>(word & 0xFFFF); }
inline Corv::i16 HighHalf(Corv::u32 word) { return static_cast<Corv::i16>(word >> 16); }

inline void AppendDouble(double v, CCompiledExpression& code) { code.AppendBytes(&v, sizeof v); }
inline double ReadDouble(CProgramState& state) {
  double v;
  state.ReadWords(&v, 2);
  return v;
}
inline void* ReadNullAddress(CProgramState& state) {
  if (state.ReadWord() != 0) ThrowInvalidByteCode();
  return nullptr;
}
inline void AppendNullAddress(const void* address, CCompiledExpression& code) {
  if (address) CORV_INTERNAL_ERROR("Shared\\Interpreter\\Literals", 47);
  code.AppendWord(0);
}

} // namespace Literals

// 32-bit scalars: Void, int, fixed-point numbers, distances, angles,
// directions, coordinates, vector-image point indices.
inline void ReadLiteral(CProgramState& state, Corv::i32& value) { value = state.ReadInt(); }
inline void AppendLiteralValue(Corv::i32 value, CCompiledExpression& code) {
  code.AppendWord(static_cast<Corv::u32>(value));
}

inline void ReadLiteral(CProgramState& state, CFixedNumber& value) { value = CFixedNumber(state.ReadInt()); }
inline void AppendLiteralValue(CFixedNumber value, CCompiledExpression& code) {
  code.AppendWord(static_cast<Corv::u32>(value.Raw()));
}

// Logic and FakeLogic: the value in the word's first byte.
inline void ReadLiteral(CProgramState& state, bool& value) { value = (state.ReadWord() & 0xFF) != 0; }
inline void AppendLiteralValue(bool value, CCompiledExpression& code) { code.AppendWord(value ? 1u : 0u); }

inline void ReadLiteral(CProgramState& state, double& value) { value = Literals::ReadDouble(state); }
inline void AppendLiteralValue(double value, CCompiledExpression& code) { Literals::AppendDouble(value, code); }
inline void ReadLiteral(CProgramState& state, CQuality& value) { value = Literals::ReadDouble(state); }
inline void AppendLiteralValue(const CQuality& value, CCompiledExpression& code) {
  Literals::AppendDouble(value.value, code);
}

// Texts: the characters, a zero, zero bytes up to the next word boundary. A
// text holding a zero character is refused by the writer (internal error).
void ReadLiteral(CProgramState& state, Corv::CString& value);
void AppendLiteralValue(const Corv::CString& value, CCompiledExpression& code);
void ReadLiteral(CProgramState& state, Corv::CUnicodeString& value);
void AppendLiteralValue(const Corv::CUnicodeString& value, CCompiledExpression& code);

inline void ReadLiteral(CProgramState& state, CImagePoint& value) {
  Corv::u32 word = state.ReadWord();
  value.x = Literals::LowHalf(word);
  value.y = Literals::HighHalf(word);
}
inline void AppendLiteralValue(const CImagePoint& value, CCompiledExpression& code) {
  code.AppendWord(Literals::PackHalves(value.x, value.y));
}
inline void ReadLiteral(CProgramState& state, CImageLine& value) {
  ReadLiteral(state, value.point);
  value.direction = state.ReadInt();
}
inline void AppendLiteralValue(const CImageLine& value, CCompiledExpression& code) {
  AppendLiteralValue(value.point, code);
  code.AppendWord(static_cast<Corv::u32>(value.direction));
}
inline void ReadLiteral(CProgramState& state, CImageSegment& value) {
  ReadLiteral(state, value.source);
  ReadLiteral(state, value.dest);
}
inline void AppendLiteralValue(const CImageSegment& value, CCompiledExpression& code) {
  AppendLiteralValue(value.source, code);
  AppendLiteralValue(value.dest, code);
}
inline void ReadLiteral(CProgramState& state, CImageVector& value) {
  value.x = state.ReadInt();
  value.y = state.ReadInt();
}
inline void AppendLiteralValue(const CImageVector& value, CCompiledExpression& code) {
  code.AppendWord(static_cast<Corv::u32>(value.x));
  code.AppendWord(static_cast<Corv::u32>(value.y));
}
inline void ReadLiteral(CProgramState& state, CImageRect& value) {
  Corv::u32 first = state.ReadWord();
  Corv::u32 second = state.ReadWord();
  value.left = Literals::LowHalf(first);
  value.top = Literals::HighHalf(first);
  value.right = Literals::LowHalf(second);
  value.bottom = Literals::HighHalf(second);
}
inline void AppendLiteralValue(const CImageRect& value, CCompiledExpression& code) {
  code.AppendWord(Literals::PackHalves(value.left, value.top));
  code.AppendWord(Literals::PackHalves(value.right, value.bottom));
}
inline void ReadLiteral(CProgramState& state, CContourPixel& value) {
  value.contour = static_cast<CContour*>(Literals::ReadNullAddress(state));
  value.index = state.ReadInt();
}
inline void AppendLiteralValue(const CContourPixel& value, CCompiledExpression& code) {
  Literals::AppendNullAddress(value.contour, code);
  code.AppendWord(static_cast<Corv::u32>(value.index));
}

// Fuzzy thresholds: the two bounds, then the quality.
template <class T> void ReadBoundaryLiteral(CProgramState& state, T& value) {
  value.low = state.ReadInt();
  value.high = state.ReadInt();
  value.quality = Literals::ReadDouble(state);
}
template <class T> void AppendBoundaryLiteral(const T& value, CCompiledExpression& code) {
  code.AppendWord(static_cast<Corv::u32>(value.low));
  code.AppendWord(static_cast<Corv::u32>(value.high));
  Literals::AppendDouble(value.quality.value, code);
}
inline void ReadLiteral(CProgramState& state, CFuzzyIntBoundary& value) { ReadBoundaryLiteral(state, value); }
inline void AppendLiteralValue(const CFuzzyIntBoundary& value, CCompiledExpression& code) {
  AppendBoundaryLiteral(value, code);
}
inline void ReadLiteral(CProgramState& state, CFuzzyDistanceBoundary& value) { ReadBoundaryLiteral(state, value); }
inline void AppendLiteralValue(const CFuzzyDistanceBoundary& value, CCompiledExpression& code) {
  AppendBoundaryLiteral(value, code);
}

// Fuzzy intervals: the four bounds, then the two qualities.
template <class T> void ReadRangeLiteral(CProgramState& state, T& value) {
  value.a = state.ReadInt();
  value.b = state.ReadInt();
  value.c = state.ReadInt();
  value.d = state.ReadInt();
  value.q1 = Literals::ReadDouble(state);
  value.q2 = Literals::ReadDouble(state);
}
template <class T> void AppendRangeLiteral(const T& value, CCompiledExpression& code) {
  code.AppendWord(static_cast<Corv::u32>(value.a));
  code.AppendWord(static_cast<Corv::u32>(value.b));
  code.AppendWord(static_cast<Corv::u32>(value.c));
  code.AppendWord(static_cast<Corv::u32>(value.d));
  Literals::AppendDouble(value.q1.value, code);
  Literals::AppendDouble(value.q2.value, code);
}
inline void ReadLiteral(CProgramState& state, CFuzzyIntRange& value) { ReadRangeLiteral(state, value); }
inline void AppendLiteralValue(const CFuzzyIntRange& value, CCompiledExpression& code) {
  AppendRangeLiteral(value, code);
}
inline void ReadLiteral(CProgramState& state, CFuzzyDistanceRange& value) { ReadRangeLiteral(state, value); }
inline void AppendLiteralValue(const CFuzzyDistanceRange& value, CCompiledExpression& code) {
  AppendRangeLiteral(value, code);
}

// Localizer parameters: six words; the back pointer's word is written as 0
// and never read, so the value keeps its own back pointer.
inline void ReadLiteral(CProgramState& state, CLocalizerQualityCalculator& value) {
  value.localizationQuality = Literals::ReadDouble(state);
  Corv::u32 directions = state.ReadWord();
  value.segmentDirection = Literals::LowHalf(directions);
  value.localizationPlace = Literals::HighHalf(directions);
  state.ReadWord();
  value.shortChainPenalty = Literals::ReadDouble(state);
}
inline void AppendLiteralValue(const CLocalizerQualityCalculator& value, CCompiledExpression& code) {
  Literals::AppendDouble(value.localizationQuality.value, code);
  code.AppendWord(Literals::PackHalves(value.segmentDirection, value.localizationPlace));
  code.AppendWord(0);
  Literals::AppendDouble(value.shortChainPenalty.value, code);
}

// Object pointers: only the null word.
template <class T> void ReadLiteral(CProgramState& state, T*& value) {
  value = static_cast<T*>(Literals::ReadNullAddress(state));
}
template <class T> void AppendLiteralValue(T* value, CCompiledExpression& code) {
  Literals::AppendNullAddress(value, code);
}
