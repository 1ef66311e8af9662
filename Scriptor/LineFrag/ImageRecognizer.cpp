// The image recogniser: the arc of the character-level graph.
//
//   IsWorseThan         - confidence plus the end cut's class bonus, ties to
//                         the arc ending further left
//   RelativeWidthFactor - how much wider than a letter the piece is
//   FillResult          - the output record; the bar clean-up; the default
//                         highlight levels
//   LineRect            - the piece's rectangle with the slant undone
//   HasDashSplit        - whether the piece may be a hyphen at a line end
#include "Scriptor/LineFrag/ImageRecognizer.h"

#include "Scriptor/LineFrag/ImageSplitter.h"
#include "Scriptor/Scriptor/Line.h"

#include "Shared/RecTools/GridSet.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the reading of one piece into scores, comparisons and the output record. Subclasses put
// the alternatives into result_, and entry 0 supplies the best grapheme and confidence for the
// tests here. FillResult then copies the cut state and geometry into output_ and edits result_
// itself, dropping surplus bar readings and setting highlight levels, so it belongs after reading
// and after the arc is linked. An arc outside the graph has null Start and End, which the code
// tests for or treats as an empty walk.
constexpr const char* kSource = "LineFrag\\SEGMENT";

// Shifts the later entries down one slot and blanks the freed one. Index i must lie below Count,
// and a loop that removes entry i has to look at i again.
void RemoveVariant(CRecResult& r, int i) {
  for (int k = i; k + 1 < r.Count; ++k) r.Variants[k] = r.Variants[k + 1];
  --r.Count;
  r.Variants[r.Count] = CRecVariant();
}

} // namespace

// The floor of 1 keeps a line with an x-height of zero usable as a divisor and as a unit of width.
Corv::i32 LineHeightOf(const CLine& line) { return std::max(line.Description().XHeight, 1); }

// The bar codes are looked up by name once, on the first call. A grapheme in both stem sets would
// count as two-stem, because that test comes first.
int StemFamily(TGraphemeCode g) {
  static const TGraphemeCode two = GraphemeCodeByName("||");
  static const TGraphemeCode three = GraphemeCodeByName("|||");
  const CSharedGraphemeSets& s = SharedGraphemeSets();
  if (g == two || s.TwoStemGraphemes.Has(g)) return 2;
  if (g == three || s.ThreeStemGraphemes.Has(g)) return 3;
  return 0;
}

// Only the address of the line is kept, so the line must outlive the arc. An arc without an image
// gets the neutral width factor 256.
CImageRecognizer::CImageRecognizer(const CImageWithMetrics& image, const CLine& line, Corv::i32 extra)
    : image_(image), line_(&line), extra_(extra), trimmed_(0), visited_(0), secondLevelMark_(0),
      secondLevelOrigin_(0) {
  widthFactor_ = HasImage() ? RelativeWidthFactor(image_.ImageWidth(), LineHeightOf(line)) : 256;
}

// Integer arithmetic throughout: width 60 at line height 20 gives p = 300 and 256 + 200 * 720 /
// 400 = 616. Both ends of the slope meet the fixed values, so there is no jump at 100 or 500.
Corv::i32 CImageRecognizer::RelativeWidthFactor(Corv::i32 width, Corv::i32 lineHeight) {
  const Corv::i32 p = 100 * width / std::max(lineHeight, 1);
  if (p <= 100) return 256;
  if (p >= 500) return 976;
  return 256 + (p - 100) * (976 - 256) / 400;
}

CImageSplitter* CImageRecognizer::Start() const { return static_cast<CImageSplitter*>(From()); }
CImageSplitter* CImageRecognizer::End() const { return static_cast<CImageSplitter*>(To()); }

bool CImageRecognizer::IsWorseThan(const CGLDArc& otherArc) const {
  const auto& other = static_cast<const CImageRecognizer&>(otherArc);
  // The bonus can outweigh a better reading: confidence 50 into a class 1 cut weighs 70 and beats
  // 60 into a class 0 cut.
  auto weight = [](const CImageRecognizer& a) {
    Corv::i32 bonus = 0;
    if (a.End() != nullptr) {
      switch (a.End()->GetCutClass()) {
      case 0: break;
      case 1: bonus = 20; break;
      case 2: bonus = 50; break;
      default: CORV_INTERNAL_ERROR(kSource, 541);
      }
    }
    return a.GetConfidence() + bonus;
  };
  const Corv::i32 w = weight(*this);
  const Corv::i32 v = weight(other);
  if (w != v) return w < v;
  // With equal weights and an end missing, neither arc is worse than the other.
  if (End() == nullptr || other.End() == nullptr) return false;
  return End()->GetCutLeft() > other.End()->GetCutLeft();
}

// Relies on the vertices running from left to right: once the arc ends before a vertex, no later
// one can match and the walk stops. An unlinked arc gives null at once.
CImageSplitter* CImageRecognizer::FindEndVertex() const {
  for (CGLDVertex* v = From(); v != nullptr; v = v->GetNext()) {
    const Corv::i32 c = CompareEndWith(*static_cast<CImageSplitter*>(v));
    if (c == 0) return static_cast<CImageSplitter*>(v);
    if (c < 0) return nullptr;
  }
  return nullptr;
}

bool CImageRecognizer::IsConfidentSmall() const {
  return HasResult() && GetConfidence() >= 30 && SharedGraphemeSets().SmallGraphemes.Has(GetBestGrapheme());
}

bool CImageRecognizer::IsNewLine() const { return GetBestGrapheme() == GraphemeNewLine; }

bool CImageRecognizer::TouchesJoinedCut() const {
  return (Start() != nullptr && Start()->IsJoinedCut()) || (End() != nullptr && End()->IsJoinedCut());
}

// A best reading of minus is enough by itself. Otherwise the minus needs quality 30 and must be
// within 10 of the best, so 45 against 35 passes and 60 against 40 fails unless the best is "blt".
// A full stop or comma as best reading rules it out.
bool CImageRecognizer::HasDashSplit() const {
  const CRecVariant* dash = result_.FindVariant(GraphemeMinus);
  if (dash == nullptr) return false;
  if (dash == &result_[0]) return true;
  const TGraphemeCode best = GetBestGrapheme();
  if (best == GraphemeCodeByName(".") || best == GraphemeCodeByName(",")) return false;
  const Corv::i32 k = dash->Quality;
  if (GetConfidence() - k < 11) return k >= 30;
  return best == GraphemeCodeByName("blt") && k >= 30;
}

// Each alternative moves by the same amount, so their order and distances stay as they were. The
// value may be negative.
void CImageRecognizer::AddToConfidences(Corv::i32 value) {
  for (int i = 0; i < result_.Count; ++i) result_[i].Quality = static_cast<Corv::i16>(result_[i].Quality + value);
}

void CImageRecognizer::FillResult() {
  CImageRecognizerOutput& o = output_;
  CImageSplitter* s = Start();
  CImageSplitter* e = End();
  o.BestGrapheme = static_cast<Corv::u16>(GetBestGrapheme());
  o.BestConfidence = static_cast<Corv::i16>(GetConfidence());
  o.StartOrdinal = static_cast<Corv::i16>(s != nullptr ? s->GetOrdinal() : -32768);
  o.EndOrdinal = static_cast<Corv::i16>(e != nullptr ? e->GetOrdinal() : -32768);
  // Five bits for each position: start 3 and end 2 give 3 + 2 * 32 = 67.
  o.PositionCodes = (GetStartPosition() & 31u) | ((GetEndPosition() & 31u) << 5);
  o.Continuity = s != nullptr ? s->GetContinuity() : 0;
  // The upper four bits are kept here and settled in the branches below, once it is known whether
  // there is an image.
  o.Flags0 = static_cast<Corv::u8>((o.Flags0 & 0xF0) | 0x04 | (HasImage() ? 0x01 : 0));
  o.Flags2 = static_cast<Corv::u8>((o.Flags2 & ~0x0C) | (trimmed_ << 2));

  if (!HasImage()) {
    o.BaselineRow = o.HeightBelowBaseline = 0;
    o.MetricWords[0] = o.MetricWords[1] = 0;
    std::fill(o.LineRect, o.LineRect + 4, Corv::i16{0});
    o.Flags0 &= static_cast<Corv::u8>(~(CImageRecognizerOutput::START_JOINED | CImageRecognizerOutput::END_JOINED));
    o.Flags1 &= static_cast<Corv::u8>(~0x03);
    o.Flags2 &= static_cast<Corv::u8>(~0x33);
  } else {
    o.BaselineRow = static_cast<Corv::i16>(image_.GetBaseLine());
    o.HeightBelowBaseline = static_cast<Corv::i16>(image_.GetHeightBelowBaseline());
    o.MetricWords[0] = static_cast<Corv::i16>(image_.GetUpperMetric());
    o.MetricWords[1] = static_cast<Corv::i16>(image_.GetLowerMetric());
    LineRect(image_, *line_, o.LineRect);
    const Corv::i32 cuts = CountInnerCuts();
    bool cell = false, cellNotJoined = false;
    if (s != nullptr && e != nullptr) {
      // Visits only the vertices strictly between the two ends. Reaching null means the end does
      // not follow the start in the graph.
      for (CGLDVertex* v = s->GetNext(); v != e; v = v->GetNext()) {
        if (v == nullptr) CORV_INTERNAL_ERROR(kSource, 344);
        const auto* w = static_cast<const CImageSplitter*>(v);
        if (!w->IsCellBoundary()) continue;
        cell = true;
        if (!w->IsJoinedCut()) cellNotJoined = true;
      }
    }
    // The low half holds the image and structural bits set above and must survive this assignment.
    o.Flags0 = static_cast<Corv::u8>((o.Flags0 & 0x0F) | (s != nullptr && s->IsJoinedCut() ? 0x10 : 0) |
                                     (e != nullptr && e->IsJoinedCut() ? 0x40 : 0));
    o.Flags1 = static_cast<Corv::u8>((cuts >= 1 ? 0x01 : 0) | (CountInnerGaps() >= 1 ? 0x04 : 0) |
                                     (cellNotJoined ? 0x10 : 0) | (cell ? 0x40 : 0));
    o.Flags2 = static_cast<Corv::u8>((o.Flags2 & 0x0C) | (cuts > 1 ? 0x01 : 0) |
                                     (image_.GetRect().top == 0 ? 0x40 : 0));
    const bool first = s != nullptr && s->GetGraph() != nullptr && s->GetGraph()->GetFirst() == s;
    o.Flags3 = static_cast<Corv::u8>((first ? 0x01 : 0) | (e != nullptr && e->IsFinal() ? 0x04 : 0));
    CleanUpBars();
  }

  for (int i = 0; i < result_.Count; ++i) {
    CRecVariant& v = result_[i];
    // The second level is reset on each call, while a first level already marked as set is kept.
    // An unknown grapheme ends with both at 0 whatever it had before.
    v.SetSecondHighlightLevel(4);
    if (!v.Has(CRecVariant::RVF_HighlightLevels)) {
      v.SetFirstHighlightLevel(4);
      v.Flags |= CRecVariant::RVF_HighlightLevels;
    }
    if (v.Code == GraphemeUnknown) {
      v.SetSecondHighlightLevel(0);
      v.SetFirstHighlightLevel(0);
    }
  }
}

// One bar reading ("||" or "|||") stays, the first; a letter of as many
// stems read well on a piece without inner cuts replaces it; letters of as
// many stems before it are marked, those after it removed.
void CImageRecognizer::CleanUpBars() {
  CRecResult& r = result_;
  // Marks left by an earlier call are cleared first, since the early returns below set none.
  for (int i = 0; i < r.Count; ++i) r[i].SetBarMark(0);
  const CGridSet& bars = SharedGraphemeSets().MultiBarGraphemes;
  int bar = -1;
  // The index steps back after a removal because the next alternative has moved into the freed
  // slot.
  for (int i = 0; i < r.Count; ++i) {
    if (!bars.Has(r[i].Code)) continue;
    if (bar < 0)
      bar = i;
    else
      RemoveVariant(r, i--);
  }
  if (bar < 0) return;
  const int family = StemFamily(r[bar].Code);
  const Corv::i32 q = r[bar].Quality;
  const bool clean = CountInnerCuts() == 0;
  for (int i = 0; i < r.Count; ++i) {
    if (i == bar || StemFamily(r[i].Code) != family) continue;
    // Without inner cuts, a letter of the same family at 50 or more makes the bar redundant: "||"
    // goes when a two-stem letter has 55.
    if (clean && r[i].Quality >= 50) {
      RemoveVariant(r, bar);
      return;
    }
    if (r[i].Quality > q) {
      // Alternatives run best first, so a better one behind the bar means that the list is out of
      // order.
      if (i > bar) CORV_INTERNAL_ERROR(kSource, 308);
      break;
    }
    if (i < bar) r[i].SetBarMark(1);
  }
  for (int i = bar + 1; i < r.Count; ++i)
    if (StemFamily(r[i].Code) == family) RemoveVariant(r, i--);
}

void CImageRecognizer::LineRect(const CImageWithMetrics& image, const CLine& line, Corv::i16 rect[4]) {
  const Corv::CRect& box = image.GetRect();
  Corv::i32 left = box.left, right = box.right;
  const Corv::rational slant = line.GetSlant();
  if (slant.num() != 0 && slant.den() != 0) {
    const CRLERun* run = image.GetImage().GetRows();
    left = 32767;
    right = -32768;
    for (Corv::i32 y = 0; y < image.ImageHeight(); ++y) {
      // The shift uses the row in the line, not in the image, so pieces at different heights are
      // straightened against the same origin. With slant 1/4, line row 8 moves 2 to the left.
      const double shifted = -static_cast<double>(slant.num()) * (box.top + y) / slant.den();
      const auto dx = static_cast<Corv::i32>(std::lround(shifted));
      // Each row of runs closes with an end marker. The step after this loop skips it, also for an
      // empty row, and keeps run and y together.
      for (; !IsEndOfRow(*run); ++run) {
        left = std::min(left, box.left + run->Start + dx);
        right = std::max(right, box.left + run->End + dx);
      }
      ++run;
    }
    // The limits are still crossed only if no row held a run, and then there is no rectangle to
    // give.
    if (left > right) CORV_INTERNAL_ERROR(kSource, 198);
  }
  // Straightening can push the piece past the line's left edge. The left side is held at 0 and the
  // width at 1 or more.
  left = std::max(left, 0);
  const Corv::i32 top = std::max(box.top, 0);
  right = std::max(right, left + 1);
  rect[0] = static_cast<Corv::i16>(left);
  rect[1] = static_cast<Corv::i16>(top);
  rect[2] = static_cast<Corv::i16>(right);
  rect[3] = static_cast<Corv::i16>(box.bottom);
}
