/*
 * Orders arc alternatives: ordinary ones first, then by the arc's start ordinal, end ordinal and
 * index, then by alternative index and grapheme. A null arc counts as zeros, and the result is -1,
 * 0 or 1.
 */
#include "Scriptor/Context/ArcAlternative.h"

#include <compare>
#include <tuple>

int CompareArcAlternatives(const CArcAlternative& a, const CArcAlternative& b) {
  if (a.IsOrdinary() != b.IsOrdinary()) return a.IsOrdinary() ? -1 : 1;
  auto key = [](const CArcAlternative& x) {
    const CImageRecognizer* arc = x.Arc();
    const bool hasArc = arc != nullptr;
    return std::tuple(hasArc ? arc->Output().StartOrdinal : 0, hasArc ? arc->Output().EndOrdinal : 0,
                      hasArc ? arc->GetIndex() : 0, x.Index(), static_cast<int>(x.Grapheme()));
  };
  const std::strong_ordering c = key(a) <=> key(b);
  return (c > 0) - (c < 0);
}
