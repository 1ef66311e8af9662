// The fold steps and default values of description blocks, and the value
// conversions between the language's scalar and geometric types. The
// up-casts and accessors wait for their classes (see ConversionOperations.h).
#include "Shared/RecTools/Calligraph/ConversionOperations.h"
#include "Shared/RecTools/Calligraph/GlobalOperationUnits.h"
#include "Shared/Interpreter/HypothesesCollection.h"
#include "Shared/RecTools/GraphemeStyles.h"
#include "Shared/StructAnalyzer/ImportGenerator.h"
#include "Shared/StructAnalyzer/ImportHypothesis.h"

using BuiltIns::AdapterHandler;

namespace {

// Tells AdapterHandler when a logical fold has settled: a fold of false makes the step yield true,
// while a fold of true makes it yield false and leaves the outcome open.
constexpr bool IsFalse(Logic v) { return !v; }
// The quality counterpart: a fold equal to WORST_QUALITY counts as settled, and another value
// doesn't.
constexpr bool IsWorst(CQuality q) { return q.value == WORST_QUALITY; }

// Adapter rows use the other macro since AdapterHandler already has the handler signature and
// reads its operands from the program itself. The extra parentheses keep the preprocessor from
// splitting the template arguments at their commas. Each adapter is followed by the default value
// of its fold, true or BEST_QUALITY. Plain numbers pass through NormalizeAngle on the way to an
// angle or direction, but 1589 returns an angle as it is.
constexpr BuiltIns::CGlobalBinding HANDLERS[] = {
    GLOBAL_OWN_HANDLER(1536, (&AdapterHandler<PTD_Logic, &LogicAdapter, &IsFalse>)),
    GLOBAL_HANDLER(1537, [] { return true; }),
    GLOBAL_OWN_HANDLER(1538, (&AdapterHandler<PTD_CQuality, &QualityAdapter, &IsWorst>)),
    GLOBAL_HANDLER(1539, [] { return CQuality(BEST_QUALITY); }),
    GLOBAL_OWN_HANDLER(1540, (&AdapterHandler<PTD_FakeLogic, &LogicAdapter, &IsFalse>)),
    GLOBAL_HANDLER(1541, [] { return true; }),
    GLOBAL_HANDLER(1549, &BuiltIns::Upcast<CGraphemeStyleInfo, CExtendableBase>),
    GLOBAL_HANDLER(1550, &BuiltIns::Upcast<CHypothesesCollection, CExtendableBase>),
    GLOBAL_HANDLER(1551, &BuiltIns::Upcast<CImportGenerator, CHypothesisGenerator>),
    GLOBAL_HANDLER(1563, &BuiltIns::Upcast<CImportHypothesis, CHypothesis>),
    GLOBAL_HANDLER(1564, &BuiltIns::Upcast<CImportHypothesis, CExtendableBase>),
    GLOBAL_HANDLER(1579, &LogicToQuality),
    GLOBAL_HANDLER(1581,
                   [](const CFuzzyAngleRange& r) {
                     // Views the angle range as a plain integer range first; the direction range
                     // is then made from that common form.
                     return FuzzyValuesDetail::As<CFuzzyDirectionRange>(static_cast<const CFuzzyIntRange&>(r));
                   }),
    GLOBAL_HANDLER(1588, &ContourPixelToImagePoint),
    GLOBAL_HANDLER(1589, [](TAngle a) -> TDirection { return a; }),
    GLOBAL_HANDLER(1590, [](int n) -> CFixedNumber { return PixelsToDistance(n); }),
    GLOBAL_HANDLER(1591, [](int n) -> TAngle { return VecTools::NormalizeAngle(n); }),
    GLOBAL_HANDLER(1592, [](int n) { return SafeQuality(PixelsToDistance(n)); }),
    GLOBAL_HANDLER(1593, [](int n) -> TDirection { return VecTools::NormalizeAngle(n); }),
    GLOBAL_HANDLER(1594, &SafeQuality),
    // "Оценка" computes the same, in the constructors' range of ids.
    GLOBAL_HANDLER(1629, &SafeQuality),
    GLOBAL_HANDLER(1595, [](const CImageVector& v) { return v.Direction(); }),
    GLOBAL_HANDLER(1616, &ImageLineToDirection),
};

} // namespace

TGlobalBindings ConversionOperationHandlers() { return HANDLERS; }
