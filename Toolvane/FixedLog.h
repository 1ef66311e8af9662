// Base-2 logarithm and power of two of fixed-point numbers with 10
// fractional bits (1024 = 1.0), through one table of 1,025 logarithms.
#pragma once

#include "corvel/Types.h"

inline constexpr int FIXED_LOG2_TABLE_SIZE = 1025;
// Entry i = round(1024 * log2(i / 1024)) for i = 1 .. 1024, entry 0 = entry 1.
extern const Corv::i16 FIXED_LOG2_TABLE[FIXED_LOG2_TABLE_SIZE];

// 1024 * log2(x / 1024); x >= 0 (a negative x is an internal error).
Corv::i32 FixedLog2(Corv::i32 x);
// 1024 * 2^(y / 1024); values beyond 32 bits give 0x7FFFFFFF.
Corv::i32 FixedExp2(Corv::i32 y);
