// The image splitter: the vertex of the character-level graph.
//
//   constructor, InitializePosition - limits and windows of the arcs here
//   GenerateArcs, TryArc, LinkChain - arcs to later cuts, each read, trimmed
//                                     copies followed, weak pieces merged
//   EvaluateArc, IsArcRejected,
//   UpdatePathConfidence            - judging arcs against the path so far
//   AcceptIncomingArc               - the baseline estimate follows the best
//                                     reading into a vertex
//   Merge, AbsorbVertex, InsertVertex
//   CollectAlternatives, CollectSecondLevel, SecondLevelSearch, ComposeArc
//                                   - the second-level search: two pieces
//                                     read together by the composition table
//   AdjustCompeting                 - arcs a whole merge made, lowered
#include "Scriptor/LineFrag/ImageSplitter.h"

#include "Scriptor/LineFrag/CompositionTable.h"
#include "Scriptor/LineFrag/ImageRecognizer.h"
#include "Scriptor/Scriptor/Line.h"

#include "Shared/RecTools/GapFinder.h"

#include "corvel/Exception.h"
#include "corvel/Setup.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Grows the graph from one cut towards the later ones and decides which readings may carry a path.
// GenerateArcs sets the windows and has arcs made; TryArc and LinkChain link, read and prune them,
// merging the end vertex into this one where a piece cannot stand alone. EvaluateArc then measures
// an arc against pathConfidence_ and hands the baseline estimate on to its end vertex. In the
// second-level search CollectAlternatives must have filled interest_ at a middle vertex before
// CollectSecondLevel runs at an earlier one. The fragment's memory limit stops generation, merging
// and search alike.
constexpr const char* kSource = "LineFrag\\ABSTSPLI";

// When set, GenerateArcs leaves out AddArcsByCuts and only the whole arcs are tried.
constinit Corv::CCacheSetup<bool> ProhibitRecognizeByCuts("Scribal\\Control", "ProhibitRecognizeByCuts", false);
constinit Corv::CCacheSetup<bool> OneLineMeansOneSymbol("Scribal\\Control", "OneLineMeansOneSymbol", false);

const CRLEBoundBody& BodyOf(const CGraphBound& bound) { return bound.Bound().Body(); }

} // namespace

CImageSplitter::CImageSplitter(const CGraphBound& cut, Corv::i32 baselineEstimate, CSplitterFragment& fragment)
    : windows_{INT_MIN, INT_MAX, INT_MIN, INT_MAX}, cut_(cut), fragment_(&fragment),
      ratioNumerator_(fragment.GetWidthRatioNumerator()), ratioDenominator_(fragment.GetWidthRatioDenominator()),
      baselineEstimate_(baselineEstimate), lastConfidentEnd_(fragment.GetLastConfidentEnd()),
      mergedCut_(std::make_shared<const CGraphBound>(cut)) {
  const Corv::i32 count = fragment.GetConfidenceCount();
  // With no history the mean starts at 55, otherwise it is rounded to nearest: sum 125 over 2
  // readings gives 126 / 2 = 63.
  meanConfidence_ = count == 0 ? 55 : (fragment.GetConfidenceSum() + count / 2) / count;
  const Corv::i32 x = BodyOf(cut_).GetLeftLimit();
  // A negative lastConfidentEnd_ means that there is none yet. With an end at 100 and line height
  // 20, a cut up to x = 200 still continues the earlier text.
  continuity_ = lastConfidentEnd_ >= 0 && x <= lastConfidentEnd_ + 5 * LineHeightOf(fragment.GetLine()) ? 1 : 0;
  if (fragment.GetMergeValue() == 1) cutFlags_ |= CUT_GAP;
}

CImageSplitter::~CImageSplitter() = default;

Corv::i32 CImageSplitter::LineHeight() const { return LineHeightOf(Line()); }

CImageRecognizer* CImageSplitter::GetRecognizer(Corv::i32 i) const {
  return static_cast<CImageRecognizer*>(GetArc(i));
}

// The value is the horizontal extent of the cut plus what partial merges added, not a coordinate
// in the line.
Corv::i32 CImageSplitter::GetCutPosition() const {
  const CRLEBoundBody& body = BodyOf(cut_);
  return body.GetRightLimit() - body.GetLeftLimit() + mergedExtension_;
}

Corv::i32 CImageSplitter::GetLastCutLeft() const { return BodyOf(fragment_->GetEndCut()).GetLeftLimit(); }

// Bodies that the body comparison cannot order are ranked by their left limits, and equal limits
// give -1. The result is thus one of -1, 0 and 1, which InsertVertex depends on.
Corv::i32 CImageSplitter::Compare(const CImageSplitter& other) const {
  const CRLEBoundBody& a = BodyOf(cut_);
  const CRLEBoundBody& b = BodyOf(other.cut_);
  switch (a.Compare(b)) {
  case 0: return 0;
  case -1: return -1;
  case 1: return 1;
  default: return a.GetLeftLimit() <= b.GetLeftLimit() ? -1 : 1;
  }
}

void CImageSplitter::GenerateArcs() {
  const CRLEBoundBody& end = BodyOf(fragment_->GetEndCut());
  const int side = BodyOf(cut_).Compare(end);
  // A vertex on the end cut has nothing to its right, so it closes the path and gets no arcs.
  if (IsFinal() || side == 0) {
    MakeFinal();
    return;
  }
  if (side == 1) CORV_INTERNAL_ERROR(kSource, 743);
  InitializePosition();
  PrepareArcs();
  if (fragment_->IsMemoryLimitExceeded()) {
    // Once memory is short, the last vertex is made final and this one adds no arcs.
    if (GetGraph() != nullptr && GetGraph()->GetLast() != nullptr) GetGraph()->GetLast()->MakeFinal();
    return;
  }
  AddWholeArcs();
  if (!ProhibitRecognizeByCuts.Get()) AddArcsByCuts();
  fragment_->AddGeneratedArcs(GetArcCount());
}

// The lower limits, windows 0 and 2, only rise here and the upper ones, 1 and 3, only fall, so
// tighter limits already present survive. The width and right edge recorded first are what Merge
// later measures extensions from.
void CImageSplitter::InitializePosition() {
  ownWidth_ = GetCutPosition();
  cutRightX_ = static_cast<Corv::i16>(BodyOf(cut_).GetRightLimit());
  // Raising both lower limits to the last cut keeps arcs from ending before it, so the line is
  // taken as one piece.
  if (OneLineMeansOneSymbol.Get()) {
    const Corv::i32 last = GetLastCutLeft();
    windows_[0] = std::max(windows_[0], last);
    windows_[2] = std::max(windows_[2], last);
  }
  const CRLEBoundBody& right = BodyOf(fragment_->GetRightBound());
  windows_[0] = std::max(windows_[0], GetCutRight());
  windows_[2] = std::max(windows_[2], GetCutRight());
  windows_[1] = std::min(windows_[1], right.GetLeftLimit());
  windows_[3] = std::min(windows_[3], right.GetLeftLimit());
  // Raises this limit to one line height past the cut, but not past the right bound: cut 40,
  // height 20 and bound 50 give 50, not 60.
  windows_[2] = std::max(windows_[2], std::min(right.GetLeftLimit(), GetCutRight() + LineHeight()));
  windows_[2] = std::max(windows_[2], BodyOf(cut_).GetLeftLimit());
  windows_[3] = std::min(windows_[3], right.GetRightLimit());
}

// Tries the piece from this cut to end. If no arc can be made, the arcs of end are taken over
// instead, so that they start here. A created arc belongs to this method until LinkChain links it
// into the graph.
void CImageSplitter::TryArc(CImageSplitter& end) {
  if (IsFinal() || fragment_->IsMemoryLimitExceeded()) return;
  bool needsMerge = false;
  CImageRecognizer* arc = CreateArc(end, true, needsMerge);
  if (arc == nullptr) {
    AbsorbVertex(end, false);
    return;
  }
  if (needsMerge) AbsorbVertex(end, true);
  const bool followed = LinkChain(arc, end);
  // Judged after LinkChain, which does the reading. A joined cut on either side keeps a poor
  // reading from counting as weak.
  const bool weak = !IsJoinedCut() && !end.IsJoinedCut() && (!arc->HasResult() || arc->GetConfidence() < 10);
  // Taken before the delete below, which may free the arc.
  const bool origin = arc->HasSecondLevelOrigin();
  if (arc->From() == nullptr) delete arc;
  if (followed && needsMerge && weak) {
    AbsorbVertex(end, false);
    return;
  }
  if (origin) AbsorbVertex(end, followed);
}

// Follows the arc and its trimmed copies for at most five rounds. The caller keeps ownership of
// the first arc, while unlinked copies are freed here. The result is true once an arc was looked
// at, even if it was then dropped.
bool CImageSplitter::LinkChain(CImageRecognizer* arc, CImageSplitter& end) {
  CImageRecognizer* first = arc;
  bool entered = false;
  for (int round = 0; round < 5 && arc != nullptr; ++round) {
    entered = true;
    // The mark stops a chain that comes back to an arc already handled.
    if (arc->IsVisited()) break;
    arc->SetVisited();
    if (arc->HasImage()) {
      const CImageWithMetrics& image = arc->Image();
      const Corv::i64 high = std::max(image.ImageHeight(), image.SmallLetterHeight());
      // Compares width / height with the allowed ratio without dividing, in 64 bits so that the
      // products do not overflow. With a ratio of 3/1 and height 20, width 61 is dropped. This
      // comes before linking, so the arc stays out of the graph.
      if (static_cast<Corv::i64>(image.ImageWidth()) * ratioDenominator_ > ratioNumerator_ * high) break;
    }
    if (arc->From() == nullptr) {
      // Linking comes first because TouchesJoinedCut below looks at both end vertices.
      LinkArc(arc, &end);
      arc->Recognize(end.GetCutClass() > 0);
      const bool small = SharedGraphemeSets().SmallGraphemes.Has(arc->GetBestGrapheme());
      // A small grapheme read at 30 or more is kept in any case. Other arcs fall if they have a
      // second-level origin, or if they read as small beside a joined cut: such a reading at 25 is
      // rejected. The rejected arc stays linked and ComposeArc can revive it.
      if (!arc->IsConfidentSmall() && (arc->HasSecondLevelOrigin() || (arc->TouchesJoinedCut() && small))) {
        arc->Reject();
        break;
      }
      UpdateBestArcConfidence(*arc);
    } else if (arc->To() != &end) {
      CORV_INTERNAL_ERROR(kSource, 868);
    }
    // The copy is made from the current arc, so it must exist before that arc can be deleted.
    CImageRecognizer* next = arc->CreateTrimmedArc();
    if (arc != first && arc->From() == nullptr) delete arc;
    arc = next;
  }
  // A break, or the end of the fifth round, can leave a copy that was never linked. The first arc
  // is left to TryArc.
  if (arc != nullptr && arc != first && arc->From() == nullptr) delete arc;
  return entered;
}

bool CImageSplitter::EvaluateArc(CGLDArc& a) {
  auto& arc = static_cast<CImageRecognizer&>(a);
  arc.OnRecognized();
  // The vertex's best confidence counts this arc even when the next test rejects it.
  UpdateBestArcConfidence(arc);
  if (IsArcRejected(arc)) return false;
  arc.End()->AcceptIncomingArc(arc);
  return true;
}

// Only arcs into a cut of class 0 are held to the path: at path confidence 60 an arc of 40 stays
// and one of 39 goes.
bool CImageSplitter::IsArcRejected(const CImageRecognizer& arc) const {
  if (arc.IsRejected()) return true;
  if (arc.End()->GetCutClass() != 0) return false;
  return arc.GetConfidence() < pathConfidence_ - 20;
}

// An arc is worth no more than the best way onward from its end: 70 into a vertex whose best arc
// has 40 counts as 40. A final end sets no such limit. The end's own arcs must be read first for
// the limit to mean anything.
void CImageSplitter::UpdatePathConfidence(CGLDArc& a) {
  auto& arc = static_cast<CImageRecognizer&>(a);
  Corv::i32 c = arc.GetConfidence();
  if (!arc.End()->IsFinal()) c = std::min(c, arc.End()->bestArcConfidence_);
  pathConfidence_ = std::max(pathConfidence_, c);
}

void CImageSplitter::UpdateBestArcConfidence(CImageRecognizer& arc) {
  bestArcConfidence_ = std::max(bestArcConfidence_, arc.GetConfidence());
}

void CImageSplitter::AcceptIncomingArc(CImageRecognizer& arc) {
  const Corv::i32 c = arc.GetConfidence();
  // Only a strictly better arc replaces the state, so of equal arcs the first stays. Estimate,
  // direction and continuity then all derive from that one arc's start.
  if (c <= bestIncomingConfidence_) return;
  bestIncomingConfidence_ = c;
  bestIncomingArc_ = &arc;
  const CImageSplitter& start = *arc.Start();
  const Corv::i32 e = GetCutLeft();
  // A grapheme that may not move the baseline passes the start's estimate through unchanged. Its
  // end still counts as confident from 50 on.
  if (!arc.IsBestGraphemeAllowed()) {
    baselineEstimate_ = start.baselineEstimate_;
    lastConfidentEnd_ = c >= 50 ? e : start.lastConfidentEnd_;
    continuity_ = start.continuity_;
    direction_ = start.direction_;
    return;
  }
  Corv::i32 b = start.lastConfidentEnd_;
  // With no confident end so far, the distance is measured from the right side of the first gap,
  // or from 0 without gaps.
  if (b < 0) {
    const CGapFinder* gaps = Line().GetGaps();
    b = gaps != nullptr && gaps->GetGapCount() > 0 ? (*gaps)[0].Right : 0;
  }
  // The largest step allowed is a sixth of the distance, up to half the line height: distance 60
  // at height 16 gives min(10, 8) = 8.
  Corv::i32 s = std::min(std::abs(e - b) / 6, LineHeight() / 2);
  const Corv::i32 t = arc.HasImage() ? arc.Image().GetHeightBelowBaseline() : 0;
  // Limits the measured offset to that step on both sides: -12 with step 8 becomes -8, and 3 stays
  // 3.
  s = std::min(s, std::max(t, -s));
  direction_ = static_cast<Corv::i16>(s > 0 ? 1 : s < 0 ? -1 : 0);
  baselineEstimate_ = start.baselineEstimate_ + s;
  lastConfidentEnd_ = e;
  continuity_ = direction_ == start.direction_ ? 1 : 0;
  // Must follow the continuity test, which needs the direction of this step. A step of at most 1
  // then hands on the start's direction instead.
  if (std::abs(s) <= 1) direction_ = start.direction_;
}

void CImageSplitter::AbsorbVertex(CImageSplitter& vertex, bool whole) {
  // Brings the other vertex to the generated level first, so that its arcs exist when Merge takes
  // them over.
  RaiseLevel(vertex, LEVEL_GENERATED);
  Merge(vertex, whole);
}

// Takes over the arcs and best values of other. A whole merge marks the arcs it brings in; a
// partial one instead extends this cut's width and right edge as if both cuts were one. A final
// vertex is not merged whole.
void CImageSplitter::Merge(CImageSplitter& other, bool whole) {
  if (fragment_->IsMemoryLimitExceeded() || (whole && other.IsFinal())) return;
  const Corv::i32 before = GetArcCount();
  MergeArcs(other);
  if (whole) {
    // Only the arcs just added are handled. One that already bears the mark came through a whole
    // merge before and is rejected; the rest are marked for AdjustCompeting.
    for (Corv::i32 i = before; i < GetArcCount(); ++i) {
      CImageRecognizer* arc = GetRecognizer(i);
      if (arc->HasSecondLevelMark())
        arc->Reject();
      else
        arc->SetSecondLevelMark();
    }
  }
  if (BodyOf(*other.mergedCut_).Compare(BodyOf(*mergedCut_)) == 1) {
    mergedCut_ = other.mergedCut_;
    cutFlags_ = static_cast<Corv::u8>((cutFlags_ & 0x3F) | CUT_MERGED);
  }
  bestArcConfidence_ = std::max(bestArcConfidence_, other.bestArcConfidence_);
  pathConfidence_ = std::max(pathConfidence_, other.pathConfidence_);
  if (other.bestIncomingConfidence_ > bestIncomingConfidence_) {
    bestIncomingConfidence_ = other.bestIncomingConfidence_;
    bestIncomingArc_ = other.bestIncomingArc_;
  }
  if (!whole) {
    // Measures how far the other cut reaches beyond this one, so it must run before cutRightX_
    // moves below. Right edge 50 and another cut at 60 of width 5 give 15.
    mergedExtension_ = std::max(mergedExtension_, other.ownWidth_ + other.GetCutLeft() - cutRightX_);
    ownWidth_ = std::max(ownWidth_, other.ownWidth_);
    cutRightX_ = std::max(cutRightX_, other.cutRightX_);
  }
  if (!IsFinal()) {
    if (!whole) windows_[0] = std::max(windows_[0], other.windows_[0]);
    windows_[1] = std::max(windows_[1], other.windows_[1]);
    windows_[2] = std::max(windows_[2], other.windows_[2]);
    // The fourth limit is updated last because it may not exceed the second, which has just been
    // widened.
    windows_[3] = std::min(windows_[1], std::max(windows_[3], other.windows_[3]));
  } else {
    // A final vertex has no arcs to offer, so its first window shrinks to a single point.
    windows_[0] = windows_[1] = GetCutRight();
  }
}

// Takes ownership of vertex. If an equal cut exists the new one is deleted and the old one
// returned, so callers must go on with the result only.
CImageSplitter* CImageSplitter::InsertVertex(CImageSplitter* vertex) {
  CGLDVertex* v = GetNext();
  for (; v != nullptr; v = v->GetNext()) {
    const Corv::i32 c = static_cast<CImageSplitter*>(v)->Compare(*vertex);
    if (c == 0) {
      delete vertex;
      return static_cast<CImageSplitter*>(v);
    }
    if (c == 1) break;
  }
  // Goes in before the first vertex lying beyond it, where v is null if there is none. Prepare
  // runs only once the vertex has its place in the graph.
  GetGraph()->InsertBefore(vertex, v);
  vertex->Prepare();
  return vertex;
}

CImageRecognizer* CImageSplitter::AddArcTo(CImageRecognizer& first, CImageRecognizer& second) {
  // The two arcs must share the middle vertex. The new arc comes back unlinked and may be null, so
  // ComposeArc has to check, then link or delete it.
  if (second.Start() != first.End()) CORV_INTERNAL_ERROR(kSource, 1004);
  bool needsMerge = false;
  return CreateArc(*second.End(), false, needsMerge);
}

template <class F> void CImageSplitter::VisitCloseAlternatives(const CImageRecognizer& arc, F visit) const {
  static const TGraphemeCode blt = GraphemeCodeByName("blt");
  const bool tall = arc.HasImage() && arc.Image().ImageHeight() > LineHeight() / 2;
  const CRecResult& r = arc.Result();
  // Stops at the first alternative more than 15 below the best, which needs the list sorted: with
  // best 60 those down to 45 are visited. The "blt" reading is passed over if the image is taller
  // than half a line.
  for (int i = 0; i < r.Count && r[i].Quality >= arc.GetConfidence() - 15; ++i) {
    if (r[i].Code == blt && tall) continue;
    visit(i, r[i]);
  }
}

void CImageSplitter::CollectAlternatives() {
  // Rebuilt from empty on each call. The entries hold an arc and an index into its result, not a
  // copy of the reading.
  interest_.RemoveAll();
  const CCompositionTable& table = GetCompositionTable();
  for (Corv::i32 a = 0; a < GetArcCount(); ++a) {
    CImageRecognizer* arc = GetRecognizer(a);
    if (arc->IsRejected() || arc->IsTrimmed()) continue;
    VisitCloseAlternatives(*arc, [&](int i, const CRecVariant& v) {
      if (table.IsSecond(v.Code)) interest_.Add(CAlternativeOfInterest{arc, i});
    });
  }
}

void CImageSplitter::CollectSecondLevel() {
  const CCompositionTable& table = GetCompositionTable();
  TArcList produced;
  // The count is fixed beforehand so that arcs composed in this loop do not become first parts
  // themselves.
  const Corv::i32 count = GetArcCount();
  for (Corv::i32 a = 0; a < count; ++a) {
    CImageRecognizer* arc = GetRecognizer(a);
    if (arc->IsRejected() || arc->IsTrimmed() || arc->End()->interest_.IsEmpty()) continue;
    // Compositions found here append alternatives to arcs, so the
    // candidates are taken first.
    Corv::CFastArray<CRecVariant, 13> candidates;
    VisitCloseAlternatives(*arc, [&](int, const CRecVariant& v) {
      // Readings that are compositions already are left out here; longer chains are built by the
      // recursion in SecondLevelSearch.
      if ((v.Flags & CRecVariant::RVF_Composed) == 0 && table.IsFirst(v.Code)) candidates.Add(v);
    });
    for (const CRecVariant& v : candidates) arc->End()->SecondLevelSearch(*arc, v.Code, v.Quality, 1, produced);
  }
  // Compositions add arcs to this vertex and change confidences, so its order has to be restored.
  if (!produced.IsEmpty()) SortArcs();
}

// Runs at the middle vertex, joining arc on its left with each noted alternative on its right.
// Depth 1 joins two pieces, depth 2 adds a third, and deeper calls return at once.
void CImageSplitter::SecondLevelSearch(CImageRecognizer& arc, TGraphemeCode g, Corv::i32 c, Corv::i32 depth,
                                       TArcList& out) {
  if (fragment_->IsMemoryLimitExceeded() || depth > 2) return;
  const CCompositionTable& table = GetCompositionTable();
  Corv::i32 rowCount = 0;
  const CCompositionRow* rows = table.RowsOf(g, rowCount);
  const Corv::u32 wide = ownWidth_ > 2 * LineHeight() / 3 ? 0x200u : 0u;
  const CGridSet& allowed = fragment_->AllowedGraphemes();
  // The list may grow while compositions are made deeper on.
  const Corv::CFastArray<CAlternativeOfInterest, 8> interest = interest_;
  for (const CAlternativeOfInterest& item : interest) {
    CImageRecognizer& b = *item.Arc;
    const CRecVariant& second = b.Result()[item.Index];
    bool top = false, bottom = false;
    arc.CompareImageRect(b, top, bottom);
    const Corv::u32 observed = wide | (top ? 2u : 0u) | (bottom ? 4u : 0u) |
                               ((second.Flags & CRecVariant::RVF_Composed) != 0 ? 0x400u : 0u);
    const TGraphemeCode g2 = second.Code;
    const Corv::i32 c2 = second.Quality;
    for (Corv::i32 k = 0; k < rowCount; ++k) {
      const CCompositionRow& row = rows[k];
      // Each observed bit must be permitted by the row, while permitted bits that were not
      // observed do no harm: 0x202 fits a row with 0x206 but not one with 0x204.
      if (row.Second != g2 || (row.Bits & observed) != observed || !allowed.Has(row.Joined)) continue;
      const Corv::i32 bonus = IsJoinedCut() ? row.BonusJoined : row.BonusSeparate;
      // Confidences add up around 55: 60 and 50 with bonus 0 give 55, and the result does not fall
      // below 0.
      const Corv::i32 joinedConfidence = std::max(0, c + c2 + bonus - 55);
      CImageRecognizer* joined = arc.Start()->ComposeArc(*b.End(), row.Joined, joinedConfidence, arc, b, *this);
      if (joined == nullptr) continue;
      out.Add(joined);
      // The joined grapheme may itself be a first part, so the search goes on at the far end of b
      // with the confidence computed here.
      if (table.IsFirst(row.Joined) && !b.End()->interest_.IsEmpty())
        b.End()->SecondLevelSearch(*joined, row.Joined, joinedConfidence, depth + 1, out);
    }
  }
}

CImageRecognizer* CImageSplitter::ComposeArc(CImageSplitter& end, TGraphemeCode t, Corv::i32 c,
                                             CImageRecognizer& a, CImageRecognizer& b,
                                             const CImageSplitter& middle) {
  CImageRecognizer* arc = nullptr;
  const Corv::CRect ra = a.GetImageRect(), rb = b.GetImageRect();
  // An arc to the same end covering the same columns is reused, so one piece collects its readings
  // in one place. Only left and right are compared.
  for (Corv::i32 i = 0; i < GetArcCount() && arc == nullptr; ++i) {
    CImageRecognizer* x = GetRecognizer(i);
    if (x->End() != &end) continue;
    const Corv::CRect r = x->GetImageRect();
    if (r.left == std::min(ra.left, rb.left) && r.right == std::max(ra.right, rb.right)) arc = x;
  }
  if (arc != nullptr) {
    arc->Revive();
  } else {
    CImageRecognizer* fresh = AddArcTo(a, b);
    if (fresh == nullptr) return nullptr;
    // Checked before linking, so that the graph does not receive a second copy of an arc it
    // already has.
    if (CImageRecognizer* equal = FindEqualArc(*fresh)) {
      delete fresh;
      arc = equal;
      arc->Revive();
    } else {
      arc = fresh;
      LinkArc(arc, &end);
      arc->RecognizeSecondLevel();
    }
  }

  const Corv::i32 w = arc->GetRelativeWidthFactor();
  // Pulls the confidence of a wide piece towards 55: with w = 512, 35 becomes 55 - 5631 / 512 =
  // 45. A factor of 256 would change nothing.
  if (w >= 257) c = 55 - ((55 - c) * 256 + w - 1) / w;
  CRecVariant composed(t, 0, CRecVariant::RVF_Composed);
  const Corv::i32 best = arc->GetConfidence();
  const TGraphemeCode bestGrapheme = arc->GetBestGrapheme();
  Corv::i32 d = c - best;
  // A tie goes to the reading already there, and the composed one is placed one below it.
  if (d == 0) {
    d = -1;
    --c;
  }
  static const TGraphemeCode bars[4] = {0, 0, GraphemeCodeByName("||"), GraphemeCodeByName("|||")};
  const int family = StemFamily(bestGrapheme);
  const bool barOfBest = family != 0 && t == bars[family];
  // A composed reading may not overtake a different grapheme read at 30 or more. The old readings
  // rise by the lead, up to 45 at most, and the new one goes just below: best 35 against 50
  // becomes 45 and 44. This does not hold for the bar of the best letter's family, nor at a middle
  // cut of nonzero class unless the best has a double shape.
  if (arc->HasResult() && best >= 30 && d >= 0 && t != bestGrapheme && !barOfBest &&
      !(middle.GetCutClass() != 0 && !SharedGraphemeSets().DoubleShapeGraphemes.Has(bestGrapheme))) {
    arc->AddToConfidences(std::max(0, std::min(d, 45 - best)));
    c = arc->GetConfidence() - 1;
  }
  composed.Quality = static_cast<Corv::i16>(c);
  arc->Result().AddVariant(composed);
  if (IsArcRejected(*arc)) arc->Reject();
  return arc;
}

// Shifts each marked arc by the best confidence among the arcs ending at the same cut, itself
// included: a best of 40 gives -18, and 58 gives 0. Below 20 nothing changes. Arcs adjusted
// earlier in the loop are compared with their new values.
void CImageSplitter::AdjustCompeting() {
  for (Corv::i32 i = 0; i < GetArcCount(); ++i) {
    CImageRecognizer* arc = GetRecognizer(i);
    if (!arc->HasSecondLevelMark()) continue;
    Corv::i32 m = arc->GetConfidence();
    for (Corv::i32 k = 0; k < GetArcCount(); ++k) {
      CImageRecognizer* other = GetRecognizer(k);
      if (other != arc && arc->CompareEndWith(*other->End()) == 0) m = std::max(m, other->GetConfidence());
    }
    if (m >= 20) arc->AddToConfidences(m - 58);
  }
}
