// The arithmetic operators of the language's units: sums and differences
// that wrap in 32 bits, angles brought into (-180, 180], coordinates moved by
// distances rounded to whole pixels, geometry moved by vectors in 16 bits,
// fixed-point products and quotients, of which every one by a zero divisor
// raises "Деление на ноль".
#include "Shared/RecTools/Calligraph/GlobalOperationUnits.h"

using Corv::i32;
using Corv::i64;
using Toolvane::WrapAdd;
using Toolvane::WrapMul;
using Toolvane::WrapNeg;
using Toolvane::WrapSub;

namespace {

// The sum is formed in 64 bits because two 32-bit operands can exceed the range: 2000000000 +
// 2000000000 would wrap to -294967296, and NormalizeAngle would then fold a different number into
// the half-open range.
TAngle AngleSum(i32 a, i32 b) { return VecTools::NormalizeAngle(static_cast<i64>(a) + b); }
// Widened for the same reason: 2147483647 minus -1 no longer fits into 32 bits. The order of the
// operands matters here, unlike in the sum.
TAngle AngleDifference(i32 a, i32 b) { return VecTools::NormalizeAngle(static_cast<i64>(a) - b); }

// Ties operation numbers to functions. One function can stand under several numbers because
// distances, coordinates and angles are all 32-bit integers in C++, so only the number tells those
// operations apart. Lambdas step in where an operand needs converting, the order changes or the
// result type must be named. Where a distance moves a coordinate, it is rounded first and then
// added or subtracted, so the coordinate stays in whole pixels. In the mixed quotients of an
// integer and a fixed-point number, PixelsToDistance first brings the integer to the fixed-point
// scale.
constexpr BuiltIns::CGlobalBinding HANDLERS[] = {
    GLOBAL_HANDLER(1804,
                   [](CQuality a, CQuality b) -> CFixedNumber {
                     // The difference is taken before scaling to 1/1024 units, so 0.75 and 0.5
                     // give 256. The remaining fraction is truncated, not rounded: a scaled
                     // difference of 1.5 becomes 1.
                     return Toolvane::TruncateToInt32((a.value - b.value) * 1024.0);
                   }),
    GLOBAL_HANDLER(1820,
                   [](const Corv::CUnicodeString& a, const Corv::CUnicodeString& b) {
                     // Building the string explicitly makes the lambda return a CUnicodeString
                     // whatever type the plus operator itself yields.
                     return Corv::CUnicodeString(a + b);
                   }),
    GLOBAL_HANDLER(1821, [](CFixedNumber a, CFixedNumber b) -> CFixedNumber { return WrapAdd(a, b); }),
    GLOBAL_HANDLER(1822, &WrapAdd),
    GLOBAL_HANDLER(1823, &WrapAdd),
    GLOBAL_HANDLER(1824, [](const CImageVector& a, const CImageVector& b) { return a + b; }),
    GLOBAL_HANDLER(1825, &AngleSum),
    GLOBAL_HANDLER(1826, &AngleSum),
    GLOBAL_HANDLER(1827, &AngleSum),
    GLOBAL_HANDLER(1828, &AngleSum),
    GLOBAL_HANDLER(1829, &AngleSum),
    GLOBAL_HANDLER(1830, &AngleDifference),
    GLOBAL_HANDLER(1831, &AngleDifference),
    GLOBAL_HANDLER(1832, &AngleDifference),
    GLOBAL_HANDLER(1833, &AngleDifference),
    GLOBAL_HANDLER(1834, &AngleDifference),
    GLOBAL_HANDLER(1835, [](TDistance a, TCoordX b) { return WrapAdd(b, Round(a)); }),
    GLOBAL_HANDLER(1836, [](TCoordX a, TDistance b) { return WrapAdd(a, Round(b)); }),
    GLOBAL_HANDLER(1837, [](TDistance a, TCoordY b) { return WrapAdd(b, Round(a)); }),
    GLOBAL_HANDLER(1838, [](TCoordY a, TDistance b) { return WrapAdd(a, Round(b)); }),
    GLOBAL_HANDLER(1839, [](TCoordX a, TDistance b) { return WrapSub(a, Round(b)); }),
    GLOBAL_HANDLER(1840, [](TCoordY a, TDistance b) { return WrapSub(a, Round(b)); }),
    GLOBAL_HANDLER(1841, [](const CImageVector& v, CImagePoint p) { return p + v; }),
    GLOBAL_HANDLER(1842, [](CImagePoint p, const CImageVector& v) { return p + v; }),
    GLOBAL_HANDLER(1843, [](const CImageVector& v, const CImageSegment& s) { return s + v; }),
    GLOBAL_HANDLER(1844, [](const CImageSegment& s, const CImageVector& v) { return s + v; }),
    GLOBAL_HANDLER(1845, [](const CImageVector& v, const CImageRect& r) { return r + v; }),
    GLOBAL_HANDLER(1846, [](const CImageRect& r, const CImageVector& v) { return r + v; }),
    GLOBAL_HANDLER(1847, [](CFixedNumber a, CFixedNumber b) -> CFixedNumber { return WrapSub(a, b); }),
    GLOBAL_HANDLER(1848, &WrapSub),
    GLOBAL_HANDLER(1849, &WrapSub),
    GLOBAL_HANDLER(1850, &CoordinatesDifference),
    GLOBAL_HANDLER(1851, &CoordinatesDifference),
    GLOBAL_HANDLER(1852, [](const CImageVector& a, const CImageVector& b) { return a - b; }),
    GLOBAL_HANDLER(1853, [](CImagePoint p, const CImageVector& v) { return p - v; }),
    GLOBAL_HANDLER(1854, [](const CImageSegment& s, const CImageVector& v) { return s - v; }),
    GLOBAL_HANDLER(1855, [](const CImageRect& r, const CImageVector& v) { return r - v; }),
    GLOBAL_HANDLER(1856, [](CFixedNumber a) -> CFixedNumber { return WrapNeg(a); }),
    GLOBAL_HANDLER(1857, &WrapNeg),
    GLOBAL_HANDLER(1858, &WrapNeg),
    GLOBAL_HANDLER(1859, &WrapNeg),
    GLOBAL_HANDLER(1860, [](const CImageVector& v) { return CImageVector(WrapNeg(v.x), WrapNeg(v.y)); }),
    GLOBAL_HANDLER(1861, [](const CImageSegment& s) { return s.Reversed(); }),
    GLOBAL_HANDLER(1862, &WrapMul),
    GLOBAL_HANDLER(1863, &WrapMul),
    GLOBAL_HANDLER(1864, [](int a, CFixedNumber b) -> CFixedNumber { return WrapMul(a, b); }),
    GLOBAL_HANDLER(1865, [](CFixedNumber a, int b) -> CFixedNumber { return WrapMul(a, b); }),
    GLOBAL_HANDLER(1866, [](CFixedNumber a, CFixedNumber b) -> CFixedNumber { return MulDistanceFixedNumber(a, b); }),
    GLOBAL_HANDLER(1867, &WrapMul),
    GLOBAL_HANDLER(1868, [](const CImageVector& v, CFixedNumber f) { return v * f; }),
    GLOBAL_HANDLER(1869, [](CFixedNumber f, const CImageVector& v) { return f * v; }),
    GLOBAL_HANDLER(1870, &DivideVector),
    GLOBAL_HANDLER(1871, [](TDistance d, CFixedNumber f) -> TDistance { return MulDistanceFixedNumber(d, f); }),
    GLOBAL_HANDLER(1872, &MulFixedNumberDistance),
    GLOBAL_HANDLER(1873, &MulAngleFixedNumber),
    GLOBAL_HANDLER(1874, &MulFixedNumberAngle),
    GLOBAL_HANDLER(1875, &fixedNumberDiv),
    GLOBAL_HANDLER(1876, &qualitiesDiv),
    GLOBAL_HANDLER(1877, [](int a, CFixedNumber b) { return fixedNumberDiv(PixelsToDistance(a), b); }),
    GLOBAL_HANDLER(1878, &intDivRetFixedNumber),
    GLOBAL_HANDLER(1879, [](CFixedNumber a, int b) { return fixedNumberDiv(a, PixelsToDistance(b)); }),
    GLOBAL_HANDLER(1880, &IntDiv),
    GLOBAL_HANDLER(1881, &IntDiv),
    GLOBAL_HANDLER(1882, [](TDistance a, CFixedNumber b) -> TDistance { return fixedNumberDiv(a, b); }),
    GLOBAL_HANDLER(1883, &fixedNumberDiv),
    GLOBAL_HANDLER(1884, &DivAngleFixedNumber),
};

} // namespace

// The table is a constant with static storage, so the returned bindings stay valid for the whole
// run of the program even if they merely refer to it. A new operation needs only an entry in the
// table.
TGlobalBindings ArithmeticOperationHandlers() { return HANDLERS; }
