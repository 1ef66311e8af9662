// The crisp comparisons: orderings of numbers and qualities, of angles and
// directions after normalising both, and equalities field by field.
#include "Shared/RecTools/Calligraph/GlobalOperationUnits.h"

namespace {

// Strict, so equal operands give false. The i32 instance serves five ids (1885 and 1887 to 1890),
// whose operands all reach it as plain 32-bit integers.
template <class T> constexpr Logic Less(T a, T b) { return a < b; }
template <class T> constexpr Logic More(T a, T b) { return a > b; }
// Written with <= and not as the negation of More: for doubles the two differ, since an ordering
// comparison with NaN is false either way.
template <class T> constexpr Logic LessOrEqual(T a, T b) { return a <= b; }
template <class T> constexpr Logic MoreOrEqual(T a, T b) { return a >= b; }
// Takes references because the same template also compares vectors, points, segments, rectangles
// and lines. For doubles the test is exact, with no tolerance: 0.1 + 0.2 and 0.3 come out unequal.
template <class T> constexpr Logic Equal(const T& a, const T& b) { return a == b; }
// Derived from ==, so the two can't disagree and a geometric type needs no != of its own.
template <class T> constexpr Logic NotEqual(const T& a, const T& b) { return !(a == b); }
// Identity goes by contour and index, not by coordinates: index 3 and index 7 of one contour are
// different pixels wherever they lie.
constexpr bool SamePixel(const CContourPixel& a, const CContourPixel& b) {
  return a.contour == b.contour && a.index == b.index;
}
// Equal lengths and equal units. No language string holds a zero unit, so
// this is also the comparison up to the first zero.
bool SameText(const Corv::CUnicodeString& a, const Corv::CUnicodeString& b) {
  // Compares code unit by code unit as std::u16string, so case counts, and an accented letter
  // written as one unit differs from the same letter written with a combining mark.
  return static_cast<const std::u16string&>(a) == static_cast<const std::u16string&>(b);
}

using Corv::i32;

// Rows are entered by id, not by position, and an id may stand in one unit's table only. The fuzzy
// comparisons fill the jump from 1908 to 1921. Less and More share a signature, so rows with the
// two exchanged would still compile.
constexpr BuiltIns::CGlobalBinding HANDLERS[] = {
    GLOBAL_HANDLER(1885, &Less<i32>),
    GLOBAL_HANDLER(1886, &Less<double>),
    GLOBAL_HANDLER(1887, &Less<i32>),
    GLOBAL_HANDLER(1888, &Less<i32>),
    GLOBAL_HANDLER(1889, &Less<i32>),
    GLOBAL_HANDLER(1890, &Less<i32>),
    GLOBAL_HANDLER(1891, &More<i32>),
    GLOBAL_HANDLER(1892, &More<double>),
    GLOBAL_HANDLER(1893, &More<i32>),
    GLOBAL_HANDLER(1894, &More<i32>),
    GLOBAL_HANDLER(1895, &More<i32>),
    GLOBAL_HANDLER(1896, &More<i32>),
    GLOBAL_HANDLER(1897, &LessOrEqual<i32>),
    GLOBAL_HANDLER(1898, &LessOrEqual<double>),
    GLOBAL_HANDLER(1899, &LessOrEqual<i32>),
    GLOBAL_HANDLER(1900, &LessOrEqual<i32>),
    GLOBAL_HANDLER(1901, &LessOrEqual<i32>),
    GLOBAL_HANDLER(1902, &LessOrEqual<i32>),
    GLOBAL_HANDLER(1903, &MoreOrEqual<i32>),
    GLOBAL_HANDLER(1904, &MoreOrEqual<double>),
    GLOBAL_HANDLER(1905, &MoreOrEqual<i32>),
    GLOBAL_HANDLER(1906, &MoreOrEqual<i32>),
    GLOBAL_HANDLER(1907, &MoreOrEqual<i32>),
    GLOBAL_HANDLER(1908, &MoreOrEqual<i32>),
    GLOBAL_HANDLER(1921, &IsAngleLess),
    GLOBAL_HANDLER(1922, &IsAngleMore),
    GLOBAL_HANDLER(1923, &IsAngleLessOrEqual),
    GLOBAL_HANDLER(1924, &IsAngleMoreOrEqual),
    GLOBAL_HANDLER(1925, &IsAngleLess),
    GLOBAL_HANDLER(1926, &IsAngleMore),
    GLOBAL_HANDLER(1927, &IsAngleLessOrEqual),
    GLOBAL_HANDLER(1928, &IsAngleMoreOrEqual),
    GLOBAL_HANDLER(1929, &SameText),
    GLOBAL_HANDLER(1930, &Equal<i32>),
    GLOBAL_HANDLER(1931, &Equal<double>),
    GLOBAL_HANDLER(1932, &Equal<i32>),
    GLOBAL_HANDLER(1933, &Equal<i32>),
    GLOBAL_HANDLER(1934, &Equal<i32>),
    GLOBAL_HANDLER(1935, &Equal<i32>),
    GLOBAL_HANDLER(1936, &Equal<i32>),
    GLOBAL_HANDLER(1937, &Equal<i32>),
    GLOBAL_HANDLER(1938, &NotEqual<i32>),
    GLOBAL_HANDLER(1939, &NotEqual<i32>),
    GLOBAL_HANDLER(1940, &NotEqual<i32>),
    GLOBAL_HANDLER(1941, &NotEqual<i32>),
    GLOBAL_HANDLER(1942, &NotEqual<i32>),
    GLOBAL_HANDLER(1943, &NotEqual<i32>),
    GLOBAL_HANDLER(1944, &NotEqual<i32>),
    GLOBAL_HANDLER(1945, &Equal<CImageVector>),
    GLOBAL_HANDLER(1946, &NotEqual<CImageVector>),
    GLOBAL_HANDLER(1947, &Equal<CImagePoint>),
    GLOBAL_HANDLER(1948, &NotEqual<CImagePoint>),
    GLOBAL_HANDLER(1949, &Equal<i32>),
    GLOBAL_HANDLER(1950, &NotEqual<i32>),
    GLOBAL_HANDLER(1951, &SamePixel),
    GLOBAL_HANDLER(1952, [](const CContourPixel& a, const CContourPixel& b) { return !SamePixel(a, b); }),
    GLOBAL_HANDLER(1953, &Equal<CImageSegment>),
    GLOBAL_HANDLER(1954, &NotEqual<CImageSegment>),
    GLOBAL_HANDLER(1955, &Equal<CImageRect>),
    GLOBAL_HANDLER(1956, &NotEqual<CImageRect>),
    GLOBAL_HANDLER(1957, &Equal<CImageLine>),
    GLOBAL_HANDLER(1958, &NotEqual<CImageLine>),
};

} // namespace

TGlobalBindings ComparisonOperationHandlers() { return HANDLERS; }
