#include "Scriptor/Scriptor/HandprintedLine.h"

#include "Scriptor/Scriptor/PageStatistics.h"
#include "Scriptor/Scriptor/SpaceThresholdFinder.h"

#include "Shared/RecTools/RoundingHelpers.h"

#include <algorithm>

using Corv::i32;

bool CHandprintedLine::AnalyzeGaps() {
  if (!LimitsFromRememberedPitch() && !LimitsFromHistogram()) LimitsFromLineStatistics();
  // Narrow and certain gaps in whole pens, at least 2 pixels each.
  const i32 pen = GetPen();
  ClassifyGaps(GetSpaceLimitHigh(), std::max((pen + 512) / 1024, 2), std::max((2 * pen + 512) / 1024, 2));
  CalculateMeanSpaceWidth();
  return true;
}

// A comb pitch remembered by an earlier line of the request, for a line of a
// field with cells: limits 10% either side of it. A line without a positive
// resolution cannot scale the pitch to pixels.
bool CHandprintedLine::LimitsFromRememberedPitch() {
  if ((LineFlags() & LINE_COMB_REQUESTED) == 0) return false;
  const CPageStatistics* statistics = CurrentPageStatistics();
  if (!statistics || statistics->RememberedPitch == Corv::rational(0)) return false;
  if (Description().Resolution <= Corv::rational(0)) return false;
  const i32 v = RoundRational(statistics->RememberedPitch * Description().Resolution);
  SetSpaceLimits(11 * v / 10, 9 * v / 10);
  return true;
}

bool CHandprintedLine::LimitsFromHistogram() {
  const CGapFinder& gaps = *GetGaps();
  CSpaceThresholdFinder finder(gaps.GetGaps(), gaps.GetGapCount(), Description().XHeight, Description().Resolution);
  if (!finder.Find()) return false;
  SetSpaceLimits(finder.GetThreshold(), finder.GetLowerThreshold());
  return true;
}

// The typical stretch of ink between gaps, but at least 4/3 x-height, or 3
// x-heights on a line with no more than two x-heights of ink.
void CHandprintedLine::LimitsFromLineStatistics() {
  const i32 h = Description().XHeight;
  const i32 black = GetGaps()->CalculateBlackWidth();
  const i32 floor = black > 2 * h ? 4 * h / 3 : 3 * h;
  const i32 s = std::max(CalculateAverageGap(), floor);
  SetSpaceLimits(s, s);
}
