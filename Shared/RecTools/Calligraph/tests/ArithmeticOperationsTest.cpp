// Arithmetic operators run as byte code: wrapping sums, normalised angles,
// rounding of distances to pixels, 16-bit geometry, fixed-point products and
// quotients with their zero divisors.
#include "support/GlobalOperationRun.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Support;

namespace {

using CRun = CAssembledRun;
using P = CImagePoint;
using V = CImageVector;
using S = CImageSegment;
constexpr char DIVISION_BY_ZERO[] = "Деление на ноль";

// Callers name the types, the result first and then the operands from left to right, so that plain
// numbers and braces convert to the operand values.
template <int R, int A, int B> COutcome<R> Binary(Corv::i32 op, const TPredefinedValue<A>& a, const TPredefinedValue<B>& b) {
  return Call<R, A, B>(Operator(op), a, b);
}

TEST(ArithmeticOperations, AnglesAreNormalisedAndNegationIsNot) {
  struct CRow {
    Corv::i32 op;
    TAngle a, b, result;
  };
  // Results fall in (-180, 180]: 170 + 20 = 190 becomes -170, and -180 + 0 becomes 180. For
  // -32768, 91 full turns take away 32760 and leave -8.
  for (CRow row : {CRow{'+', 170, 20, -170}, CRow{'-', -170, 20, 170}, CRow{'+', -180, 0, 180},
                   CRow{'-', 90, -90, 180}, CRow{'+', -32768, 0, -8}}) {
    ExpectValue(Binary<PTD_TAngle, PTD_TAngle, PTD_TAngle>(row.op, row.a, row.b), row.result);
    ExpectValue(Binary<PTD_TAngle, PTD_TAngle, PTD_int>(row.op, row.a, row.b), row.result);
  }
  ExpectValue(Binary<PTD_TDirection, PTD_TAngle, PTD_TDirection>('+', 170, 20), -170);
  ExpectValue(Binary<PTD_TAngle, PTD_TDirection, PTD_TDirection>('-', 10, 350), 20);
  // The sum must not wrap to 32 bits before it is normalised: 4294967294 leaves 254 after full
  // turns, which becomes -106, while a wrapped sum would be -2.
  ExpectValue(Binary<PTD_TAngle, PTD_TAngle, PTD_TAngle>('+', INT_MAX, INT_MAX), VecTools::NormalizeAngle(2LL * INT_MAX));
  // Negation leaves -180 as it is, although addition would turn it into 180.
  ExpectValue(Call<PTD_TAngle, PTD_TAngle>(Operator('-'), 180), -180);
}

TEST(ArithmeticOperations, CoordinatesMoveByDistancesRoundedHalfUp) {
  // A pixel is 1024 units of distance, so 1536 is 1.5 pixels and rounds to 2, giving 10 + 2 = 12.
  ExpectValue(Binary<PTD_TCoordX, PTD_TDistance, PTD_TCoordX>('+', 1536, 10), 12);
  // Half up means towards the larger value: -1.5 pixels becomes -1, so the result is 9 and not 8.
  ExpectValue(Binary<PTD_TCoordX, PTD_TCoordX, PTD_TDistance>('+', 10, -1536), 9);
  // The distance is rounded before it is subtracted: 10 - 2 = 8, whereas rounding 8.5 afterwards
  // would give 9.
  ExpectValue(Binary<PTD_TCoordY, PTD_TCoordY, PTD_TDistance>('-', 10, 1536), 8);
  ExpectValue(Binary<PTD_TDistance, PTD_TCoordX, PTD_TCoordX>('-', 7, 10), -3072);
}

TEST(ArithmeticOperations, OperandsAreReadLeftFirst) {
  // "-"(TCoordX, TDistance): the coordinate raises first.
  CRun run;
  // Variable 3 does not exist, and the right operand is an undefined instruction, which raises a
  // different error; the error reported therefore tells which operand was read first.
  run.assembler.Word(GlobalInstruction(PTD_TCoordX, Operator('-'), {PTD_TCoordX, PTD_TDistance}))
      .ReadVariable(3)
      .Word(INSTRUCTION_UNDEFINED);
  ExpectError(Evaluate<PTD_TCoordX>(run), InterpreterTests::Utf8(InterpreterMessageText(ERR_INTERPRETER_INVALID_BYTE_CODE)));
}

TEST(ArithmeticOperations, GeometryMovesIn16Bits) {
  // The undefined point, -32768 in both coordinates, moves like any other point, so the result no
  // longer equals it.
  ExpectValue(Binary<PTD_CImagePoint, PTD_CImagePoint, PTD_CImageVector>('+', UNDEFINED_POINT, V{1, 0}),
              P(-32767, -32768));
  ExpectValue(Binary<PTD_CImagePoint, PTD_CImageVector, PTD_CImagePoint>('+', V{1, 0}, P{32767, 0}), P(-32768, 0));
  // The empty rectangle has 32767 as its left and top, which wrap to -32768, while its right and
  // bottom step from -32768 to -32767.
  ExpectValue(Binary<PTD_CImageRect, PTD_CImageRect, PTD_CImageVector>('+', EMPTY_RECT, V{1, 1}),
              CImageRect(-32768, -32768, -32767, -32767));
  ExpectValue(Binary<PTD_CImageSegment, PTD_CImageSegment, PTD_CImageVector>('-', S{{1, 2}, {5, 6}}, V{1, 1}),
              S({0, 1}, {4, 5}));
  ExpectValue(Call<PTD_CImageSegment, PTD_CImageSegment>(Operator('-'), S{{1, 2}, {5, 6}}), S({5, 6}, {1, 2}));
  // Vector parts are wider than point coordinates; negating INT_MIN wraps back to INT_MIN.
  ExpectValue(Call<PTD_CImageVector, PTD_CImageVector>(Operator('-'), V{INT_MIN, 3}), V(INT_MIN, -3));
  ExpectValue(Binary<PTD_CImageVector, PTD_CImageVector, PTD_CImageVector>('-', V{1, 2}, V{3, 5}), V(-2, -3));
}

TEST(ArithmeticOperations, ProductsKeepTheirUnits) {
  using F = CFixedNumber;
  ExpectValue(Binary<PTD_CFixedNumber, PTD_CFixedNumber, PTD_CFixedNumber>('*', 1536, -1536), F(-2304));
  // 3 / 1024 and -3 / 1024 are rounded down, to 0 and -1; cutting towards zero would give 0 for
  // both.
  ExpectValue(Binary<PTD_CFixedNumber, PTD_CFixedNumber, PTD_CFixedNumber>('*', 3, 1), F(0));
  ExpectValue(Binary<PTD_CFixedNumber, PTD_CFixedNumber, PTD_CFixedNumber>('*', -3, 1), F(-1));
  // Vector parts round half up instead: 1.5 becomes 2 and -1.5 becomes -1.
  ExpectValue(Binary<PTD_CImageVector, PTD_CImageVector, PTD_CFixedNumber>('*', V{3, -3}, 512), V(2, -1));
  ExpectValue(Binary<PTD_CImageVector, PTD_CFixedNumber, PTD_CImageVector>('*', 512, V{3, -3}), V(2, -1));
  ExpectValue(Binary<PTD_TAngle, PTD_TAngle, PTD_CFixedNumber>('*', 100, 2048), -160);
  ExpectValue(Binary<PTD_TAngle, PTD_CFixedNumber, PTD_TAngle>('*', 2048, 100), -160);
  ExpectValue(Binary<PTD_TDistance, PTD_int, PTD_TDistance>('*', 3, 1024), 3072);
  ExpectValue(Binary<PTD_TDistance, PTD_TDistance, PTD_CFixedNumber>('*', 3072, 512), 1536);
  ExpectValue(Binary<PTD_TDistance, PTD_CFixedNumber, PTD_TDistance>('*', -512, 3), -2);
  ExpectValue(Binary<PTD_int, PTD_int, PTD_int>('*', 65536, 65536), 0);
}

TEST(ArithmeticOperations, QuotientsAndTheirZeroDivisors) {
  using F = CFixedNumber;
  // The dividend is scaled by 1024 first, so 1024 / 3 gives 341, and the quotient is cut towards
  // zero, so the negative one is -341 and not -342.
  ExpectValue(Binary<PTD_CFixedNumber, PTD_int, PTD_int>('/', 1, 3), F(341));
  ExpectValue(Binary<PTD_CFixedNumber, PTD_int, PTD_int>('/', -1, 3), F(-341));
  ExpectValue(Binary<PTD_TAngle, PTD_TAngle, PTD_TAngle>('/', 7, 2), 3);
  ExpectValue(Binary<PTD_TAngle, PTD_TAngle, PTD_CFixedNumber>('/', 45, 2048), 23);
  ExpectValue(Binary<PTD_TAngle, PTD_TAngle, PTD_CFixedNumber>('/', -45, 2048), -22);
  ExpectValue(Binary<PTD_CFixedNumber, PTD_CQuality, PTD_CQuality>('/', 0.5, 0.25), F(2048));
  ExpectValue(Binary<PTD_CImageVector, PTD_CImageVector, PTD_CFixedNumber>('/', V{3, 0}, 2048), V(2, 0));
  ExpectValue(Binary<PTD_CFixedNumber, PTD_CFixedNumber, PTD_CFixedNumber>('/', 1024, 3072), F(341));
  ExpectValue(Binary<PTD_CFixedNumber, PTD_int, PTD_CFixedNumber>('/', 1, 2048), F(512));
  ExpectValue(Binary<PTD_CFixedNumber, PTD_CFixedNumber, PTD_int>('/', 1024, 2), F(512));
  ExpectValue(Binary<PTD_TDistance, PTD_TDistance, PTD_CFixedNumber>('/', 3072, 2048), 1536);
  ExpectValue(Binary<PTD_CFixedNumber, PTD_TDistance, PTD_TDistance>('/', 1024, 4096), F(256));
  // INT_MIN / -1 wraps, like the rest of the integer arithmetic.
  ExpectValue(Binary<PTD_TAngle, PTD_TAngle, PTD_TAngle>('/', INT_MIN, -1), INT_MIN);
  ExpectValue(Binary<PTD_TDirection, PTD_TDirection, PTD_TDirection>('/', INT_MIN, -1), INT_MIN);
  // INT_MIN / 1024 scaled by 1024 is exactly INT_MIN, the one dividend that overflows when divided
  // by -1.
  ExpectValue(Binary<PTD_CFixedNumber, PTD_int, PTD_int>('/', INT_MIN / 1024, -1), F(INT_MIN));

  ExpectError(Binary<PTD_CFixedNumber, PTD_CQuality, PTD_CQuality>('/', 0.3, 0.0), DIVISION_BY_ZERO);
  // A negative quality as divisor raises the same error as zero.
  ExpectError(Binary<PTD_CFixedNumber, PTD_CQuality, PTD_CQuality>('/', 0.3, -1.0), DIVISION_BY_ZERO);
  ExpectError(Binary<PTD_CImageVector, PTD_CImageVector, PTD_CFixedNumber>('/', V{3, 0}, 0), DIVISION_BY_ZERO);
  // The integer divisor is scaled by 1024 too, and 4194304 * 1024 is 2^32, which wraps to 0 and so
  // counts as a zero divisor.
  ExpectError(Binary<PTD_CFixedNumber, PTD_CFixedNumber, PTD_int>('/', 5, 4194304), DIVISION_BY_ZERO);
  ExpectError(Binary<PTD_CFixedNumber, PTD_int, PTD_int>('/', 5, 0), DIVISION_BY_ZERO);
  ExpectError(Binary<PTD_TAngle, PTD_TAngle, PTD_TAngle>('/', 5, 0), DIVISION_BY_ZERO);
  ExpectError(Binary<PTD_TAngle, PTD_TAngle, PTD_CFixedNumber>('/', 5, 0), DIVISION_BY_ZERO);
  ExpectError(Binary<PTD_TDistance, PTD_TDistance, PTD_CFixedNumber>('/', 5, 0), DIVISION_BY_ZERO);
}

TEST(ArithmeticOperations, SumsDifferencesAndStrings) {
  ExpectValue(Binary<PTD_int, PTD_int, PTD_int>('+', INT_MAX, 1), INT_MIN);
  ExpectValue(Binary<PTD_TDistance, PTD_TDistance, PTD_TDistance>('-', INT_MIN, 1), INT_MAX);
  ExpectValue(Call<PTD_int, PTD_int>(Operator('-'), INT_MIN), INT_MIN);
  // The difference is converted after the subtraction, about 204.8 cut to 204; converting each
  // quality first would give 307 - 102 = 205.
  ExpectValue(Binary<PTD_CFixedNumber, PTD_CQuality, PTD_CQuality>('-', 0.3, 0.1), CFixedNumber(204));
  using T = Corv::CUnicodeString;
  ExpectValue(Binary<PTD_CUnicodeString, PTD_CUnicodeString, PTD_CUnicodeString>('+', T(u"ab"), T(u"cd")), T(u"abcd"));
  ExpectValue(Binary<PTD_CUnicodeString, PTD_CUnicodeString, PTD_CUnicodeString>('+', T(), T(u"cd")), T(u"cd"));
  ExpectValue(Binary<PTD_CUnicodeString, PTD_CUnicodeString, PTD_CUnicodeString>('+', T(u"ab"), T()), T(u"ab"));
}

} // namespace
