/*
 * Decides whether a small piece of a line may be a mark above or below a letter, and gives related
 * answers about cuts and readings. IsSmallMarkAt judges a bare rectangle, IsMarkOfArc applies it
 * to what lies between two cuts, and AreMarkTwins compares two arcs through their rectangles and
 * the stretches by which their ends differ. Rows grow downwards, so a smaller row is higher.
 */
#include "Scriptor/LineFrag/GraphemeMarkTests.h"

#include "Scriptor/Context/GraphemeClasses.h"
#include "Scriptor/LineFrag/ImageRecognizer.h"
#include "Scriptor/LineFrag/ImageSplitter.h"
#include "Scriptor/Scriptor/Line.h"

#include "Shared/RecTools/GridAccentTable.h"

#include <algorithm>

namespace MarkTests {
namespace {

const CRLEBoundBody& BodyOf(const CImageSplitter& v) { return v.GetCut().Bound().Body(); }

// The first vertex from the arc's start on where the arc ends; the start
// vertex when the walk passes the arc's end.
const CImageSplitter* EndOf(const CImageRecognizer& arc) {
  for (CGLDVertex* v = arc.From(); v != nullptr; v = v->GetNext()) {
    const Corv::i32 c = arc.CompareEndWith(*static_cast<CImageSplitter*>(v));
    if (c == 0) return static_cast<CImageSplitter*>(v);
    // Vertices stand in position order, so once the arc ends before v no later vertex can match.
    if (c < 0) break;
  }
  return arc.Start();
}

const CGraphemeClasses& UClasses() {
  static constexpr const char* kClasses[] = {"U u1", "U: u1:", "U| u1|", nullptr};
  static const CGraphemeClasses classes(kClasses);
  return classes;
}

} // namespace

bool IsSmallMarkAt(const Corv::CRect& area, Corv::i32 y, Corv::i32 h, Corv::u32 flags, bool check,
                   const Corv::rational& ratio) {
  // y is the baseline row and h the line height. For h = 30 a mark is at most 30 wide and 20 high.
  const Corv::i32 w = area.right - area.left;
  const Corv::i32 ht = area.bottom - area.top;
  if (w > h || ht > 2 * h / 3) return false;
  // Both sides below half the pen width: a speck, not a mark.
  const Corv::i64 n = ratio.num(), d2 = 2 * static_cast<Corv::i64>(ratio.den());
  // Multiplying by twice the denominator avoids a rounded division: at pen width 5 a side of 2 is
  // below half, a side of 3 is not.
  if (w * d2 < n && ht * d2 < n) return false;
  // With y = 100 and h = 30, a mark above must end at row 85 or higher up. A mark below must start
  // under row 85 and, when checked, no lower than row 107.
  if ((flags & MARK_ABOVE) != 0 && y - area.bottom >= h / 2) return true;
  if ((flags & MARK_BELOW) == 0) return false;
  if (y - area.top >= h / 2) return false;
  if ((flags & 0x80) != 0 || !check) return true;
  return 4 * (area.top - y) < h;
}

bool IsMarkOfArc(const CImageSplitter& s, const CImageSplitter& e, Corv::u32 flags) {
  // Nothing lies between equal cuts, which counts as success so that AreMarkTwins can test both
  // ends even when one pair coincides.
  if (&s == &e) return true;
  const int side = BodyOf(s).Compare(BodyOf(e));
  if (side == 1 || side == 2) return false;
  const Corv::i32 h = s.LineHeight();
  const Corv::rational& ratio = s.Line().GetPenWidth();
  bool any = false;
  for (Corv::i32 i = 0; i < s.GetArcCount(); ++i) {
    const CImageRecognizer& arc = *s.GetRecognizer(i);
    if (arc.End() != &e) continue;
    any = true;
    if (IsSmallMarkAt(arc.GetImageRect(), s.GetBaselineEstimate(), h, flags, !BodyOf(s).IsCrossing(), ratio))
      return true;
  }
  // The strip between the cuts is judged only when no arc joins them; arcs that all failed settle
  // the answer.
  if (any) return false;
  Corv::i32 first = 0, end = 0;
  BodyOf(s).FindDifferentRows(BodyOf(e), first, end);
  const Corv::CRect strip{BodyOf(s).GetRightLimit(), first, BodyOf(e).GetLeftLimit(), end};
  return IsSmallMarkAt(strip, s.GetBaselineEstimate(), h, flags, true, ratio);
}

// p is only ever cleared here, so the caller must set it beforehand; it may be cleared even when
// the answer is false.
bool AreMarkTwins(const CImageRecognizer& a, const CImageRecognizer& b, Corv::u32 f, bool& p) {
  const Corv::CRect ra = a.GetImageRect(), rb = b.GetImageRect();
  if (rb.top > ra.top && rb.bottom >= ra.bottom) {
    const bool cutTop = (a.Line().Description().Flags & LINE_DESCRIPTION_CUT_TOP) != 0;
    // Here a starts higher than b and ends no lower. It must be untrimmed, and if it touches row 0
    // the line must also be flagged as cut at the top.
    if ((ra.top != 0 && a.IsTrimmed()) || (ra.top == 0 && (!cutTop || a.IsTrimmed()))) return false;
  }
  const CImageSplitter* ea = EndOf(a);
  const CImageSplitter* eb = EndOf(b);
  const bool sameEnd = a.End() == b.End();
  if (sameEnd && ea->IsJoinedCut()) {
    const CGraphemeClasses& classes = UClasses();
    const auto base = static_cast<TGraphemeCode>(
        GetGridAccentTable().GetBase(static_cast<Corv::u16>(classes.GetClass(a.GetBestGrapheme()))));
    if (base == classes.GetClass(b.GetBestGrapheme())) p = false;
  }
  if (ea == eb && sameEnd) {
    if ((f & MARK_ABOVE) != 0 && ra.top < rb.top) return true;
    if ((f & MARK_BELOW) == 0) return false;
    if (ra.bottom <= rb.bottom) return false;
    if ((f & 0x80) != 0) return true;
    // With baseline 100, b ending at 98 and line height 32, a may end at row 107 (4 x 7 = 28) but
    // not at 108.
    return 4 * (ra.bottom - std::max(ea->GetBaselineEstimate(), rb.bottom)) < LineHeightOf(b.Line());
  }
  if (b.IsTrimmed() && !a.IsTrimmed()) return false;
  // Bit 4 lifts the demand that both walks find the same vertex, bit 8 the demand that both arcs
  // share their end.
  if ((f & 4) != 0) {
    if ((f & 8) == 0 && !sameEnd) return false;
  } else if (ea != eb || ((f & 8) == 0 && !sameEnd)) {
    return false;
  }
  // The second call takes b's end first, so an end of a that lies left of it is refused.
  return IsMarkOfArc(*ea, *eb, f) && IsMarkOfArc(*b.End(), *a.End(), f);
}

bool IsCutWide(const CImageSplitter& vertex) {
  const CRLEBoundBody& body = BodyOf(vertex);
  // The white must exceed an eighth of the line height: 5 columns for height 32.
  return !body.IsCrossing() && body.GetRightLimit() - body.GetLeftLimit() > vertex.LineHeight() / 8;
}

TGraphemeCode EffectiveGrapheme(const CImageRecognizer& arc) {
  const TGraphemeCode best = arc.GetBestGrapheme();
  const CRecResult& r = arc.Result();
  // A multi-bar best reading gives way only to a second one of the same stem family that is not
  // multi-bar itself; the count is checked before r[1] is read.
  if (!SharedGraphemeSets().MultiBarGraphemes.Has(best) || r.Count < 2) return best;
  const TGraphemeCode second = r[1].Code;
  if (!SharedGraphemeSets().MultiBarGraphemes.Has(second) && StemFamily(second) == StemFamily(best)) return second;
  return best;
}

} // namespace MarkTests
