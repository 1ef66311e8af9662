// The divided text line.
//
//   constructor        vectorise, RemoveSpeckles, freeze
//   Prepare            BuildDivision, gap list, stroke width, CalculateRowWeights,
//                      AnalyzeGaps, then UpdateCutClasses, baseline, BuildWords,
//                      MergeEdgeWords (or MakeSingleWord for IsDegenerateLine)
//   word tests         IsNoiseWords, IsIsolatedSmallGroup, IsDot, IsConnector
//   CalculateBounds    a word's image between the bounds at its cuts
//   gap analysis       ClassifyGaps, CalculateAverageGap, FindCutForGap
#include "Scriptor/Scriptor/VectorLine.h"

#include "Scriptor/Scriptor/VectorLineDivisionBuilder.h"

#include "Scriptor/LineFrag/GRAPHBND.h"
#include "Scriptor/LineFrag/VectorBound.h"

#include "Scriptor/Context/Context.h"
#include "Shared/RecTools/RoundingHelpers.h"
#include "Shared/RecTools/Vectorizer.h"

#include <algorithm>
#include <cstdlib>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "Scriptor/VectorLine";

i32 CeilDiv(i32 a, i32 b) { return (a - 1 + b) / b; }

const CGridSet& DotAndComma() {
  static const CGridSet set(". ,");
  return set;
}

const CContext* g_fieldContext = nullptr;

} // namespace

// Each scope restores the pointer it found, so scopes can nest but must end in reverse order. A
// line reads the pointer in its constructor, so the scope has to be open at that moment.
CLineFieldContextScope::CLineFieldContextScope(const CContext* context) : previous_(g_fieldContext) {
  g_fieldContext = context;
}

CLineFieldContextScope::~CLineFieldContextScope() { g_fieldContext = previous_; }

const CContext* CLineFieldContextScope::Current() { return g_fieldContext; }

CVectorLine::CVectorLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags,
                         i32 mirrored, const Corv::rational& slant)
    : CLine(image, description, flags, mirrored), image_(new CVectorImage),
      context_(CLineFieldContextScope::Current()) {
  SetSlant(slant);
  CVectorizer vectorizer(Image(), H(), image_.get(), false);
  vectorizer.Vectorize();
  // Chains are deleted before EndEdit closes the image for editing.
  RemoveSpeckles();
  if (image_->IsEditable()) image_->EndEdit();
  // The width is in 1/1024 of a pixel; later tests scale it back with shifts by 10.
  pen_ = vectorizer.GetPenWidth();
}

CVectorLine::~CVectorLine() = default;

// A speckle is shorter than 4 and joined to nothing at either end. Speckles are only collected at
// first, because deletion depends on their share: the line needs at least 51 chains and more than
// a third of them speckles, so 21 of 60.
void CVectorLine::RemoveSpeckles() {
  Corv::CFastArray<CChain*, 100> speckles;
  const i32 count = image_->GetChainCount();
  for (i32 i = 0; i < count; ++i) {
    CChain* c = image_->GetChain(i);
    const bool isolated = c->StartVertex && c->StartVertex->Degree() == 1 && c->EndVertex &&
                          c->EndVertex->Degree() == 1;
    if (isolated && c->CalculateTotalLength() < 4) speckles.Add(c);
  }
  if (count < 51 || speckles.GetSize() <= count / 3) return;
  for (CChain* c : speckles) c->MarkDeleted();
  image_->PurgeDeleted();
  image_->CalculateBoundingBox();
  image_->Sort();
}

bool CVectorLine::Allows(bool (*test)(const CGridSet& allowed)) const {
  if (!context_) return test(CGridSet());
  return test(context_->AllowedGraphemes(GetAlphabet()));
}

void CVectorLine::BuildDivision() {
  const bool noPunctuation = Allows([](const CGridSet& allowed) {
    return (allowed & SharedGraphemeSets().PunctuationGraphemes).IsEmpty();
  });
  const CRLEImage transposed = Image().Transpose();
  CVectorLineDivisionBuilder(*image_, transposed, division_, H(), pen_, noPunctuation).Build();
}

// The order matters: row weights use the baseline row as it is before AdjustBaseline,
// UpdateCutClasses turns gap kinds into cut classes, and BuildWords splits at those classes. The
// result is false when AnalyzeGaps fails, or for a monospace line with fewer than two gaps; other
// lines with so few gaps succeed without words.
bool CVectorLine::Prepare() {
  BuildDivision();
  CreateDivision();
  if (GetGaps()->GetGapCount() < 2) {
    if (words_.GetSize() != 0) CORV_INTERNAL_ERROR(kSource, 307);
    return (LineFlags() & LINE_MONOSPACE) == 0;
  }
  EstimateStrokeWidth();
  CalculateRowWeights();
  if (!AnalyzeGaps()) return false;
  if (!IsDegenerateLine()) {
    UpdateCutClasses();
    AdjustBaseline();
    BuildWords();
    MergeEdgeWords();
    return true;
  }
  if (words_.GetSize() != 0) CORV_INTERNAL_ERROR(kSource, 326);
  MakeSingleWord();
  return true;
}

// Gives an ink pixel in each row the weight 1000 / unit, rounded up. A pen_ of 3072, which is 3
// pixels, makes q 9: middle rows weigh 112, far rows 38, and rows near the baseline 200 if a dot
// or comma is allowed, since their unit is then 5.
void CVectorLine::CalculateRowWeights() {
  const i64 penSquare = (static_cast<i64>(pen_) * pen_) >> 10;
  // The floor of 1 keeps CeilDiv from dividing by zero for a very thin pen.
  const i32 q = std::max<i32>(1, static_cast<i32>((penSquare + 512) >> 10));
  const i32 middle = q, far = 3 * q;
  const bool dots = Allows([](const CGridSet& allowed) { return !(allowed & DotAndComma()).IsEmpty(); });
  const i32 nearUnit = dots ? (q + 1) / 2 : q;
  const i32 rows = Image().GetHeight();
  const i32 b = GetBaselineRow(), h = H();
  rowWeights_.SetSize(rows);
  // With the baseline at row 100 and H() 40, rows 0 to 39 are far, 40 to 89 middle, 90 to 109
  // near, and the rest far again. Clamping makes a band outside the image empty.
  const i32 farEnd = std::min(rows, std::max(0, b - (3 * h) / 2));
  const i32 middleEnd = std::min(rows, std::max(0, b - h / 4));
  const i32 nearEnd = std::min(rows, b + h / 4);
  for (i32 r = 0; r < rows; ++r) {
    i32 unit = far;
    if (r >= farEnd && r < middleEnd) unit = middle;
    else if (r >= std::max(farEnd, middleEnd) && r < nearEnd) unit = nearUnit;
    rowWeights_[r] = CeilDiv(1000, unit);
  }
  largestAreaUnit_ = std::max({nearUnit, middle, far});
}

i32 CVectorLine::GetInkWeight(const i32* rowCounts, i32 top, i32 rowCount, i32 referenceRow) const {
  const i32 rows = rowWeights_.GetSize();
  if (rows == 0) return 0;
  i32 sum = 0;
  for (i32 i = 0; i < rowCount; ++i) {
    // Aligns referenceRow with the baseline and lets rows beyond the image use the nearest edge
    // weight. With baseline 100, reference 30 and top 10, the first count takes row 80.
    const i32 row = std::clamp(GetBaselineRow() + top - referenceRow + i, 0, rows - 1);
    sum += rowCounts[i] * rowWeights_[row];
  }
  return sum;
}

// A word covering every part gets the whole line image and origin 0, 0, with only the right bound
// calculated. Any other word gets a bound at the cut on each side and the image extracted between
// them.
CRLEImage CVectorLine::CalculateBounds(i32 index, CImagePoint& origin, CGraphBound& right) const {
  const CLineWord& w = words_[index];
  const i32 width = Image().GetWidth();
  const i32 parts = division_.GetPartCount();
  if (w.FirstPart == 0 && w.EndPart == parts) {
    origin = CImagePoint(0, 0);
    right = CGraphBound(*this);
    if (!CVectorBound(*this, parts).Calculate(right, width)) CORV_INTERNAL_ERROR(kSource, 601);
    return Image();
  }
  CGraphBound left(*this);
  if (!CVectorBound(*this, w.FirstPart).Calculate(left, width)) CORV_INTERNAL_ERROR(kSource, 608);
  if (w.EndPart < w.FirstPart) CORV_INTERNAL_ERROR("LineFrag/VectorBound.h", 44);
  right = left;
  if (!CVectorBound(*this, w.EndPart).Calculate(right, width)) CORV_INTERNAL_ERROR(kSource, 613);
  return left.Bound().ExtractImage(right.Bound(), origin, false, 0x7FFFFFFF);
}

CImageRect CVectorLine::GetPartsRect(i32 first, i32 end) const {
  CImageRect r = EMPTY_RECT;
  for (i32 k = first; k < end; ++k) r.Union(division_.GetPart(k).Rect);
  return r;
}

bool CVectorLine::IsDegenerateLine() const {
  const CImageRect& box = image_->Rect();
  if (box.bottom - box.top < 5) return true;
  if (Image().GetHeight() < 10) return true;
  const i32 h = H();
  if (h < RoundRational(Description().Resolution) / 20) return true;
  // Parts up to s count as small. One larger part means the line is not degenerate; if all are
  // small, it is degenerate once the box is 2 * s tall. With pen_ 3072 and H() 40, s is max(9, 8)
  // = 9, so 18 rows are enough.
  const i32 s = std::max((3 * pen_ + 512) >> 10, h / 5);
  for (i32 k = 0; k < division_.GetPartCount(); ++k)
    if (division_.GetPart(k).Size > s) return false;
  return box.bottom - box.top >= 2 * s;
}

void CVectorLine::UpdateCutClasses() {
  const i32 parts = division_.GetPartCount();
  if (parts == 0) return;
  const CGapFinder& gaps = *GetGaps();
  const i32 count = gaps.GetGapCount();
  // k is carried from one gap to the next, which relies on the gaps running from left to right as
  // the right limits do.
  i32 k = 1;
  for (i32 g = 1; g <= count - 2; ++g) {
    const CGapRecord& gap = gaps[g];
    i32 c = 0;
    switch (gap.Kind) {
      case 0: c = CUT_WORD_GAP; break;
      case 1: c = CUT_CHARACTER_GAP; break;
      case 2: c = CUT_OTHER_COMPONENT; break;
      default: CORV_INTERNAL_ERROR(kSource, 389);
    }
    while (k <= parts && !(division_.GetCut(k).RightLimit >= gap.Right && division_.GetCut(k).Class > 1)) ++k;
    // Visits the cuts whose white space spans the gap. Classes 0 and 1 stay, because the parts
    // there are joined, and max lets a gap raise a class but not lower it.
    for (i32 j = k; j <= parts && division_.GetCut(j).LeftLimit < gap.Left; ++j) {
      CVectorCutPoint& cut = division_.GetCut(j);
      if (cut.Class > 1) cut.Class = std::max(cut.Class, c);
    }
  }
  division_.GetCut(0).Class = CUT_WORD_GAP;
  division_.GetCut(parts).Class = CUT_WORD_GAP;
}

void CVectorLine::BuildWords() {
  const i32 parts = division_.GetPartCount();
  i32 start = 0;
  for (i32 k = 1; k <= parts; ++k) {
    if (k != parts && division_.GetCut(k).Class != CUT_WORD_GAP) continue;
    CLineWord w{};
    w.Left = division_.GetCut(start).RightLimit;
    w.Right = division_.GetCut(k).LeftLimit;
    i32 chunkStart = start;
    // A chunk ends at a cut of class above 1 or at the end of the word, so joined parts are
    // measured as one width.
    for (i32 j = start + 1; j <= k; ++j) {
      if (j != k && division_.GetCut(j).Class <= 1) continue;
      w.WidestChunk = std::max(w.WidestChunk, division_.GetCut(j).LeftLimit - division_.GetCut(chunkStart).RightLimit);
      chunkStart = j;
    }
    w.FirstPart = start;
    w.EndPart = k;
    words_.Add(w);
    start = k;
  }
}

// Uses the boxes of the first and last part, so it can differ from Right - Left, which comes from
// limits over all parts on each side.
i32 CVectorLine::WordWidth(const CLineWord& w) const {
  return division_.GetPart(w.EndPart - 1).Rect.right - division_.GetPart(w.FirstPart).Rect.left;
}

// Strips noise from the right end, then from the left. An end word at least H() from its neighbour
// is tested alone; words joined by smaller gaps are tested as one group. With H() 40, g is 100, so
// a lone end word is isolated when its gap is over 100 and its width under 100.
void CVectorLine::MergeEdgeWords() {
  const i32 h = H(), g = (5 * h) / 2;
  auto gapBetween = [&](i32 a, i32 b) { return words_[b].Left - words_[a].Right; };
  auto width = [&](i32 k) { return words_[k].Right - words_[k].Left; };
  while (words_.GetSize() >= 2) {
    const i32 last = words_.GetSize() - 1;
    const i32 gapBefore = gapBetween(last - 1, last);
    bool isolated = gapBefore > g && width(last) < g;
    if (gapBefore >= h && IsNoiseWords(last, last, isolated)) {
      words_.RemoveAt(last);
      continue;
    }
    i32 k = last;
    while (k > 0 && gapBetween(k - 1, k) < h && width(k - 1) < g) --k;
    if (k == last) break;
    isolated = k == 0 || gapBetween(k - 1, k) > g;
    if (!IsNoiseWords(k, last, isolated)) break;
    // With k at 0 this removes every word, which also ends the loops.
    words_.RemoveAt(k, last - k + 1);
  }
  while (words_.GetSize() >= 2) {
    const i32 gapAfter = gapBetween(0, 1);
    bool isolated = gapAfter > g && width(0) < g;
    if (gapAfter >= h && IsNoiseWords(0, 0, isolated)) {
      words_.RemoveAt(0);
      continue;
    }
    const i32 last = words_.GetSize() - 1;
    i32 k = 0;
    while (k < last && gapBetween(k, k + 1) < h && width(k + 1) < g) ++k;
    if (k < 1) break;
    isolated = k == last || gapBetween(k, k + 1) > g;
    if (!IsNoiseWords(0, k, isolated)) break;
    words_.RemoveAt(0, k + 1);
  }
  if (Description().SpaceMode == 1 || Description().SpaceMode == 2) MergeAllWords();
}

void CVectorLine::MergeAllWords() {
  if (words_.GetSize() == 0) return;
  CLineWord merged = words_[0];
  const CLineWord& last = words_[words_.GetSize() - 1];
  merged.Right = last.Right;
  merged.EndPart = last.EndPart;
  merged.Flags = static_cast<Corv::u8>(words_[0].Flags & ~0x03);
  for (i32 k = 1; k < words_.GetSize(); ++k) {
    const CLineWord& w = words_[k];
    merged.WidestChunk = std::max(merged.WidestChunk, w.WidestChunk);
    // The top two flag bits survive only if every further word has one of them and the first
    // word's tags. Bits 0x30 become 0x10 if all words have one of them, else 0: 0x70 merged with
    // 0x60 gives 0x50.
    const bool sameTags = w.Tags[0] == words_[0].Tags[0] && w.Tags[1] == words_[0].Tags[1];
    if (!(w.Flags >= 64 && sameTags)) merged.Flags &= 0x3F;
    const bool both = (merged.Flags & 0x30) != 0 && (w.Flags & 0x30) != 0;
    merged.Flags = static_cast<Corv::u8>((merged.Flags & ~0x30) | (both ? 0x10 : 0));
  }
  words_.RemoveAll();
  words_.Add(merged);
}

void CVectorLine::MakeSingleWord() {
  CLineWord w{};
  w.Left = division_.GetCut(0).RightLimit;
  w.Right = division_.GetCut(division_.GetPartCount()).LeftLimit;
  w.SecondFlags = 0x01;
  w.FirstPart = 0;
  w.EndPart = division_.GetPartCount();
  words_.Add(w);
}

bool CVectorLine::IsNoiseWords(i32 a, i32 b, bool isolated) const {
  const CLineWord& first = words_[a];
  const CLineWord& lastWord = words_[b];
  if (IsIsolatedSmallGroup(first.FirstPart, lastWord.EndPart)) return true;
  i32 widest = 0, total = 0;
  for (i32 k = a; k <= b; ++k) widest = std::max(widest, WordWidth(words_[k]));
  for (const CLineWord& w : words_) total += WordWidth(w);
  const i32 h = H(), base = GetBaselineRow();
  i32 start = first.FirstPart;
  for (i32 k = start + 1; k <= lastWord.EndPart; ++k) {
    if (k != lastWord.EndPart && division_.GetCut(k).Class <= 1) continue;
    const CImageRect r = GetPartsRect(start, k);
    // Keeps what may be the main text: if one word of the range has 80 of a total width of 100 and
    // H() is 40, a chunk 11 rows tall is enough to reject noise.
    if (widest >= total * 75 / 100 && r.Height() > h / 4) return false;
    if (r.Width() > h / 2 || r.Height() > h / 2) return false;
    // Words that are not isolated also fail when a chunk reaches into the band from the baseline
    // to H() above it, unless it is a dot or a connector.
    if (!isolated && r.top <= base && r.bottom >= base - h && !IsDot(start, k) && !IsConnector(start, k))
      return false;
    start = k;
  }
  return true;
}

bool CVectorLine::IsIsolatedSmallGroup(i32 f, i32 e) const {
  const i32 s = (3 * pen_ + 512) >> 10;
  for (i32 k = f; k < e; ++k) {
    const i32 size = division_.GetPart(k).Size;
    // An undefined size would otherwise pass as small in the next test.
    if (size == -1) CORV_INTERNAL_ERROR(kSource, 461);
    if (size > s) return false;
  }
  const i32 m = GetMaxCharacterWidth();
  // Looks past small parts to the nearest larger one, here on the left and below on the right.
  // Each must be at least m away; a side without one sets no condition.
  for (i32 k = f - 1; k >= 0; --k) {
    if (division_.GetPart(k).Size <= s) continue;
    if (division_.GetCut(f).RightLimit - division_.GetCut(k + 1).LeftLimit < m) return false;
    break;
  }
  for (i32 k = e; k < division_.GetPartCount(); ++k)
    if (division_.GetPart(k).Size > s) return division_.GetCut(k).RightLimit - division_.GetCut(e).LeftLimit >= m;
  return true;
}

// The parts must stand free at both outer cuts. Either a short total length or a small box is then
// enough: with pen_ 2048, both box sides must be under 3 pixels.
bool CVectorLine::IsDot(i32 a, i32 b) const {
  if (a >= b) CORV_INTERNAL_ERROR(kSource, 636);
  if (division_.GetCut(a).Class < 2 || division_.GetCut(b).Class < 2) return false;
  i32 length = 0;
  CImageRect box = EMPTY_RECT;
  for (i32 c = division_.GetFirstChain(a); c < division_.GetFirstChain(b); ++c) {
    length += division_.GetChain(c)->CalculateTotalLength();
    box.Union(division_.GetChain(c)->Box);
  }
  if (length <= H() / 6) return true;
  return std::max(box.Width(), box.Height()) < 1.5 * pen_ / 1024.0;
}

// Accepts a row of single, nearly straight chains that join end to end without branches and run on
// into other chains at both ends.
bool CVectorLine::IsConnector(i32 a, i32 b) const {
  if (a >= b) CORV_INTERNAL_ERROR(kSource, 701);
  const i32 h = H();
  for (i32 k : {a, b}) {
    const CVectorCutPoint& cut = division_.GetCut(k);
    if (cut.Class > 1 || cut.LeftLimit - cut.RightLimit > h / 4) return false;
  }
  const CChainVertex* previousRight = nullptr;
  for (i32 k = a; k < b; ++k) {
    const CVectorImagePart& part = division_.GetPart(k);
    if (part.ChainCount != 1) return false;
    const CChain* c = division_.GetChain(part.FirstChain);
    if (!c->StartVertex || !c->EndVertex || c->StartVertex == c->EndVertex) return false;
    CImagePoint from = c->Points[0], to = c->LastPoint();
    const CChainVertex* left = c->StartVertex;
    const CChainVertex* right = c->EndVertex;
    i32 direction = VectorDirection(to.x - from.x, to.y - from.y);
    // Turns the chain to run from left to right, so 150 degrees becomes -30. The vertices are
    // swapped along with the points because the joint tests below compare this chain's left vertex
    // with the previous right one.
    if (std::abs(direction) > 90) {
      std::swap(from, to);
      std::swap(left, right);
      direction += direction > 0 ? -180 : 180;
    }
    if (direction > 0) return false;
    const i32 chord = VectorLength(to.x - from.x, to.y - from.y);
    // A chord of 30 allows a chain length of up to 40.
    if (c->CalculateTotalLength() - chord > chord / 3) return false;
    if (k == a && left->Degree() < 2) return false;
    if (k > a && (left != previousRight || left->Degree() != 2)) return false;
    previousRight = right;
  }
  if (previousRight->Degree() < 2) return false;
  const CImageRect r = GetPartsRect(a, b);
  return r.top < GetBaselineRow() && r.bottom > GetBaselineRow() - h;
}

i32 CVectorLine::FindCutForGap(i32 gapIndex) const {
  const CGapRecord& gap = (*GetGaps())[gapIndex];
  for (i32 k = 0; k <= division_.GetPartCount(); ++k) {
    const CVectorCutPoint& cut = division_.GetCut(k);
    if (cut.Class >= 2 && cut.RightLimit >= gap.Right && cut.LeftLimit <= gap.Left) return k;
  }
  return -1;
}

void CVectorLine::ClassifyGaps(i32 spaceLimit, i32 minimum, i32 threshold) {
  CGapFinder& gaps = *GetGaps();
  const i32 count = gaps.GetGapCount();
  auto markEvaluated = [](CGapRecord& g) { g.Flags = (g.Flags | 0x05u) & ~0x0Au; };
  for (i32 i = 1; i <= count - 2; ++i) {
    CGapRecord& g = gaps[i];
    const i32 width = g.Right - g.Left;
    const i32 k = FindCutForGap(i);
    // The measured width can exceed the column width where strokes are offset in height. With
    // limits 20, 4 and 5 in parameter order, width 25 gives kind 0, width 2 measured as 6 gives
    // kind 1, and width 2 measured as 3 gives kind 2.
    const i32 measured = k == -1 ? width : division_.MeasureGapWidth(k);
    if (width > spaceLimit) g.Kind = 0;
    else if (measured >= threshold && width > 0) g.Kind = 1;
    else if (width < minimum) g.Kind = 2;
    else g.Kind = 1;
    markEvaluated(g);
  }
  // The outermost gaps are always kind 0, whatever their width.
  for (i32 i : {0, count - 1}) {
    if (i < 0) continue;
    gaps[i].Kind = 0;
    markEvaluated(gaps[i]);
  }
}

// Averages the distance from one gap to the next, not the gap widths. Gaps narrower than h / 8 are
// passed over, except that the last gap can always close a stretch. With H() 40, only stretches of
// 14 to 119 count.
i32 CVectorLine::CalculateAverageGap() const {
  const CGapFinder& gaps = *GetGaps();
  const i32 count = gaps.GetGapCount();
  const i32 h = H();
  auto real = [&](i32 i) { return gaps[i].Right - gaps[i].Left >= h / 8; };
  i32 i = 1;
  while (i <= count - 3 && !real(i)) ++i;
  i32 n = 0, sum = 0;
  if (i <= count - 3) {
    while (i < count - 2) {
      i32 j = i + 1;
      while (j < count - 1 && !real(j)) ++j;
      const i32 d = gaps[j].Left - gaps[i].Right;
      if (h / 3 < d && d < 3 * h) {
        ++n;
        sum += d;
      }
      i = j;
    }
  }
  // The average is used only if more stretches were found than half the inner gaps, rounded up: 10
  // gaps have 8 inner ones, so 5 are needed. Since t is at least 0, n is positive in the division,
  // which rounds to nearest: 103 over 5 gives 21.
  const i32 t = std::max(0, ((count - 2) + 1) / 2);
  if (n > t) return sum < 1 ? (sum - n / 2) / n : (sum + n / 2) / n;
  return h;
}
