// Values that one line hands to the following lines of the same request.
// Only the remembered pitch changes during a request (comb lines write it
// while the counter is 0); the other fields keep their reset values.
#pragma once

#include "corvel/Rational.h"
#include "corvel/Types.h"

struct CPageStatistics {
  Corv::i32 PitchCounter = 0;
  Corv::rational RememberedPitch; // 0/1; cell pitch per unit of resolution
  Corv::rational SecondRational;  // 0/1
  Corv::i32 Words[3] = {};
  Corv::i32 Count = 0;

  void Reset() { *this = CPageStatistics(); }
};

// The page statistics that the lines of the running request read and write;
// null outside a request (lines then neither read nor remember a pitch).
CPageStatistics* CurrentPageStatistics();

// Makes a record the current page statistics for the life of the scope.
class CPageStatisticsScope {
public:
  explicit CPageStatisticsScope(CPageStatistics* statistics);
  ~CPageStatisticsScope();
  CPageStatisticsScope(const CPageStatisticsScope&) = delete;
  CPageStatisticsScope& operator=(const CPageStatisticsScope&) = delete;

private:
  CPageStatistics* previous_;
};
