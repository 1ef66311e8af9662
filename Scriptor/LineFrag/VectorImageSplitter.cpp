// The vector image splitter.
//
//   CreateArc            - the piece to a later point: strokes, image, the
//                          merge request of a light piece between clean cuts
//   SkipsPoint           - connectors are skipped; dots only after a small
//                          reading close by, else read as small marks
//   AddArcToPoint, AddSingleArcToPoint, MakeEndVertex
//   EvaluateArc          - arcs ending outside the first window must be
//                          confident; ends at joined cuts inside the second
//   AbsorbVertex         - flat pieces from a joined cut are rejected
#include "Scriptor/LineFrag/VectorImageSplitter.h"

#include "Scriptor/LineFrag/VectorBound.h"
#include "Scriptor/LineFrag/VectorImageRecognizer.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include "corvel/Exception.h"

namespace {

constexpr const char* kSource = "LineFrag\\VectorImageSplitter";
// Checked before an arc is tried, so a vertex holding 10 arcs may gain one more and one holding 11
// gains none.
constexpr Corv::i32 kMostArcs = 11;

} // namespace

// The line is kept by pointer, not copied, so it must outlive the vertex.
CVectorImageSplitter::CVectorImageSplitter(const CVectorLine& line, Corv::i32 point, const CGraphBound& cut,
                                           Corv::i32 baselineEstimate, CSplitterFragment& fragment)
    : CImageSplitter(cut, baselineEstimate, fragment), line_(&line), point_(point) {
  cut.Bound().Body().GetEndPoints(endPoints_[0], endPoints_[1]);
  if (point < 0) CORV_INTERNAL_ERROR("LineFrag/VectorBound.h", 44);
}

// Cuts enclose the parts, so the part count is also the index of the last cut: 3 parts lie between
// points 0 to 3.
Corv::i32 CVectorImageSplitter::GetLastPoint() const { return line_->GetDivision().GetPartCount(); }

Corv::i32 CVectorImageSplitter::GetCutLeft() const { return line_->GetDivision().GetCut(point_).LeftLimit; }
Corv::i32 CVectorImageSplitter::GetCutRight() const { return line_->GetDivision().GetCut(point_).RightLimit; }
Corv::i32 CVectorImageSplitter::GetCutKind() const { return line_->GetDivision().GetCut(point_).Class; }

Corv::i32 CVectorImageSplitter::GetLastCutLeft() const { return line_->GetDivision().GetCut(GetLastPoint()).LeftLimit; }

// Order follows the index in the division, not pixel positions, so both vertices must belong to
// the same line. A result of 1 means this vertex lies after the other, which CreateArc demands of
// its end.
Corv::i32 CVectorImageSplitter::Compare(const CImageSplitter& other) const {
  const Corv::i32 k = static_cast<const CVectorImageSplitter&>(other).point_;
  return point_ == k ? 0 : point_ < k ? -1 : 1;
}

// The arc passed in is itself skipped, so an arc already linked here can be checked for a twin.
// Ends are compared by pointer, which relies on one vertex object per point.
CImageRecognizer* CVectorImageSplitter::FindEqualArc(const CImageRecognizer& arc) const {
  for (Corv::i32 i = 0; i < GetArcCount(); ++i) {
    CImageRecognizer* x = GetRecognizer(i);
    if (x == &arc || x->End() != arc.End() || x->GetExtra() != arc.GetExtra() ||
        x->GetTrimmedBits() != arc.GetTrimmedBits() || x->HasImage() != arc.HasImage())
      continue;
    // With no images to compare, equal end, extra and trimmed bits are enough.
    if (!x->HasImage()) return x;
    if (x->Image().GetRect() == arc.Image().GetRect() && x->Image().GetImage() == arc.Image().GetImage()) return x;
  }
  return nullptr;
}

bool CVectorImageSplitter::ContainsArc(const CGLDArc& arc) const {
  return FindEqualArc(static_cast<const CImageRecognizer&>(arc)) != nullptr;
}

void CVectorImageSplitter::UpdateBestArcConfidence(CImageRecognizer& arc) {
  CImageSplitter::UpdateBestArcConfidence(arc);
  // The extra check needs a joined cut at either end; pieces between two clean cuts keep the base
  // result.
  if (!IsJoinedCut() && !arc.End()->IsJoinedCut()) return;
  if (SharedGraphemeSets().LowPunctuationGraphemes.Has(arc.GetBestGrapheme()) && !arc.IsConfidentSmall()) arc.Reject();
}

bool CVectorImageSplitter::EvaluateArc(CGLDArc& a) {
  auto& arc = static_cast<CImageRecognizer&>(a);
  CImageSplitter& end = *arc.End();
  const Corv::i32 e = end.GetCutLeft();
  const Corv::i32* w = GetWindows();
  // With a first window of 100 to 200, a clean end at 210 passes at confidence 30 but not at 29,
  // and a joined end there fails whatever its reading.
  if ((e < w[0] || e > w[1]) && (end.IsJoinedCut() || !arc.HasResult() || arc.GetConfidence() < 30)) return false;
  // Joined ends must lie in both windows: with a second window of 120 to 180, a joined end at 190
  // passes the test above and fails here.
  if (end.IsJoinedCut() && (e < w[2] || e > w[3])) return false;
  arc.OnRecognized();
  UpdateBestArcConfidence(arc);
  if (!IsArcRejected(arc)) end.AcceptIncomingArc(arc);
  return true;
}

void CVectorImageSplitter::AbsorbVertex(CImageSplitter& vertex, bool whole) {
  CImageSplitter::AbsorbVertex(vertex, whole);
  if (!IsJoinedCut()) return;
  const Corv::i32 h = LineHeight();
  for (Corv::i32 i = 0; i < GetArcCount(); ++i) {
    auto& arc = static_cast<CVectorImageRecognizer&>(*GetRecognizer(i));
    if (arc.IsRejected() || arc.CompareEndWith(*this) != 1) continue;
    const CImageRect& r = arc.GetStrokesRect();
    // The quarter is an integer division: at line height 50 the limit is 12, so strokes 11 rows
    // high are rejected and 12 stay. This runs after the base call, so it sees the arcs the vertex
    // holds once the other is absorbed.
    if (r.IsEmpty() || r.bottom - r.top < h / 4) arc.Reject();
  }
}

bool CVectorImageSplitter::SkipsPoint(const CVectorImageSplitter& end, bool& flag) const {
  // Cleared first so that every return leaves it defined; it is set only together with a false
  // result.
  flag = false;
  if (line_->IsConnector(point_, end.point_)) return true;
  if (!line_->IsDot(point_, end.point_)) return false;
  const CImageRecognizer* best = GetBestIncomingArc();
  // The distance runs from the left of the previous reading to the right limit of the end cut. At
  // line height 40 and left 100, a limit of 119 skips the dot and 120 keeps it.
  if (best != nullptr && best->HasResult() && SharedGraphemeSets().SmallGraphemes.Has(best->GetBestGrapheme()) &&
      end.GetCutRight() - best->GetImageRect().left < LineHeight() / 2)
    return true;
  flag = true;
  return false;
}

// The arc comes back unlinked, and the caller has to link it. With whole false, neither the
// skipping nor the merge request applies.
CImageRecognizer* CVectorImageSplitter::CreateArc(CImageSplitter& endVertex, bool whole, bool& needsMerge) {
  needsMerge = false;
  if (endVertex.Compare(*this) != 1) return nullptr;
  auto& end = static_cast<CVectorImageSplitter&>(endVertex);
  bool flagged = false;
  if (whole && SkipsPoint(end, flagged)) return nullptr;

  Corv::CPtr<CVectorImage> strokes = CVectorBound(*line_, point_).ExtractVectorImage(CVectorBound(*line_, end.point_));
  if (!strokes) return nullptr;
  // Only one stroke image may be editable at a time: the piece keeps a frozen one.
  strokes->EndEdit();
  const CImageRect& box = strokes->Rect();
  // An empty box gives an inverted range, 0x7FFFFFFF down to -1, which contains no row.
  const Corv::i32 top = box.IsEmpty() ? 0x7FFFFFFF : box.top;
  const Corv::i32 bottom = box.IsEmpty() ? -1 : box.bottom;
  CBoundPiece piece = GetCut().ExtractImage(end.GetCut(), false, whole, top, bottom);
  if (piece.Image.GetImage().IsNull() || !piece.Image.GetImage().HasBlack()) return nullptr;

  // Only light pieces are weighed: with a largest area unit of 30, a total of 60 goes on and 61
  // does not. Dot pieces are left out, since they are to be read as small marks by themselves.
  if (whole && !IsJoinedCut() && !end.IsJoinedCut() && !flagged && piece.Total > 0 &&
      piece.Total <= 2 * line_->GetLargestAreaUnit()) {
    const Corv::i32 weight = line_->GetInkWeight(piece.RowCounts.data(), piece.CountsTop,
                                                 static_cast<Corv::i32>(piece.RowCounts.size()), line_->GetBaselineRow());
    needsMerge = weight <= 2000;
  }
  auto* arc = new CVectorImageRecognizer(piece.Image, *line_, strokes, end.point_);
  // The reading alphabet admits small graphemes only below a second-level origin, so without this
  // the dot could not be read as one.
  if (flagged) arc->SetSecondLevelOrigin();
  return arc;
}

// The arc has no image or strokes, and its end point is this vertex's own point.
CImageRecognizer* CVectorImageSplitter::CreateSingleArc() {
  return new CVectorImageRecognizer(CImageWithMetrics(), *line_, nullptr, point_);
}

CVectorImageSplitter* CVectorImageSplitter::MakeEndVertex(Corv::i32 point) {
  CGraphBound bound(*line_);
  if (!CVectorBound(*line_, point).Calculate(bound, line_->Image().GetWidth())) return nullptr;
  CVectorImageSplitter* vertex = CreateVertexAt(point, bound);
  if (vertex == nullptr) return nullptr;
  // Callers must go on with the returned vertex, not the one just built, as the graph may already
  // have a vertex at this point.
  return static_cast<CVectorImageSplitter*>(InsertVertex(vertex));
}

void CVectorImageSplitter::AddArcToPoint(Corv::i32 point) {
  if (point <= point_ || point > GetLastPoint()) CORV_INTERNAL_ERROR(kSource, 157);
  // Tested before the end vertex is made, so a full vertex adds nothing to the graph. The range
  // check comes earlier still and raises even when the vertex is full.
  if (GetArcCount() >= kMostArcs || Fragment().IsMemoryLimitExceeded()) return;
  CVectorImageSplitter* end = MakeEndVertex(point);
  if (end != nullptr) TryArc(*end);
}

CImageRecognizer* CVectorImageSplitter::AddSingleArcToPoint(Corv::i32 point) {
  if (point <= point_ || point > GetLastPoint()) CORV_INTERNAL_ERROR(kSource, 182);
  CVectorImageSplitter* end = MakeEndVertex(point);
  if (end == nullptr) return nullptr;
  bool needsMerge = false;
  // Passing false for whole cuts the piece even where it is a connector or dot. The arc limit is
  // not tested on this path, and the end vertex stays in the graph even if no arc results.
  CImageRecognizer* arc = CreateArc(*end, false, needsMerge);
  if (arc != nullptr) LinkArc(arc, end);
  return arc;
}
