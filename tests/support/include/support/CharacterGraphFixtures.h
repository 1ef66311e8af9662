// Character-level graphs for tests: a stroke line whose gaps give the cuts,
// a fragment over it, vertices standing in its gaps, and arcs whose readings
// the test sets, so that the splitter's judging, merging and composition can
// be driven without cutting and classifying pieces.
#pragma once

#include "Scriptor/LineFrag/ImageRecognizer.h"
#include "Scriptor/LineFrag/ImageSplitter.h"
#include "Scriptor/Scriptor/Line.h"

#include "Shared/RecTools/GapFinder.h"

#include "support/RleFixtures.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace Support {

// A line of vertical strokes, x-height h, its gaps built: gap i lies left
// of stroke i (gap 0 the left margin).
inline Corv::CPtr<CLine> GraphStrokeLine(const std::vector<int>& xs, int width, int h = 20) {
  DenseBitmap ink(width, 2 * h);
  for (int x : xs) DrawStroke(ink, x, h / 2.0, x, 1.5 * h, 1.5);
  CLineDescription d;
  d.XHeight = h;
  d.BaselineRow = 3 * h / 2;
  d.Flags = LINE_DESCRIPTION_MADE;
  Corv::CPtr<CLine> line(new CLine(ink.ToImage(), d, 0, 0));
  line->CreateDivision();
  return line;
}

class CTestFragment : public CSplitterFragment {
public:
  explicit CTestFragment(const CLine& line) : line_(&line), end_(line), right_(line) {
    const Corv::i32 last = line.GetGaps()->GetGapCount() - 1;
    end_.MoveTo(last);
    right_.MoveTo(last);
    allowed_.AddAllGraphemes();
  }
  const CLine& GetLine() const override { return *line_; }
  const CGraphBound& GetEndCut() const override { return end_; }
  const CGraphBound& GetRightBound() const override { return right_; }
  Corv::i32 GetWidthRatioNumerator() const override { return 6; }
  Corv::i32 GetWidthRatioDenominator() const override { return 1; }
  bool IsMemoryLimitExceeded() const override { return memoryExceeded; }
  void AddGeneratedArcs(Corv::i32 count) override { generated += count; }
  Corv::i32 GetLastConfidentEnd() const override { return -1; }
  Corv::i32 GetConfidenceSum() const override { return 0; }
  Corv::i32 GetConfidenceCount() const override { return 0; }
  Corv::i32 GetMergeValue() const override { return 0; }
  const CGridSet& AllowedGraphemes() const override { return allowed_; }
  const CGridSet& AccentMarkGraphemes() const override { return accentMarks; }
  const CGridSet& AccentBaseGraphemes() const override { return accentBases; }

  CGridSet& Allowed() { return allowed_; }
  void SetEndCut(const CGraphBound& cut) {
    end_ = cut;
    right_ = cut;
  }
  Corv::u32 GetContextOptions() const override { return contextOptions; }

  Corv::u32 contextOptions = 0;
  CGridSet accentMarks;
  CGridSet accentBases;
  bool memoryExceeded = false;
  Corv::i32 generated = 0;

private:
  const CLine* line_;
  CGraphBound end_;
  CGraphBound right_;
  CGridSet allowed_;
};

// An alternative of a test reading: grapheme name and quality.
struct CTestReading {
  const char* Name;
  Corv::i16 Quality;
  Corv::u16 Flags = 0;
};

inline void SetReadings(CRecResult& result, std::initializer_list<CTestReading> readings) {
  result.Count = 0;
  for (const CTestReading& r : readings)
    result.Variants[result.Count++] = CRecVariant(GraphemeCodeByName(r.Name), r.Quality, r.Flags);
}

class CTestSplitter;

// An arc whose reading is set by the test; its piece spans the columns
// between its two cuts and the rows given.
class CTestRecognizer : public CImageRecognizer {
public:
  CTestRecognizer(const CImageWithMetrics& image, const CLine& line, CTestSplitter& from, CTestSplitter& to)
      : CImageRecognizer(image, line, -1024), from_(&from), to_(&to) {}
  CTestRecognizer(const CTestRecognizer&) = default;

  CGLDArc* Clone() const override { return new CTestRecognizer(*this); }
  Corv::i32 CompareEndWith(const CImageSplitter& vertex) const override;
  Corv::i32 CountInnerCuts() const override { return innerCuts; }
  Corv::i32 CountInnerGaps() const override { return 0; }
  Corv::u32 GetStartPosition() const override { return 9; }
  Corv::u32 GetEndPosition() const override { return 9; }
  void CompareImageRect(const CImageRecognizer& other, bool& top, bool& bottom) const override {
    const Corv::CRect a = GetImageRect(), b = other.GetImageRect();
    const Corv::i32 t = std::max(std::max(a.Height(), b.Height()) / 3, 2);
    top = std::abs(a.top - b.top) > t;
    bottom = std::abs(a.bottom - b.bottom) > t;
  }
  bool IsBestGraphemeAllowed() const override { return true; }
  Corv::CRect GetImageRect() const override;
  void Recognize(bool) override {
    Result() = reading;
    ++recognized;
  }
  void OnRecognized() override {}
  void RecognizeSecondLevel() override { Recognize(true); }

  CRecResult reading;
  Corv::i32 innerCuts = 0;
  Corv::i32 recognized = 0;
  Corv::i32 top = 5;
  Corv::i32 bottom = 30;

private:
  CTestSplitter* from_;
  CTestSplitter* to_;
};

// A vertex in gap `gap` of the line. Its arcs come from the test's arc maker
// (none without one).
class CTestSplitter : public CImageSplitter {
public:
  using TArcMaker = std::function<CTestRecognizer*(CTestSplitter& from, CTestSplitter& to, bool whole, bool& merge)>;

  CTestSplitter(CTestFragment& fragment, Corv::i32 gap, bool joined = false)
      : CImageSplitter(BoundAt(fragment.GetLine(), gap), 30, fragment), gap_(gap), joined_(joined) {}

  CImageRecognizer* CreateArc(CImageSplitter& end, bool whole, bool& needsMerge) override {
    needsMerge = false;
    if (!maker) return nullptr;
    return maker(*this, static_cast<CTestSplitter&>(end), whole, needsMerge);
  }
  CImageRecognizer* CreateSingleArc() override { return nullptr; }
  Corv::i32 GetCutLeft() const override { return GetCut().Bound().Body().GetLeftLimit(); }
  Corv::i32 GetCutRight() const override { return GetCut().Bound().Body().GetRightLimit(); }
  bool IsJoinedCut() const override { return joined_; }
  Corv::i32 GetCutKind() const override { return joined_ ? 1 : 2; }
  void AddWholeArcs() override {
    for (CTestSplitter* end : wholeEnds) TryArc(*end);
  }
  void AddArcsByCuts() override { ++byCuts; }

  // A new arc from here to `to`, linked and read.
  CTestRecognizer& Link(CTestSplitter& to, std::initializer_list<CTestReading> readings) {
    auto* arc = new CTestRecognizer(CImageWithMetrics(), Line(), *this, to);
    SetReadings(arc->reading, readings);
    LinkArc(arc, &to);
    arc->Recognize(false);
    return *arc;
  }

  Corv::i32 Gap() const { return gap_; }
  TArcMaker maker;
  std::vector<CTestSplitter*> wholeEnds;
  Corv::i32 byCuts = 0;

private:
  Corv::i32 gap_;
  bool joined_;

  static CGraphBound BoundAt(const CLine& line, Corv::i32 gap) {
    CGraphBound b(line);
    b.MoveTo(gap);
    return b;
  }
};

inline Corv::i32 CTestRecognizer::CompareEndWith(const CImageSplitter& vertex) const {
  return to_->Compare(vertex);
}

inline Corv::CRect CTestRecognizer::GetImageRect() const {
  return Corv::CRect{from_->GetCutRight(), top, std::max(to_->GetCutLeft(), from_->GetCutRight() + 1), bottom};
}

// A graph of vertices in the gaps given, in order, owned by the graph.
class CTestGraph {
public:
  CTestGraph(CTestFragment& fragment, std::initializer_list<std::pair<Corv::i32, bool>> gaps) {
    for (const auto& [gap, joined] : gaps) {
      auto* v = new CTestSplitter(fragment, gap, joined);
      graph_.InsertBefore(v, nullptr);
      v->SetOrdinal(static_cast<Corv::i32>(vertices_.size()));
      vertices_.push_back(v);
    }
  }
  CTestSplitter& operator[](std::size_t i) { return *vertices_[i]; }
  CGLD& Graph() { return graph_; }

private:
  CGLD graph_;
  std::vector<CTestSplitter*> vertices_;
};

} // namespace Support
