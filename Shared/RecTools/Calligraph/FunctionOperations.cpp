// The numeric and geometric functions: absolute values and lengths, the
// sector test, minima and maxima, frames, offsets, angles between
// directions, distances, the projection on a segment, sine and cosine.
#include "Shared/RecTools/Calligraph/GlobalOperationUnits.h"

using Corv::i32;

namespace {

// Unary minus on -2147483648 would overflow, as i32 has no +2147483648; WrapNeg wraps instead, so
// that one input comes back negative and callers can't count on a result of zero or more.
constexpr i32 Abs(i32 v) { return v < 0 ? Toolvane::WrapNeg(v) : v; }
// Works from the right: for 7, 3, 5 the inner Min gives 3, and the outer one compares it with 7
// and gives 3.
template <class T> constexpr T Min3(T a, T b, T c) { return Min(a, Min(b, c)); }
// For 7, 3, 5 the inner Max gives 5, and the outer one then gives 7.
template <class T> constexpr T Max3(T a, T b, T c) { return Max(a, Max(b, c)); }
// Reduces two pairs and then their winners: 4, 9, 2, 6 gives 4 and 2, then 2.
template <class T> constexpr T Min4(T a, T b, T c, T d) { return Min(Min(a, b), Min(c, d)); }
// Same pairing as Min4: 4, 9, 2, 6 gives 9 and 6, then 9.
template <class T> constexpr T Max4(T a, T b, T c, T d) { return Max(Max(a, b), Max(c, d)); }
// Serves two rectangles; the rows for three and four go to RectUnion instead.
constexpr CImageRect Union2(const CImageRect& a, const CImageRect& b) { return CImageRect::Union(a, b); }

// Ids 1678 and 1679 hold Max before Min, the reverse of the other minimum and maximum pairs here;
// both share a signature, so a swap would still compile. The four offset groups repeat one order
// of operands: two coordinates, two points, point and coordinate, coordinate and point. A point
// enters through its Y for HigherBy and LowerBy and through its X for LefterBy and RighterBy. The
// lambda of 1669 turns the i32 that Abs returns back into a fixed number.
constexpr BuiltIns::CGlobalBinding HANDLERS[] = {
    GLOBAL_HANDLER(1669, [](CFixedNumber v) -> CFixedNumber { return Abs(v); }),
    GLOBAL_HANDLER(1670, &Abs),
    GLOBAL_HANDLER(1671, &Abs),
    GLOBAL_HANDLER(1672, &Abs),
    GLOBAL_HANDLER(1673, [](const CImageVector& v) { return Length(v); }),
    GLOBAL_HANDLER(1674, [](const CImageSegment& s) { return Length(s); }),
    GLOBAL_HANDLER(1675, &IsInSector),
    GLOBAL_HANDLER(1676, &nonTemplateMin),
    GLOBAL_HANDLER(1677, &nonTemplateMax),
    GLOBAL_HANDLER(1678, &Max<CQuality>),
    GLOBAL_HANDLER(1679, &Min<CQuality>),
    GLOBAL_HANDLER(1680, &nonTemplateMin),
    GLOBAL_HANDLER(1681, &nonTemplateMax),
    GLOBAL_HANDLER(1682, &nonTemplateMin),
    GLOBAL_HANDLER(1683, &nonTemplateMax),
    GLOBAL_HANDLER(1684, &nonTemplateMin),
    GLOBAL_HANDLER(1685, &nonTemplateMax),
    GLOBAL_HANDLER(1686, [](CFixedNumber a, CFixedNumber b) -> CFixedNumber { return nonTemplateMin(a, b); }),
    GLOBAL_HANDLER(1687, [](CFixedNumber a, CFixedNumber b) -> CFixedNumber { return nonTemplateMax(a, b); }),
    GLOBAL_HANDLER(1688, &Min<CQuality>),
    GLOBAL_HANDLER(1689, &Max<CQuality>),
    GLOBAL_HANDLER(1690, &Min3<i32>),
    GLOBAL_HANDLER(1691, &Max3<i32>),
    GLOBAL_HANDLER(1692, &Min3<i32>),
    GLOBAL_HANDLER(1693, &Max3<i32>),
    GLOBAL_HANDLER(1694, &Min3<i32>),
    GLOBAL_HANDLER(1695, &Max3<i32>),
    GLOBAL_HANDLER(1696, &Min3<i32>),
    GLOBAL_HANDLER(1697, &Max3<i32>),
    GLOBAL_HANDLER(1698, [](CFixedNumber a, CFixedNumber b, CFixedNumber c) -> CFixedNumber { return Min3<i32>(a, b, c); }),
    GLOBAL_HANDLER(1699, [](CFixedNumber a, CFixedNumber b, CFixedNumber c) -> CFixedNumber { return Max3<i32>(a, b, c); }),
    GLOBAL_HANDLER(1700, &Min3<CQuality>),
    GLOBAL_HANDLER(1701, &Max3<CQuality>),
    GLOBAL_HANDLER(1702, &Min4<i32>),
    GLOBAL_HANDLER(1703, &Max4<i32>),
    GLOBAL_HANDLER(1704, &Min4<i32>),
    GLOBAL_HANDLER(1705, &Max4<i32>),
    GLOBAL_HANDLER(1706, &Min4<i32>),
    GLOBAL_HANDLER(1707, &Max4<i32>),
    GLOBAL_HANDLER(1708, &Min4<i32>),
    GLOBAL_HANDLER(1709, &Max4<i32>),
    GLOBAL_HANDLER(1710,
                   [](CFixedNumber a, CFixedNumber b, CFixedNumber c, CFixedNumber d) -> CFixedNumber {
                     // Operands convert to i32 for the comparison and the chosen one converts back
                     // on return. The result is picked from the inputs and not computed, so
                     // nothing here can overflow.
                     return Min4<i32>(a, b, c, d);
                   }),
    GLOBAL_HANDLER(1711,
                   [](CFixedNumber a, CFixedNumber b, CFixedNumber c, CFixedNumber d) -> CFixedNumber {
                     // Follows the same route as the minimum before it, through Max4.
                     return Max4<i32>(a, b, c, d);
                   }),
    GLOBAL_HANDLER(1712, &Min4<CQuality>),
    GLOBAL_HANDLER(1713, &Max4<CQuality>),
    GLOBAL_HANDLER(1714, &Union2),
    GLOBAL_HANDLER(1715, [](CImageRect a, const CImageRect& b, const CImageRect& c) { return RectUnion(a, b, c); }),
    GLOBAL_HANDLER(1716,
                   [](CImageRect a, const CImageRect& b, const CImageRect& c, const CImageRect& d) {
                     // The first rectangle is a by-value parameter, so whatever RectUnion does
                     // with its first argument, the caller's own operand stays unchanged.
                     return RectUnion(a, b, c, d);
                   }),
    GLOBAL_HANDLER(1717, &Rect),
    GLOBAL_HANDLER(1718, &HigherBy),
    GLOBAL_HANDLER(1719, [](CImagePoint a, CImagePoint b) { return HigherBy(a.GetY(), b.GetY()); }),
    GLOBAL_HANDLER(1720, [](CImagePoint a, TCoordY b) { return HigherBy(a.GetY(), b); }),
    GLOBAL_HANDLER(1721, [](TCoordY a, CImagePoint b) { return HigherBy(a, b.GetY()); }),
    GLOBAL_HANDLER(1722, &LowerBy),
    GLOBAL_HANDLER(1723, [](CImagePoint a, CImagePoint b) { return LowerBy(a.GetY(), b.GetY()); }),
    GLOBAL_HANDLER(1724, [](CImagePoint a, TCoordY b) { return LowerBy(a.GetY(), b); }),
    GLOBAL_HANDLER(1725, [](TCoordY a, CImagePoint b) { return LowerBy(a, b.GetY()); }),
    GLOBAL_HANDLER(1726, &LefterBy),
    GLOBAL_HANDLER(1727, [](CImagePoint a, CImagePoint b) { return LefterBy(a.GetX(), b.GetX()); }),
    GLOBAL_HANDLER(1728, [](CImagePoint a, TCoordX b) { return LefterBy(a.GetX(), b); }),
    GLOBAL_HANDLER(1729, [](TCoordX a, CImagePoint b) { return LefterBy(a, b.GetX()); }),
    GLOBAL_HANDLER(1730, &RighterBy),
    GLOBAL_HANDLER(1731, [](CImagePoint a, CImagePoint b) { return RighterBy(a.GetX(), b.GetX()); }),
    GLOBAL_HANDLER(1732, [](CImagePoint a, TCoordX b) { return RighterBy(a.GetX(), b); }),
    GLOBAL_HANDLER(1733, [](TCoordX a, CImagePoint b) { return RighterBy(a, b.GetX()); }),
    GLOBAL_HANDLER(1734, &AngleClockWise),
    GLOBAL_HANDLER(1735, &AngleCounterClockWise),
    GLOBAL_HANDLER(1736, &DistanceBetweenPoints),
    GLOBAL_HANDLER(1737, &DistanceFromPointToLine),
    GLOBAL_HANDLER(1738, &DistanceFromPointToSegment),
    GLOBAL_HANDLER(1739, &NonSignedDistanceFromPointToSegment),
    GLOBAL_HANDLER(1740, &DistanceBetweenSegments),
    GLOBAL_HANDLER(1741, &ProjectionPointToSegment),
    GLOBAL_HANDLER(1742, &FixedSine),
    GLOBAL_HANDLER(1743, &FixedCosine),
};

} // namespace

// MakeHandlers walks these rows while it fills the shared table; a lookup by id reads that table
// and not this one.
TGlobalBindings FunctionOperationHandlers() { return HANDLERS; }
