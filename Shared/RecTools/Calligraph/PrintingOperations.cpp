// "Печать" (which evaluates its argument and discards it), the constants and
// the logical operators; "&&" and "||" skip their right operand by its
// length word when the left decides.
#include "Shared/RecTools/Calligraph/GlobalOperationUnits.h"

namespace {

// The lazy operator Id: the left operand decides by Decides and is then the
// result, the right skipped; otherwise the result is Combine(left, right).
template <Corv::i32 Id, auto Decides, auto Combine>
void LazyHandler(CProgramState& state, CTypifiedObjectBase* result) {
  constexpr int type = BuiltIns::CGlobalSignature<Id>::Result;
  BuiltIns::CheckResult<type>(result);
  const TPredefinedValue<type> left = CTypeInterpreter<type>::EvaluateValue(state);
  TPredefinedValue<type> value = left;
  if (Decides(left))
    BuiltIns::SkipLazyOperand(state);
  else
    value = Combine(left, BuiltIns::EvaluateLazyOperand<type>(state));
  static_cast<CTypifiedObject<type>*>(result)->Value = value;
}

template <class T> void Discard(const T&) {}
constexpr CQuality Larger(CQuality left, CQuality right) { return right.value < left.value ? left : right; }

constexpr BuiltIns::CGlobalBinding HANDLERS[] = {
    GLOBAL_HANDLER(1744, &Discard<CFixedNumber>),
    GLOBAL_HANDLER(1745, &Discard<CQuality>),
    GLOBAL_HANDLER(1746, &Discard<int>),
    GLOBAL_HANDLER(1747, &Discard<int>),
    GLOBAL_HANDLER(1748, &Discard<int>),
    GLOBAL_HANDLER(1749, &Discard<int>),
    GLOBAL_HANDLER(1750, &Discard<int>),
    GLOBAL_HANDLER(1751, &Discard<int>),
    GLOBAL_HANDLER(1752, &Discard<CImagePoint>),
    // The index is discarded once the program's image tools are found.
    GLOBAL_HANDLER(1753, [](CImageTools&, TVectorImagePointIndex) {}),
    GLOBAL_HANDLER(1754, &Discard<CImageLine>),
    GLOBAL_HANDLER(1755, &Discard<CImageSegment>),
    GLOBAL_HANDLER(1756, &Discard<CImageVector>),
    GLOBAL_HANDLER(1757, &Discard<CImageRect>),
    GLOBAL_HANDLER(1758, &Discard<CContourPixel>),
    GLOBAL_HANDLER(1759, &Discard<Corv::CUnicodeString>),
    GLOBAL_HANDLER(1796, [] { return true; }),
    GLOBAL_HANDLER(1797, [] { return true; }),
    GLOBAL_HANDLER(1798, [] { return false; }),
    GLOBAL_HANDLER(1799, [] { return false; }),
    GLOBAL_HANDLER(1800, []() -> TDistance { return 1024; }),
    GLOBAL_HANDLER(1801, []() -> TAngle { return 1; }),
    GLOBAL_HANDLER(1802, []() -> TDirection { return UNDEFINED_DIRECTION; }),
    // Index 0, as in a new contour pixel value, so undefined pixels compare equal.
    GLOBAL_HANDLER(1803, [] { return CContourPixel(nullptr, 0); }),
    GLOBAL_HANDLER(1805, [](Logic v) { return !v; }),
    GLOBAL_HANDLER(1806, [](CQuality q) { return !q; }),
    GLOBAL_OWN_HANDLER(1807, (&LazyHandler<1807, [](Logic left) { return !left; },
                                           [](Logic, Logic right) { return right; }>)),
    GLOBAL_OWN_HANDLER(1808, (&LazyHandler<1808, [](Logic left) { return left; },
                                           [](Logic left, Logic right) { return left || right; }>)),
    GLOBAL_OWN_HANDLER(1809, (&LazyHandler<1809, [](CQuality left) { return left.value == BEST_QUALITY; },
                                           &Larger>)),
    GLOBAL_OWN_HANDLER(1810, (&LazyHandler<1810, [](CQuality left) { return left.value == WORST_QUALITY; },
                                           [](CQuality left, CQuality right) { return left & right; }>)),
};

} // namespace

TGlobalBindings PrintingOperationHandlers() { return HANDLERS; }
