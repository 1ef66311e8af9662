// The constructors of points, lines, segments, vectors and rectangles, the
// area and same-contour tests, and the constructors of fuzzy thresholds and
// intervals ("@Interval", "Интервал") over every value type.
#include "Shared/RecTools/Calligraph/GlobalOperationUnits.h"

using Corv::i32;

namespace {

// Fills in WORST_QUALITY for the quality the caller doesn't state, so 1630 called with 10 and 20
// builds the same threshold as 1631 with 10, 20 and WORST_QUALITY. T occurs only in the return
// type, so the table has to name it.
template <class T> T Threshold(i32 low, i32 high) { return MakeFuzzyBoundary<T>(low, high, WORST_QUALITY); }
// Passes on the caller's own quality, which Threshold fixes.
template <class T> T QualityThreshold(i32 low, i32 high, CQuality q) { return MakeFuzzyBoundary<T>(low, high, q); }
// Joins two ready thresholds, lower first, instead of building from numbers. R can't be deduced
// from the arguments, so each row names the interval type before the threshold type.
template <class R, class T> R ThresholdsRange(const T& lower, const T& upper) {
  return MakeFuzzyRange<R>(lower, upper);
}
// Takes just two ends and no quality, through its own maker instead of MakeFuzzyRange.
template <class R> R CrispRange(i32 from, i32 to) { return MakeCrispRange<R>(from, to); }
// The four points keep the caller's order and both qualities are WORST_QUALITY: 0, 10, 20, 30
// gives what QualityRange gives for the same points with WORST_QUALITY twice.
template <class R> R Range(i32 a, i32 b, i32 c, i32 d) { return MakeFuzzyRange<R>(a, b, c, d, WORST_QUALITY, WORST_QUALITY); }
// Here both qualities are stated and may be unequal; q1 precedes q2 in the call.
template <class R> R QualityRange(i32 a, i32 b, i32 c, i32 d, CQuality q1, CQuality q2) {
  return MakeFuzzyRange<R>(a, b, c, d, q1, q2);
}

// Lambdas stand in where a constructor is wanted, because C++ gives constructors no address. Id
// 1629 is bound in the conversion unit, so a row for it here would end in the duplicate-id error.
// Thresholds come in pairs over six types and intervals in groups of four, except that directions
// have three, with no form built from thresholds.
constexpr BuiltIns::CGlobalBinding HANDLERS[] = {
    GLOBAL_HANDLER(1617, &newPoint),
    GLOBAL_HANDLER(1618, [](CImagePoint p, TDirection d) { return CImageLine(p, d); }),
    GLOBAL_HANDLER(1619, &CreateImageLine),
    GLOBAL_HANDLER(1620, [](CImagePoint first, CImagePoint second) { return CImageSegment(first, second); }),
    GLOBAL_HANDLER(1621, [](TCoordX x, TCoordY y) { return CImageVector(x, y); }),
    GLOBAL_HANDLER(1622, &newRect),
    GLOBAL_HANDLER(1623, &newRect1),
    GLOBAL_HANDLER(1624, &newRect2),
    GLOBAL_HANDLER(1625, &newRect3),
    GLOBAL_HANDLER(1626, &newRect4),
    GLOBAL_HANDLER(1627, &rectSquare),
    GLOBAL_HANDLER(1628, &sameContours),
    GLOBAL_HANDLER(1630, &Threshold<CFuzzyFixedNumberBoundary>),
    GLOBAL_HANDLER(1631, &QualityThreshold<CFuzzyFixedNumberBoundary>),
    GLOBAL_HANDLER(1632, &Threshold<CFuzzyIntBoundary>),
    GLOBAL_HANDLER(1633, &QualityThreshold<CFuzzyIntBoundary>),
    GLOBAL_HANDLER(1634, &Threshold<CFuzzyAngleBoundary>),
    GLOBAL_HANDLER(1635, &QualityThreshold<CFuzzyAngleBoundary>),
    GLOBAL_HANDLER(1636, &Threshold<CFuzzyDistanceBoundary>),
    GLOBAL_HANDLER(1637, &QualityThreshold<CFuzzyDistanceBoundary>),
    GLOBAL_HANDLER(1638, &Threshold<CFuzzyCoordXBoundary>),
    GLOBAL_HANDLER(1639, &QualityThreshold<CFuzzyCoordXBoundary>),
    GLOBAL_HANDLER(1640, &Threshold<CFuzzyCoordYBoundary>),
    GLOBAL_HANDLER(1641, &QualityThreshold<CFuzzyCoordYBoundary>),
    GLOBAL_HANDLER(1642, &ThresholdsRange<CFuzzyFixedNumberRange, CFuzzyFixedNumberBoundary>),
    GLOBAL_HANDLER(1643, &CrispRange<CFuzzyFixedNumberRange>),
    GLOBAL_HANDLER(1644, &Range<CFuzzyFixedNumberRange>),
    GLOBAL_HANDLER(1645, &QualityRange<CFuzzyFixedNumberRange>),
    GLOBAL_HANDLER(1646, &ThresholdsRange<CFuzzyIntRange, CFuzzyIntBoundary>),
    GLOBAL_HANDLER(1647, &CrispRange<CFuzzyIntRange>),
    GLOBAL_HANDLER(1648, &Range<CFuzzyIntRange>),
    GLOBAL_HANDLER(1649, &QualityRange<CFuzzyIntRange>),
    GLOBAL_HANDLER(1650, &ThresholdsRange<CFuzzyAngleRange, CFuzzyAngleBoundary>),
    GLOBAL_HANDLER(1651, &CrispRange<CFuzzyAngleRange>),
    GLOBAL_HANDLER(1652, &Range<CFuzzyAngleRange>),
    GLOBAL_HANDLER(1653, &QualityRange<CFuzzyAngleRange>),
    GLOBAL_HANDLER(1654, &CrispRange<CFuzzyDirectionRange>),
    GLOBAL_HANDLER(1655, &Range<CFuzzyDirectionRange>),
    GLOBAL_HANDLER(1656, &QualityRange<CFuzzyDirectionRange>),
    GLOBAL_HANDLER(1657, &ThresholdsRange<CFuzzyDistanceRange, CFuzzyDistanceBoundary>),
    GLOBAL_HANDLER(1658, &CrispRange<CFuzzyDistanceRange>),
    GLOBAL_HANDLER(1659, &Range<CFuzzyDistanceRange>),
    GLOBAL_HANDLER(1660, &QualityRange<CFuzzyDistanceRange>),
    GLOBAL_HANDLER(1661, &ThresholdsRange<CFuzzyCoordXRange, CFuzzyCoordXBoundary>),
    GLOBAL_HANDLER(1662, &CrispRange<CFuzzyCoordXRange>),
    GLOBAL_HANDLER(1663, &Range<CFuzzyCoordXRange>),
    GLOBAL_HANDLER(1664, &QualityRange<CFuzzyCoordXRange>),
    GLOBAL_HANDLER(1665, &ThresholdsRange<CFuzzyCoordYRange, CFuzzyCoordYBoundary>),
    GLOBAL_HANDLER(1666, &CrispRange<CFuzzyCoordYRange>),
    GLOBAL_HANDLER(1667, &Range<CFuzzyCoordYRange>),
    GLOBAL_HANDLER(1668, &QualityRange<CFuzzyCoordYRange>),
};

} // namespace

// The table has static storage, so its rows stay valid after the return.
TGlobalBindings ConstructorOperationHandlers() { return HANDLERS; }
