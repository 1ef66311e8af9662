// The period (cell pitch) and phase of the regular grid that best explains
// a sorted list of white gaps along a line, and the cell boundaries of that
// grid. CGapsPeriodFinder collects the gaps from a line's division.
#pragma once

#include "Shared/RecTools/GapFinder.h"

#include "corvel/Containers.h"
#include "corvel/Rational.h"

// A white interval left..right of the line; wide marks a gap that ends a segment.
struct CGridGap {
  Corv::i32 Left;
  Corv::i32 Right;
  Corv::u8 Wide;
};

class CGridPeriodFinder {
public:
  static constexpr Corv::i32 UNDEFINED_PHASE = 0x7FFFFFFF;

  // A step numerator below 1 or a negative margin is an internal error.
  CGridPeriodFinder(const CGridGap* gaps, Corv::i32 count, Corv::i32 margin, const Corv::rational& step);
  virtual ~CGridPeriodFinder() = default;

  // A minimum below 1 becomes 1, a maximum below the minimum the minimum.
  void SetPeriodRange(const Corv::rational& minimum, const Corv::rational& maximum);
  // Searches the periods of the range; mode 0..3 forms a segment's expected
  // cell count (min, max, from the grid, from the gaps).
  virtual bool FindPeriod(Corv::i32 mode);

  Corv::i32 GetCellBoundary(Corv::i32 i) const;
  Corv::i32 GetBoundaryCount() const { return positions_.GetSize(); }
  const Corv::rational& GetBestPeriod() const { return bestPeriod_; }
  Corv::i32 GetBestPhase() const { return bestPhase_; }
  Corv::i32 GetBestScore() const { return bestScore_; }
  bool IsFound() const { return found_; }
  const Corv::rational& GetMinPeriod() const { return minPeriod_; }
  const Corv::rational& GetMaxPeriod() const { return maxPeriod_; }
  Corv::i32 GetSegmentCount() const { return segmentCount_; }
  Corv::i32 GetSegmentPhase(Corv::i32 s) const { return segmentPhases_[s]; }

  // Phase completion of the segments, public for its tests.
  bool FillUndefinedPhases();
  void SetSegmentPhasesForTest(const Corv::i32* phases, Corv::i32 count, Corv::i32 bestPhase);

protected:
  void SetGaps(const CGridGap* gaps, Corv::i32 count) {
    gaps_ = gaps;
    count_ = count;
    innerGapWidth_ = -1;
  }
  const CGridGap* gaps_;
  Corv::i32 count_;

private:
  struct Evaluation {
    Corv::i32 phase, matched, cells;
  };
  Corv::i32 LeftBound(Corv::i32 i) const;
  Corv::i32 RightBound(Corv::i32 i) const;
  void BuildPositions(const Corv::rational& period);
  // Cell (counted from the grid origin, positions[1]) and offset of x.
  void Locate(Corv::i32 x, Corv::i32& cell, Corv::i32& offset) const;
  Corv::i32 CountLinesUpTo(Corv::i32 x, Corv::i32 phase) const;
  bool SearchBestPeriod();
  Corv::i32 ScorePeriod(Corv::i32& phase);
  Evaluation EvaluateSegment(Corv::i32 P, Corv::i32 first, Corv::i32 last);
  Corv::i32 ScoreGrid(Corv::i32 phase);
  Corv::i32 FindNextSegmentEnd(Corv::i32 g) const;
  void CalculateSegmentPhases();
  void BuildCellBoundaries();

  Corv::i32 segmentCount_ = 1;
  Corv::i32 margin_;
  Corv::rational minPeriod_ = -1;
  Corv::rational maxPeriod_ = -1;
  Corv::rational step_;
  Corv::i32 mode_ = 1;
  Corv::i32 minScore_ = 800;
  Corv::i32 innerGapWidth_ = -1;
  Corv::rational currentPeriod_ = -1;
  Corv::CFastArray<Corv::i32, 128> positions_;
  Corv::i32 bestPhase_ = UNDEFINED_PHASE;
  bool found_ = false;
  Corv::rational bestPeriod_ = -1;
  Corv::i32 bestScore_ = 0;
  Corv::CFastArray<Corv::i32, 16> segmentPhases_;
  Corv::CFastArray<Corv::i32, 130> coverage_;
};

class CGapsPeriodFinder : public CGridPeriodFinder {
public:
  // The gaps of a division of count points; a negative mergeDistance is an internal error.
  CGapsPeriodFinder(const CGapRecord* division, Corv::i32 count, const Corv::rational& step,
                    Corv::i32 mergeDistance, Corv::i32 xHeight, const Corv::rational& resolution);

  // With markWide set, first marks wide every gap wider than the minimum's floor.
  void SetPeriodRange(const Corv::rational& minimum, const Corv::rational& maximum);
  bool FindPeriod(Corv::i32 mode) override;

  Corv::i32 FindFirstCellFrom(Corv::i32 x) const;
  Corv::i32 FindLastCellUpTo(Corv::i32 x) const;

  void SetMarkWide(bool on) { markWide_ = on; }
  Corv::i32 GetCellCount() const { return cellCount_; }
  const Corv::rational& GetResolution() const { return resolution_; }
  Corv::i32 GetGapCount() const { return gapArray_.GetSize(); }
  const CGridGap& GetGap(Corv::i32 i) const { return gapArray_[i]; }

private:
  void CollectGaps(const CGapRecord* division, Corv::i32 count, Corv::i32 mergeDistance);

  Corv::CFastArray<CGridGap, 128> gapArray_;
  Corv::i32 cellCount_ = 0;
  Corv::rational resolution_;
  bool markWide_ = true;
  Corv::i32 xHeight_;
};
