// Values that one line hands to the following lines of the same request.
// Only the remembered pitch changes during a request (comb lines write it
// while the counter is 0); the other fields keep their reset values.
#pragma once

#include "corvel/Rational.h"
#include "corvel/Types.h"

struct CPageStatistics {
  Corv::i32 PitchCounter = 0;
  Corv::rational RememberedPitch; // 0/1
  Corv::rational SecondRational;  // 0/1
  Corv::i32 Words[3] = {};
  Corv::i32 Count = 0;

  void Reset() { *this = CPageStatistics(); }
};
