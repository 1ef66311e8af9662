// Decides which white gaps of a line (or of a line fragment) are word
// spaces: a histogram of gap widths is searched for an empty valley between
// the narrow letter gaps and the wide spaces.
#pragma once

#include "Shared/RecTools/GapFinder.h"

#include "corvel/Containers.h"
#include "corvel/Rational.h"

// What a line fragment gives the finder: its line's resolution, kind and
// flag bit 0 and x-height, the gap width at each cut and its piece widths.
struct CSpaceFragmentInput {
  Corv::rational Resolution;
  Corv::i32 LineKind = 0;
  bool LineFlagBit0 = false;
  Corv::i32 XHeight = 0;
  Corv::CArray<Corv::i32> CutGapWidths; // one per cut point
  Corv::CArray<Corv::i32> PieceWidths;
};

class CSpaceThresholdFinder {
public:
  // Flag bits.
  static constexpr Corv::u32 LENIENT = 0x01;
  static constexpr Corv::u32 FEW_GAPS = 0x04;
  static constexpr Corv::u32 FROM_FRAGMENT = 0x10;
  static constexpr Corv::u32 FOUND = 0x40;

  // Over the inner points of a division of n points (the ends excluded).
  CSpaceThresholdFinder(const CGapRecord* points, Corv::i32 count, Corv::i32 xHeight,
                        const Corv::rational& resolution);
  // Over a fragment; xHeight 0 takes the line's. A null fragment is an internal error.
  explicit CSpaceThresholdFinder(const CSpaceFragmentInput* fragment, Corv::i32 xHeight = 0);

  // On true, gaps wider than GetThreshold are spaces and gaps narrower than
  // GetLowerThreshold never are (lower <= threshold).
  bool Find();

  Corv::i32 GetThreshold() const { return threshold_; }
  Corv::i32 GetLowerThreshold() const { return lowerThreshold_; }
  Corv::i32 GetValleyStart() const { return valleyStart_; }
  Corv::i32 GetValleyEnd() const { return valleyEnd_; }
  Corv::u32 GetFlags() const { return flags_; }
  Corv::i32 GetBinLimit() const { return binLimit_; }
  const Corv::CArray<Corv::i32>& Histogram() const { return histogram_; }

private:
  struct Moments {
    double count, mean, variance;
  };
  void StartHistogram();
  void AddGap(Corv::i32 width);
  void Prepare();
  Moments MomentsOf(Corv::i32 from, Corv::i32 to) const; // bins [from, to)
  Corv::i32 SumOf(Corv::i32 from, Corv::i32 to) const;
  void StartWalk();
  bool NextValley();
  Corv::i32 ValleyMean() const;
  bool EvaluateSplit(double& varianceSum) const;
  bool CheckHistogramModesSeparation(bool& strong) const;
  bool FindThresholdByValleys();
  bool FindThresholdByVariance();
  bool FindThresholdAnyway();

  Corv::i32 ratioNumerator_;
  Corv::i32 ratioDenominator_;
  Corv::i32 xHeight_;
  Corv::i32 lengthInXHeights_ = 0;
  Corv::u32 flags_ = 0;
  Corv::CArray<Corv::i32> histogram_;
  Corv::i32 lastBin_ = 0;
  Corv::i32 total_ = 0;
  Corv::i32 valleyStart_ = 0;
  Corv::i32 valleyEnd_ = 0;
  Corv::i32 threshold_ = 0;
  Corv::i32 lowerThreshold_ = 0;
  Corv::i32 gapCount_ = 0;
  Corv::i32 binLimit_ = 0;
};
