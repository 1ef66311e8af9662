#include "Shared/RecTools/RoundingHelpers.h"

namespace {
constexpr const char* kSource = "Shared/RecTools/RoundingHelpers";
}

Corv::i32 RoundDiv(Corv::i32 a, Corv::i32 b) {
  if (b == 0) CORV_INTERNAL_ERROR(kSource, __LINE__);
  // In 64 bits: a + h cannot overflow, nor can the quotient of INT_MIN by -1 trap.
  Corv::i64 h = b / 2;
  Corv::i64 q = a >= 1 ? (a + h) / b : (a - h) / b;
  return static_cast<Corv::i32>(q);
}

Corv::i32 RoundRational(const Corv::rational& value) {
  Corv::i64 n = value.num();
  Corv::i64 d = value.den();  // always positive
  Corv::i64 s = n + d / 2;
  return static_cast<Corv::i32>(s >= 0 ? s / d : -((d - s - 1) / d));
}

const Corv::rational& MinRational(const Corv::rational& a, const Corv::rational& b) {
  return a < b ? a : b;
}
