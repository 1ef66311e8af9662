/*
 * Exercises how a vertex over a vectorised line makes arcs to later points and how the recogniser
 * on an arc reads its piece. The first fixture builds a line, its fragment and a graph holding one
 * start vertex; the tests then ask that vertex for arcs and check their number, equality,
 * alphabets or reading. The second fixture adds generated digit patterns and reads a synthetic "7"
 * from end to end. Both depend on settings and on members built in the order line, fragment,
 * graph, because later ones refer to earlier ones.
 */
#include "Scriptor/LineFrag/VectorImageSplitter.h"

#include "Scriptor/FragmRec/TextSession.h"
#include "Scriptor/LineFrag/VectorBound.h"
#include "Scriptor/LineFrag/VectorImageRecognizer.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/HandprintedGeometryInfo.h"
#include "Shared/RecTools/StructRecognitionStackManager.h"
#include "Shared/RecTools/SUBSTIT.h"

#include "support/CharacterGraphFixtures.h"
#include "support/DigitGlyphFixtures.h"
#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/TempDir.h"
#include "support/VectorLineFixtures.h"

#include "corvel/Setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Support::CTestFragment;

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

// The vertices of the tests: arcs to every later point, whole arcs only.
class CPointSplitter : public CVectorImageSplitter {
public:
  using CVectorImageSplitter::CVectorImageSplitter;
  // Starts one past the vertex's own point, since AddArcToPoint raises an internal error for that
  // point. The loop itself sets no limit on the number of arcs.
  void AddWholeArcs() override {
    for (Corv::i32 k = GetPointIndex() + 1; k <= GetLastPoint(); ++k) AddArcToPoint(k);
  }

protected:
  // Vertices at arc ends must be of this class too: the static_cast in ArcTo relies on it.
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
    // A line of n parts has cut points 0 to n, so the part count is the number of the last point,
    // not one past it.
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
  // Members are destroyed in reverse order, so the graph goes before the fragment and the line
  // that its vertices were built on. Keep this order.
  std::unique_ptr<Support::CFixedGapsLine> line;
  std::unique_ptr<CTestFragment> fragment;
  CGLD graph;
  CPointSplitter* start = nullptr;
};

TEST_F(VectorImageSplitter, ElevenArcsAtMostAndEqualPiecesOnce) {
  Support::DenseBitmap ink(40 + 14 * 24, 60);
  for (int i = 0; i < 14; ++i) Support::DrawStroke(ink, 30 + 24 * i, 15, 30 + 24 * i, 45, 2);
  Build(ink.ToImage(), 30, 45);
  // Twelve parts give at least twelve later points to ask for, so the limit of 11 arcs is really
  // reached by the requests.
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
  // CreateArc hands back an arc that is not yet part of the vertex, so the test owns it and must
  // free it.
  std::unique_ptr<CImageRecognizer> again(start->CreateArc(*first->End(), false, merge));
  ASSERT_NE(again, nullptr);
  again->Reject(); // not linked: compare by end, kind and image only
  EXPECT_NE(start->FindEqualArc(*first), nullptr);
  // No arc leftwards or to the vertex itself.
  EXPECT_EQ(first->End()->CreateArc(*start, true, merge), nullptr);
  EXPECT_EQ(start->CreateArc(*start, true, merge), nullptr);
  // AddArcToPoint treats the vertex's own point as an internal error, whereas CreateArc above
  // answers null. The source name and number 157 are part of the expectation.
  Support::ExpectInternalError([&] { start->AddArcToPoint(0); }, "LineFrag\\VectorImageSplitter", 157);
}

TEST_F(VectorImageSplitter, WidePiecesGetNoPatternReading) {
  InitConfidenceTables();
  Support::TempDir dir;
  // The patterns are built although no reading is expected; without them an empty result would not
  // show that the width caused it.
  Support::CHandprintedTestSet patterns(dir.Path(), 31, 4, 32);
  const Support::CDigitLine digits = Support::DigitLine(3, "7171", 30, Support::EDigitLayout::FreeLine, 2);
  Build(digits.Image, digits.XHeight, digits.BaseLine);
  CImageRecognizer* arc = start->AddSingleArcToPoint(line->GetDivision().GetPartCount());
  ASSERT_NE(arc, nullptr);
  // Guards the premise: with an x-height of 30 the piece holding all four digits must be wider
  // than 90 columns.
  ASSERT_GT(arc->Image().ImageWidth(), 3 * digits.XHeight);
  arc->Recognize(false);
  EXPECT_FALSE(arc->HasResult());
}

TEST_F(VectorImageSplitter, PiecesAreReadAgainstTheFragmentsAccentSets) {
  Support::DenseBitmap ink(120, 60);
  Support::DrawStroke(ink, 40, 15, 40, 45, 2);
  Build(ink.ToImage(), 30, 45);
  fragment->accentMarks.Include(G("'"));
  fragment->accentBases.Include(G("e"));
  // The capital is included so that the second-level check below has a grapheme that leaves the
  // allowed set but stays among the accent bases.
  fragment->accentBases.Include(G("E"));
  // ReadingAlphabet is reached through the vector recogniser, so the null check that follows
  // covers both a missing arc and one of another type.
  auto* arc = dynamic_cast<CVectorImageRecognizer*>(start->AddSingleArcToPoint(line->GetDivision().GetPartCount()));
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->ReadingAlphabet().AccentMarks == fragment->accentMarks);
  EXPECT_TRUE(arc->ReadingAlphabet().AccentBases == fragment->accentBases);
  EXPECT_TRUE(arc->ReadingAlphabet().Allowed == fragment->Allowed());
  // Below a second-level origin only the allowed set narrows.
  arc->SetSecondLevelOrigin();
  EXPECT_FALSE(arc->ReadingAlphabet().Allowed.Has(G("E")));
  EXPECT_TRUE(arc->ReadingAlphabet().AccentBases == fragment->accentBases);
}

TEST_F(VectorImageSplitter, ForcedErasureModeReadsABlotAsDirt) {
  Support::DenseBitmap ink(200, 60);
  // A solid block of 130 by 32 pixels, columns 30 to 159 and rows 14 to 45.
  for (int y = 14; y < 46; ++y)
    for (int x = 30; x < 160; ++x) ink.Set(x, y);
  Build(ink.ToImage(), 30, 45);
  CImageRecognizer* arc = start->AddSingleArcToPoint(line->GetDivision().GetPartCount());
  ASSERT_NE(arc, nullptr);
  // The forced mode is tested on a piece that already looks like an erasure; if the blot's shape
  // changes, this fails before the reading is judged.
  ASSERT_TRUE(arc->Image().LooksLikeErasure());
  Corv::SetSetting("Scribal\\Struct", "ForceUseErasure", "1");
  arc->Recognize(false);
  ASSERT_EQ(arc->Result().GetCount(), 1);
  EXPECT_EQ(arc->GetBestGrapheme(), G("Dirt"));
  EXPECT_EQ(arc->GetConfidence(), 55);
  // The context option 0x80 leaves it unread.
  arc->Result().Count = 0;
  // The count was set to zero just before, so the Dirt variant of the first reading cannot be
  // mistaken for a result of the second.
  fragment->contextOptions = 0x80;
  arc->Recognize(false);
  EXPECT_FALSE(arc->HasResult());
}

class VectorImageReading : public ::testing::Test {
protected:
  // The tables are shared by the whole suite, and TearDownTestSuite releases the geometry map and
  // the substitution tables in the reverse order of their setup.
  static void SetUpTestSuite() {
    InitConfidenceTables();
    RegisterSubstitutionTables();
    BuildHandprintedGeometryMap();
  }
  static void TearDownTestSuite() {
    FreeHandprintedGeometryMap();
    UnregisterSubstitutionTables();
  }
  // Sets the three switches explicitly so that a test starts from known values; tests that need
  // others override them before calling ReadSeven.
  void SetUp() override {
    Corv::SetSetting("Scribal\\Struct", "ForceUseErasure", "0");
    Corv::SetSetting("Scribal\\Struct", "UseStruct", "1");
    Corv::SetSetting("Scribal\\Struct", "UseIdeal", "1");
  }
  void TearDown() override { Corv::ResetSettingsCache(); }

  // An arc over the whole line of one "7" drawn with another seed than the
  // set's samples, read at first level.
  CImageRecognizer& ReadSeven() {
    digits = Support::DigitLine(977, "7", 32, Support::EDigitLayout::FreeLine);
    line = std::make_unique<Support::CFixedGapsLine>(
        digits.Image, Support::VectorLineDescription(digits.XHeight, digits.BaseLine), digits.XHeight);
    // EXPECT is used because the ASSERT macros return without a value, which does not compile in a
    // function that returns a reference.
    EXPECT_TRUE(line->Prepare());
    fragment = std::make_unique<CTestFragment>(*line);
    fragment->Allowed().Clear();
    // Narrows the alphabet to four digits, so the reading has to choose the 7 among these
    // competitors.
    for (const char* d : {"0", "1", "4", "7"}) fragment->Allowed().Include(G(d));
    CGraphBound first(*line), end(*line);
    EXPECT_TRUE(CVectorBound(*line, 0).Calculate(first, digits.Image.GetWidth()));
    const Corv::i32 last = line->GetDivision().GetPartCount();
    EXPECT_TRUE(CVectorBound(*line, last).Calculate(end, digits.Image.GetWidth()));
    fragment->SetEndCut(end);
    // A new call replaces the graph, so a reference returned by an earlier call must not be used
    // afterwards.
    graph = std::make_unique<CGLD>();
    auto* start = new CPointSplitter(*line, 0, first, digits.BaseLine, *fragment);
    graph->InsertBefore(start, nullptr);
    CImageRecognizer* arc = start->AddSingleArcToPoint(last);
    EXPECT_NE(arc, nullptr);
    arc->Recognize(false);
    return *arc;
  }

  Support::CGraphemeTablesScope tables;
  // Must be declared before the pattern set, whose initialiser takes its path.
  Support::TempDir dir;
  Support::CHandprintedTestSet patterns{dir.Path(), 31, 12, 32};
  Support::CDigitLine digits;
  std::unique_ptr<Support::CFixedGapsLine> line;
  std::unique_ptr<CTestFragment> fragment;
  std::unique_ptr<CGLD> graph;
};

TEST_F(VectorImageReading, TrainedDigitsAreReadFirst) {
  CImageRecognizer& arc = ReadSeven();
  ASSERT_TRUE(arc.HasResult());
  EXPECT_EQ(arc.GetBestGrapheme(), G("7"));
  const CRecResult& r = arc.Result();
  EXPECT_LE(r.GetCount(), CRecResult::MaxVariants);
  // Alternatives must come in falling quality, ties allowed, and carry no structural weight or
  // result. The first has no predecessor to be compared with.
  for (int i = 0; i < r.GetCount(); ++i) {
    EXPECT_EQ(r[i].StructWeight, 0) << i;
    EXPECT_EQ(r[i].StructResult, nullptr) << i;
    if (i > 0) {
      EXPECT_LE(r[i].Quality, r[i - 1].Quality) << i;
    }
  }
  // The piece was read inside the structural stack manager, reset after it.
  EXPECT_FALSE(StructRecognitionStackManager().IsInUse());
  EXPECT_EQ(StructRecognitionStackManager().BytesInUse(), 0u);
  // No structural confirmation without structural descriptions.
  arc.FillResult();
  EXPECT_EQ(arc.Output().Flags0 & CImageRecognizerOutput::STRUCTURAL, 0);
}

TEST_F(VectorImageReading, CheckedAlternativesKeepFourFifthsOfTheirPatternQuality) {
  // Without the structural check the pattern stage's qualities stay; the
  // best is not taken as certain without the check.
  Corv::SetSetting("Scribal\\Struct", "UseIdeal", "0");
  Corv::SetSetting("Scribal\\Struct", "UseStruct", "0");
  // Copied by value, because the second ReadSeven call replaces the graph that holds this result.
  const CRecVariant unchecked = ReadSeven().Result()[0];
  // UseStruct is the one setting given a new value between the two readings, and both draw the
  // same seeded digit, so their qualities can be compared.
  Corv::SetSetting("Scribal\\Struct", "UseStruct", "1");
  Corv::ResetSettingsCache();
  const CRecVariant checked = ReadSeven().Result()[0];
  ASSERT_EQ(unchecked.Code, G("7"));
  ASSERT_EQ(checked.Code, G("7"));
  // For example, 200 becomes 160, and 201 gives 160.8, rounded to 161. Four fifths of a whole
  // number never ends in exactly one half, so ties do not arise.
  EXPECT_EQ(checked.Quality, std::lround(0.8 * unchecked.Quality));
  EXPECT_TRUE(checked.Has(CRecVariant::RVF_Struct));
  EXPECT_EQ(checked.StructPattern, CRecVariant::StructCutOff);
}

TEST_F(VectorImageReading, TheParametersEntryCanAskForErasures) {
  class CErasureSession : public CTextRecognitionSession {
  public:
    // Both bits are passed together, so the test shows that the pair raises both options, not
    // which bit raises which.
    Corv::u32 EntryFlags() const override { return 0x80000 | 0x80; }
  } session;
  SetTextSession(&session);
  const Corv::u32 options = CStructRecognitionOptions::Read();
  // The session is a local object installed by pointer, so it is removed before it goes out of
  // scope. The last check then shows that the options came from it, as SetUp turned the erasure
  // setting off.
  SetTextSession(nullptr);
  EXPECT_NE(options & CStructRecognitionOptions::ForceUseErasure, 0u);
  EXPECT_NE(options & CStructRecognitionOptions::ForceEnableFastMode, 0u);
  EXPECT_EQ(CStructRecognitionOptions::Read() &
                (CStructRecognitionOptions::ForceUseErasure | CStructRecognitionOptions::ForceEnableFastMode),
            0u);
}

} // namespace
