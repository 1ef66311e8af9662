// The fuzzy operators: thresholds and intervals scaled into a unit, a value
// "<" or ">" a threshold and "==" an interval, directions and angles on the
// circle.
#include "Shared/RecTools/Calligraph/GlobalOperationUnits.h"

using Corv::i32;

namespace {

// Scales an integer threshold by m and gives it the type T named in the table, an angle or a
// coordinate. Distances take another path: 1812 multiplies a fixed-number threshold by a
// TDistance.
template <class T> T ScaledBoundary(const CFuzzyIntBoundary& t, i32 m) { return MultiplyFuzzyBoundary<T>(t, m); }
// Handles intervals the same way, with directions as a further target type.
template <class T> T ScaledRange(const CFuzzyIntRange& r, i32 m) { return MultiplyFuzzyRange<T>(r, m); }
// The operator between a number and a threshold yields a quality here, not a plain true or false.
CQuality IntLess(i32 v, const CFuzzyIntBoundary& t) { return v < t; }
CQuality IntMore(i32 v, const CFuzzyIntBoundary& t) { return v > t; }
// Compares against a distance threshold instead, and serves two ids, 1915 and 1918.
CQuality FixedLess(i32 v, const CFuzzyDistanceBoundary& t) { return v < t; }
CQuality FixedMore(i32 v, const CFuzzyDistanceBoundary& t) { return v > t; }
// Here == asks how well v lies in the interval, not whether two values are the same.
CQuality IntWithin(i32 v, const CFuzzyIntRange& r) { return v == r; }
CQuality FixedWithin(i32 v, const CFuzzyDistanceRange& r) { return v == r; }

// The six More rows (1909 to 1914) come before the six Less rows, opposite to the crisp table.
// Both kinds share signatures, so the compiler would accept them exchanged.
constexpr BuiltIns::CGlobalBinding HANDLERS[] = {
    GLOBAL_HANDLER(1811, &ScaledBoundary<CFuzzyAngleBoundary>),
    GLOBAL_HANDLER(1812,
                   [](const CFuzzyFixedNumberBoundary& t, TDistance d) { return MultiplyFuzzyBoundary(t, d); }),
    GLOBAL_HANDLER(1813, &ScaledBoundary<CFuzzyCoordXBoundary>),
    GLOBAL_HANDLER(1814, &ScaledBoundary<CFuzzyCoordYBoundary>),
    GLOBAL_HANDLER(1815, [](const CFuzzyFixedNumberRange& r, TDistance d) { return MultiplyFuzzyRange(r, d); }),
    GLOBAL_HANDLER(1816, &ScaledRange<CFuzzyAngleRange>),
    GLOBAL_HANDLER(1817, &ScaledRange<CFuzzyDirectionRange>),
    GLOBAL_HANDLER(1818, &ScaledRange<CFuzzyCoordXRange>),
    GLOBAL_HANDLER(1819, &ScaledRange<CFuzzyCoordYRange>),
    GLOBAL_HANDLER(1909, &FixedMore),
    GLOBAL_HANDLER(1910, &IntMore),
    GLOBAL_HANDLER(1911, &IntMore),
    GLOBAL_HANDLER(1912, &FixedMore),
    GLOBAL_HANDLER(1913, &IntMore),
    GLOBAL_HANDLER(1914, &IntMore),
    GLOBAL_HANDLER(1915, &FixedLess),
    GLOBAL_HANDLER(1916, &IntLess),
    GLOBAL_HANDLER(1917, &IntLess),
    GLOBAL_HANDLER(1918, &FixedLess),
    GLOBAL_HANDLER(1919, &IntLess),
    GLOBAL_HANDLER(1920, &IntLess),
    GLOBAL_HANDLER(1959, &FixedWithin),
    GLOBAL_HANDLER(1960, &FixedWithin),
    GLOBAL_HANDLER(1961, &IntWithin),
    GLOBAL_HANDLER(1962, &IntWithin),
    GLOBAL_HANDLER(1963, &CompareDirectionRange),
    GLOBAL_HANDLER(1964, &CompareDirectionRange),
    GLOBAL_HANDLER(1965, &CompareDirectionRange),
    GLOBAL_HANDLER(1966, &CompareDirectionRange),
};

} // namespace

TGlobalBindings FuzzyOperationHandlers() { return HANDLERS; }
