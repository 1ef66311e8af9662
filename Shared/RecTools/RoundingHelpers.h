// Integer rounding of quotients and exact comparison of rationals.
#pragma once

#include "corvel/Corvel.h"

// a / b rounded to the nearest integer, halves away from zero (for b > 0).
// b must not be 0 (internal error).
Corv::i32 RoundDiv(Corv::i32 a, Corv::i32 b);

// The nearest integer to n / d, halves rounded up (toward +infinity).
Corv::i32 RoundRational(const Corv::rational& value);

// The smaller of two rationals by exact 64-bit cross products; the second
// when they are equal.
const Corv::rational& MinRational(const Corv::rational& a, const Corv::rational& b);
