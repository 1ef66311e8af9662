#include "Scriptor/LineFrag/VectorImageSplitter.h"

#include "Scriptor/LineFrag/VectorBound.h"
#include "Scriptor/LineFrag/VectorImageRecognizer.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include "Shared/RecTools/ConfidenceTables.h"

#include "support/CharacterGraphFixtures.h"
#include "support/DigitGlyphFixtures.h"
#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/TempDir.h"
#include "support/VectorLineFixtures.h"

#include "corvel/Setup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Support::CTestFragment;

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

// The vertices of the tests: arcs to every later point, whole arcs only.
class CPointSplitter : public CVectorImageSplitter {
public:
  using CVectorImageSplitter::CVectorImageSplitter;
  void AddWholeArcs() override {
    for (Corv::i32 k = GetPointIndex() + 1; k <= GetLastPoint(); ++k) AddArcToPoint(k);
  }

protected:
  CVectorImageSplitter* CreateVertexAt(Corv::i32 point, const CGraphBound& bound) override {
    return new CPointSplitter(VectorLine(), point, bound, GetBaselineEstimate(), Fragment());
  }
};

class VectorImageSplitter : public ::testing::Test {
protected:
  void TearDown() override { Corv::ResetSettingsCache(); }

  // A vector line of the image; the fragment ends at its last point; the
  // graph starts with a vertex at point 0.
  void Build(const CRLEImage& image, Corv::i32 h, Corv::i32 baseline) {
    line = std::make_unique<Support::CFixedGapsLine>(image, Support::VectorLineDescription(h, baseline), h);
    ASSERT_TRUE(line->Prepare());
    fragment = std::make_unique<CTestFragment>(*line);
    CGraphBound end(*line);
    ASSERT_TRUE(CVectorBound(*line, line->GetDivision().GetPartCount()).Calculate(end, image.GetWidth()));
    fragment->SetEndCut(end);
    CGraphBound first(*line);
    ASSERT_TRUE(CVectorBound(*line, 0).Calculate(first, image.GetWidth()));
    start = new CPointSplitter(*line, 0, first, baseline, *fragment);
    graph.InsertBefore(start, nullptr);
  }
  CImageRecognizer* ArcTo(Corv::i32 point) {
    for (Corv::i32 i = 0; i < start->GetArcCount(); ++i)
      if (static_cast<CPointSplitter*>(start->GetArc(i)->To())->GetPointIndex() == point) return start->GetRecognizer(i);
    return nullptr;
  }

  Support::CGraphemeTablesScope tables;
  std::unique_ptr<Support::CFixedGapsLine> line;
  std::unique_ptr<CTestFragment> fragment;
  CGLD graph;
  CPointSplitter* start = nullptr;
};

TEST_F(VectorImageSplitter, ElevenArcsAtMostAndEqualPiecesOnce) {
  Support::DenseBitmap ink(40 + 14 * 24, 60);
  for (int i = 0; i < 14; ++i) Support::DrawStroke(ink, 30 + 24 * i, 15, 30 + 24 * i, 45, 2);
  Build(ink.ToImage(), 30, 45);
  ASSERT_GE(line->GetDivision().GetPartCount(), 12);
  fragment->contextOptions = 0x80; // no reading: the arcs stay empty
  start->InitializePosition();
  start->AddWholeArcs();
  EXPECT_LE(start->GetArcCount(), 11);
  EXPECT_GE(start->GetArcCount(), 1);
  for (Corv::i32 i = 0; i < start->GetArcCount(); ++i) EXPECT_FALSE(start->GetRecognizer(i)->HasResult());

  CImageRecognizer* first = start->AddSingleArcToPoint(1);
  ASSERT_NE(first, nullptr);
  bool merge = false;
  std::unique_ptr<CImageRecognizer> again(start->CreateArc(*first->End(), false, merge));
  ASSERT_NE(again, nullptr);
  again->Reject(); // not linked: compare by end, kind and image only
  EXPECT_NE(start->FindEqualArc(*first), nullptr);
  // No arc leftwards or to the vertex itself.
  EXPECT_EQ(first->End()->CreateArc(*start, true, merge), nullptr);
  EXPECT_EQ(start->CreateArc(*start, true, merge), nullptr);
  Support::ExpectInternalError([&] { start->AddArcToPoint(0); }, "LineFrag\\VectorImageSplitter", 157);
}

TEST_F(VectorImageSplitter, WidePiecesGetNoPatternReading) {
  const Support::CDigitLine digits = Support::DigitLine(3, "7171", 30, Support::EDigitLayout::FreeLine, 2);
  Build(digits.Image, digits.XHeight, digits.BaseLine);
  CImageRecognizer* arc = start->AddSingleArcToPoint(line->GetDivision().GetPartCount());
  ASSERT_NE(arc, nullptr);
  ASSERT_GT(arc->Image().ImageWidth(), 3 * digits.XHeight);
  arc->Recognize(false);
  EXPECT_FALSE(arc->HasResult());
}

TEST_F(VectorImageSplitter, ForcedErasureModeReadsABlotAsDirt) {
  Support::DenseBitmap ink(200, 60);
  for (int y = 14; y < 46; ++y)
    for (int x = 30; x < 160; ++x) ink.Set(x, y);
  Build(ink.ToImage(), 30, 45);
  CImageRecognizer* arc = start->AddSingleArcToPoint(line->GetDivision().GetPartCount());
  ASSERT_NE(arc, nullptr);
  ASSERT_TRUE(arc->Image().LooksLikeErasure());
  Corv::SetSetting("Scribal\\Struct", "ForceUseErasure", "1");
  arc->Recognize(false);
  ASSERT_EQ(arc->Result().GetCount(), 1);
  EXPECT_EQ(arc->GetBestGrapheme(), G("Dirt"));
  EXPECT_EQ(arc->GetConfidence(), 55);
  // The context option 0x80 leaves it unread.
  arc->Result().Count = 0;
  fragment->contextOptions = 0x80;
  arc->Recognize(false);
  EXPECT_FALSE(arc->HasResult());
}

TEST(VectorImageReading, TrainedDigitsAreReadFirst) {
  Support::CGraphemeTablesScope tables;
  InitConfidenceTables();
  Support::TempDir dir;
  Support::CHandprintedTestSet patterns(dir.Path(), 31, 12, 32);

  const Support::CDigitLine digits = Support::DigitLine(977, "7", 32, Support::EDigitLayout::FreeLine);
  Support::CFixedGapsLine line(digits.Image, Support::VectorLineDescription(digits.XHeight, digits.BaseLine),
                               digits.XHeight);
  ASSERT_TRUE(line.Prepare());
  CTestFragment fragment(line);
  fragment.Allowed().Clear();
  for (const char* d : {"0", "1", "4", "7"}) fragment.Allowed().Include(G(d));
  CGraphBound first(line), end(line);
  ASSERT_TRUE(CVectorBound(line, 0).Calculate(first, digits.Image.GetWidth()));
  const Corv::i32 last = line.GetDivision().GetPartCount();
  ASSERT_TRUE(CVectorBound(line, last).Calculate(end, digits.Image.GetWidth()));
  fragment.SetEndCut(end);
  CGLD graph;
  auto* start = new CPointSplitter(line, 0, first, digits.BaseLine, fragment);
  graph.InsertBefore(start, nullptr);
  CImageRecognizer* arc = start->AddSingleArcToPoint(last);
  ASSERT_NE(arc, nullptr);
  arc->Recognize(false);
  ASSERT_TRUE(arc->HasResult());
  EXPECT_EQ(arc->GetBestGrapheme(), G("7"));
  const CRecResult& r = arc->Result();
  EXPECT_LE(r.GetCount(), CRecResult::MaxVariants);
  for (int i = 0; i < r.GetCount(); ++i) {
    EXPECT_EQ(r[i].StructWeight, 0) << i;
    if (i > 0) {
      EXPECT_LE(r[i].Quality, r[i - 1].Quality) << i;
    }
  }
  // No structural confirmation without structural descriptions.
  arc->FillResult();
  EXPECT_EQ(arc->Output().Flags0 & CImageRecognizerOutput::STRUCTURAL, 0);
}

} // namespace
