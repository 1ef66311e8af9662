/*
 * Runs whole pages through the recognizer by way of a host session and checks what the host sees:
 * block states, written lines, progress reports and the effect of a stop. The recognizer is
 * registered before each test and unregistered after it, since the session's Recognize call
 * depends on that. A second fixture skips the page run and calls CreateLineObject directly on
 * small text pictures, to check margin cutting, baseline correction, flags and the kind of line
 * produced.
 */
#include "Scriptor/Scriptor/PageRecognizer.h"

#include "Scriptor/Scriptor/HandprintedLine.h"

#include "support/InternalErrorCheck.h"
#include "support/PageFixtures.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

namespace {

using Support::LineAt;

class PageRecognizerTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterPageRecognizer(); }
  void TearDown() override { UnregisterPageRecognizer(); }

  // A page whose every line has ink in its x-height band.
  Support::CPageImage InkedPage(const std::vector<Corv::i32>& lineTops, Corv::i32 xHeight = 20) {
    Support::CPageImage image(200, 1500);
    for (Corv::i32 top : lineTops) image.Fill({10, top + xHeight, 60, top + 2 * xHeight});
    return image;
  }
  // The result is true when the callback stopped the page and false when the page ran to its end.
  bool Recognize(const Support::CPageBlocks& blocks, IRecognizerCallback* callback) {
    return session.Session().Recognize(blocks.Array(), callback, 0, 0);
  }
  std::vector<Corv::i32> Percents() const {
    std::vector<Corv::i32> p;
    for (const auto& progress : callback->Progress()) p.push_back(progress.Percent);
    return p;
  }
  std::vector<Corv::i32> ReportedBlocks() const {
    std::vector<Corv::i32> b;
    for (const auto& progress : callback->Progress()) b.push_back(progress.BlockIndex);
    return b;
  }

  Support::CPageSession session;
  Corv::CPtr<ScriptorHost::CHostCallback> callback{new ScriptorHost::CHostCallback};
};

// Report indices count from 0, so index 3 is the second line of the second block. That report is
// still recorded before the stop takes effect, which makes four in all. The interrupted block
// stays STARTED with both its lines written, and the block after it is never begun.
TEST_F(PageRecognizerTest, StopAtTheSecondLineOfTheSecondBlock) {
  Support::CPageImage image = InkedPage({0, 60, 300, 360, 600, 660});
  Corv::CPtr<ScriptorHost::CHostImageSource> source = image.Source();
  const Corv::i32 id = session.AddParams(4);
  Support::CPageBlocks blocks;
  blocks.AddWithLines(source.get(), id, {LineAt(0, 20), LineAt(60, 20)});
  blocks.AddWithLines(source.get(), id, {LineAt(300, 20), LineAt(360, 20)});
  blocks.AddWithLines(source.get(), id, {LineAt(600, 20), LineAt(660, 20)});
  callback->SetGoOn([](const auto&, std::size_t index) { return index != 3; });

  EXPECT_TRUE(Recognize(blocks, callback.get()));
  EXPECT_EQ(blocks[0].Result().Status(), BLOCK_STATUS_DONE);
  EXPECT_EQ(blocks[1].Result().Status(), BLOCK_STATUS_STARTED);
  EXPECT_EQ(blocks[2].Result().Status(), BLOCK_STATUS_NOT_BEGUN);
  // The lines handed on before the stop are written.
  EXPECT_EQ(blocks[0].Result().Lines().GetCount(), 2);
  EXPECT_EQ(blocks[1].Result().Lines().GetCount(), 2);
  EXPECT_EQ(blocks[2].Result().Lines().GetCount(), 0);
  EXPECT_EQ(blocks[1].Result().TextType(), 4);
  EXPECT_EQ(callback->Progress().size(), 4u);

  // The next request runs the whole page again.
  callback->SetGoOn(nullptr);
  EXPECT_FALSE(Recognize(blocks, callback.get()));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(blocks[i].Result().Status(), BLOCK_STATUS_DONE) << i;
  // Two lines and not four: the second run replaces the lines left by the stopped one.
  EXPECT_EQ(blocks[1].Result().Lines().GetCount(), 2);
}

// With four lines each one is worth 25 percent. In one shared group the reports lag behind: at the
// fourth report three lines are finished, so it reads 75, and 100 is never sent. The first report
// reads 25 and not 0. When each line is a group of its own, the reports climb from 25 to 100.
TEST_F(PageRecognizerTest, ProgressCountsFinishedLinesOfThePage) {
  Support::CPageImage image = InkedPage({0, 60, 120, 180});
  Corv::CPtr<ScriptorHost::CHostImageSource> source = image.Source();
  struct Case {
    const char* name;
    Corv::u32 flags; // 0x40: every block ends its line group
    bool blockPerLine;
    std::vector<Corv::i32> want;
  } cases[] = {
      // A line is finished when a reading of a later line is filed, or when
      // its group ends, after the line's own report.
      {"one group", 0, false, {25, 25, 50, 75}},
      {"a group per line", 0x40, true, {25, 50, 75, 100}},
  };
  for (const Case& c : cases) {
    const Corv::i32 id = session.AddParams(4, c.flags);
    Support::CPageBlocks blocks;
    if (c.blockPerLine) {
      for (Corv::i32 top : {0, 60, 120, 180}) blocks.AddWithLines(source.get(), id, {LineAt(top, 20)});
    } else {
      blocks.AddWithLines(source.get(), id, {LineAt(0, 20), LineAt(60, 20), LineAt(120, 20), LineAt(180, 20)});
    }
    // A new callback starts with an empty progress list, so reports of the previous case do not
    // mix in.
    callback = new ScriptorHost::CHostCallback;
    EXPECT_FALSE(Recognize(blocks, callback.get())) << c.name;
    EXPECT_EQ(Percents(), c.want) << c.name;
    for (const auto& progress : callback->Progress()) EXPECT_EQ(progress.Stage, 0);
    // Every finished line was written.
    Corv::i32 written = 0;
    // The written lines are counted separately because in the shared group the last report stops
    // at 75 although the fourth line is written too.
    for (std::size_t i = 0; i < blocks.Size(); ++i) written += blocks[i].Result().Lines().GetCount();
    EXPECT_EQ(written, 4) << c.name;
  }
}

// The lower block is given first, so reading order and host order differ. Reports follow the
// reading order but carry the host's index, hence 1 before 0.
TEST_F(PageRecognizerTest, ProgressNamesHostBlocksInReadingOrderAndLineRectangles) {
  Support::CPageImage image = InkedPage({500, 100});
  Corv::CPtr<ScriptorHost::CHostImageSource> source = image.Source();
  const Corv::i32 id = session.AddParams(4, 0x40);
  Support::CPageBlocks blocks;
  blocks.AddWithLines(source.get(), id, {LineAt(500, 20, 0, 150)}, 0, 150);
  blocks.AddWithLines(source.get(), id, {LineAt(100, 20, 0, 150)}, 0, 150);
  EXPECT_FALSE(Recognize(blocks, callback.get()));
  EXPECT_EQ(ReportedBlocks(), (std::vector<Corv::i32>{1, 0}));
  // Page rectangle of the line: the block's extent over the line's rows.
  EXPECT_EQ(callback->Progress()[0].Rect, (Corv::CRect{0, 100, 150, 160}));

  // Without a callback the page runs to its end.
  EXPECT_FALSE(Recognize(blocks, nullptr));
  EXPECT_EQ(blocks[0].Result().Status(), BLOCK_STATUS_DONE);
  EXPECT_EQ(blocks[1].Result().Status(), BLOCK_STATUS_DONE);
}

// Bad resolution, x-height or image size must not end the page or drop a line from the progress
// reports. The second block has a line of its own in each case, which shows that reading goes on
// after the bad values.
TEST_F(PageRecognizerTest, UnusableHostValuesLeaveEmptyLinesAndTheRestOfThePageIsRead) {
  const Corv::i32 id = session.AddParams(4);
  Support::CPageImage image = InkedPage({0, 200});
  Corv::CPtr<ScriptorHost::CHostImageSource> noResolution = image.Source(0);
  Corv::CPtr<ScriptorHost::CHostImageSource> empty(new ScriptorHost::CHostImageSource(0, 0, {}, 300));
  // With the mean line moved onto the baseline, the distance between them, which is the x-height,
  // is 0.
  ScriptorHost::CLineGeometry flat = LineAt(100, 20);
  flat.MeanLine = flat.Baseline; // no x-height
  struct Case {
    const char* name;
    IRecognizerImageSource* source;
    std::vector<ScriptorHost::CLineGeometry> lines;
  } cases[] = {
      {"resolution 0", noResolution.get(), {LineAt(0, 20), LineAt(200, 20)}},
      {"zero x-height line", noResolution.get(), {LineAt(0, 20), flat, LineAt(200, 20)}},
      {"image without pixels", empty.get(), {LineAt(0, 20), LineAt(200, 20)}},
  };
  for (const Case& c : cases) {
    Support::CPageBlocks blocks;
    blocks.AddWithLines(c.source, id, c.lines);
    blocks.AddWithLines(c.source, id, {LineAt(400, 20)});
    callback = new ScriptorHost::CHostCallback;
    EXPECT_FALSE(Recognize(blocks, callback.get())) << c.name;
    // One report for each line of the first block, the unusable one included, plus one for the
    // second block.
    EXPECT_EQ(callback->Progress().size(), c.lines.size() + 1) << c.name;
    EXPECT_EQ(blocks[0].Result().Status(), BLOCK_STATUS_DONE) << c.name;
    EXPECT_EQ(blocks[1].Result().Status(), BLOCK_STATUS_DONE) << c.name;
  }
}

// CreateLineObject on the first line of a one-block page.
class LineObjectTest : public PageRecognizerTest {
protected:
  Corv::CPtr<CLine> MakeLine(const CRLEImage& image, const ScriptorHost::CLineGeometry& g,
                             Corv::CPtr<ScriptorHost::CHostLineCellGrid> grid = nullptr,
                             Corv::u32 languageFlags = 0) {
    Support::CPageImage page(200, 200);
    // The source and the blocks are members, so they remain until the next MakeLine call and
    // outlive the local page and frame while a test examines the returned line.
    source = page.Source();
    const Corv::i32 id = session.AddParams(4, 0, {}, languageFlags);
    // Starting from an empty list keeps the new block the first on its page when a test calls
    // MakeLine more than once.
    blocks = Support::CPageBlocks();
    ScriptorHost::CHostTextBlock& block = blocks.Add(source.get(), {0, 0, 200, 200}, id);
    block.AddLine(g, grid);
    Corv::CPtr<ScriptorHost::CHostLineDescription> line(new ScriptorHost::CHostLineDescription(g, grid));
    CTextLineDescriptionExt record(line.get(), &block);
    CPageRecognizer frame(Corv::CurrentManager(), blocks.Array(), nullptr, &session.Pool());
    frame.StartBlock();
    // The picture's left edge is placed at column 7, a value different from 0, so that a wrong or
    // forgotten horizontal offset shows up in OriginX.
    return frame.CreateLineObject(image, record, {7, record.TopLine}, 0, image.GetHeight(), 0, false);
  }
  Corv::CPtr<CLine> MakeLine(const std::vector<std::string>& picture, const ScriptorHost::CLineGeometry& g,
                             Corv::CPtr<ScriptorHost::CHostLineCellGrid> grid = nullptr,
                             Corv::u32 languageFlags = 0) {
    return MakeLine(Support::MakeImageFromText(picture), g, grid, languageFlags);
  }

  Corv::CPtr<ScriptorHost::CHostImageSource> source;
  Support::CPageBlocks blocks;
};

// Cutting two blank rows leaves six, so the first picture is cut: the origin moves down to 2 and
// the baseline from 6 to 4. Three blank columns go on the left, while those on the right stay, so
// the width is 10 - 3 = 7. The second picture has ink on three rows only and keeps all eight.
TEST_F(LineObjectTest, MarginsAreCutUnlessFewerThanFiveRowsRemain) {
  // Eight rows; ink on rows 2 to 7, from column 3 on. Baseline row 6.
  const std::vector<std::string> tall = {"..........", "..........", "...##.....", "...##.....",
                                         "...##.....", "...##.....", "...##.....", "...#......"};
  Corv::CPtr<CLine> line = MakeLine(tall, LineAt(0, 3, 0, 10)); // baseline 6
  const CLineDescription& d = line->Description();
  EXPECT_EQ(line->Image().GetHeight(), 6);
  EXPECT_EQ(d.OriginX, 7 + 3);
  EXPECT_EQ(d.OriginY, 2);
  EXPECT_EQ(d.BaselineRow, 4);
  EXPECT_EQ(d.Width, 7);
  EXPECT_TRUE(d.Flags & LINE_DESCRIPTION_CUT_TOP);
  EXPECT_FALSE(d.Flags & LINE_DESCRIPTION_CUT_BOTTOM);
  EXPECT_TRUE(d.Flags & LINE_DESCRIPTION_MADE);
  EXPECT_EQ(d.LineNumber, 1);
  EXPECT_EQ(d.Resolution, 300);

  const std::vector<std::string> low = {"..........", "..........", "..........", "..........",
                                        "...##.....", "...##.....", "...##.....", ".........."};
  line = MakeLine(low, LineAt(0, 3, 0, 10));
  EXPECT_EQ(line->Image().GetHeight(), 8); // uncut
  EXPECT_FALSE(line->Description().Flags & LINE_DESCRIPTION_CUT_TOP);
  // The uncut image keeps its own origin and baseline.
  EXPECT_EQ(line->Description().BaselineRow, 6);
  EXPECT_EQ(line->Description().OriginY, 0);
}

TEST_F(LineObjectTest, LinesAreMadeAndPreparedByTheFactory) {
  // Three bars 3 wide over rows 20..39 (x-height 20, baseline row 40).
  std::vector<std::string> rows(60, std::string(100, '.'));
  for (int y = 20; y < 40; ++y)
    for (int left : {5, 45, 85})
      for (int x = left; x < left + 3; ++x) rows[y][x] = '#';
  Corv::CPtr<CLine> line = MakeLine(rows, LineAt(0, 20, 0, 100));
  const auto* free = dynamic_cast<const CHandprintedLine*>(line.get());
  ASSERT_NE(free, nullptr);
  ASSERT_NE(line->GetGaps(), nullptr);
  // Three bars have just two spaces between them, so the count of 4 cannot come from the inner
  // spaces alone.
  EXPECT_EQ(line->GetGaps()->GetGapCount(), 4);
  EXPECT_TRUE(line->IsBaselineAdjusted());
  EXPECT_FALSE(free->GetWords().IsEmpty());
  EXPECT_EQ(line->GetPitch(), -1);
}

// The seed is fixed, so each run draws the same letters.
TEST_F(LineObjectTest, FieldsOfHandPrintBecomeVectorLinesWithTheirWords) {
  // Fields of 1 to 3 words of hand-print-like letters of size 28 (x-height
  // 20, baseline row 40): letters 30 columns apart, words 60 further.
  std::mt19937 rng(28);
  for (int words = 1; words <= 3; ++words) {
    std::vector<int> lefts;
    // The step of 60 is added after the last letter's own 30, so the second word starts at 160, 90
    // columns after the letter at 70. For one word the picture is 70 + 50 = 120 columns wide.
    for (int w = 0, x = 10; w < words; ++w, x += 60)
      for (int letter = 0; letter < 3; ++letter, x += 30) lefts.push_back(x);
    const int width = lefts.back() + 50;
    Corv::CPtr<CLine> line = MakeLine(Support::HandwrittenLine(rng, width, 60, 28, lefts), LineAt(0, 20, 0, width));
    const auto* vectorLine = dynamic_cast<const CVectorLine*>(line.get());
    ASSERT_NE(vectorLine, nullptr) << words;
    EXPECT_EQ(vectorLine->GetWords().GetSize(), words) << words;
  }
}

// A line four columns wide whose host mean line is row 0, baseline row 5
// and bottom line the one given.
ScriptorHost::CLineGeometry BaselineFiveOf(Corv::i32 bottom) {
  ScriptorHost::CLineGeometry g;
  g.TopLine = 0;
  g.MeanLine = 0;
  g.Baseline = 5;
  g.BottomLine = bottom;
  g.Right = 4;
  return g;
}

// Six blank rows are cut and exactly five remain, the fewest for which a cut is made. The baseline
// becomes 5 - 6 = -1 and is moved to the last row, 4. The x-height shrinks from 5 to 4 with it, as
// only four rows lie above that baseline.
TEST_F(LineObjectTest, BaselineOutsideTheImageMovesToItsLastRow) {
  // Ink only below the baseline row 5: after the cut the baseline lies above the image.
  const std::vector<std::string> rows = {"....", "....", "....", "....", "....", "....",
                                         "##..", "##..", "##..", "##..", "##.."};
  Corv::CPtr<CLine> line = MakeLine(rows, BaselineFiveOf(11));
  EXPECT_EQ(line->Image().GetHeight(), 5);
  EXPECT_EQ(line->Description().BaselineRow, 4);
  EXPECT_EQ(line->Description().XHeight, 4);
}

// An x-height of 0 leaves nothing to recognize, so a null pointer is returned instead of a line.
TEST_F(LineObjectTest, LineLeftWithoutBaselineRowIsAnEmptyLine) {
  // One row: the baseline moves to row 0 and the x-height to 0.
  EXPECT_FALSE(MakeLine({"##.."}, BaselineFiveOf(6)));
}

// The second grid value decides the flag: 7 sets it, 12 and 13 do not. The first one, 3, is passed
// on as GridValue in each case.
TEST_F(LineObjectTest, GridValueAndWritingDirectionMarkTheLine) {
  const std::vector<std::string> rows = {"##..", "##..", "##..", "##..", "#..."};
  const std::pair<Corv::i32, bool> cases[] = {{12, false}, {13, false}, {7, true}};
  for (const auto& [value2, flagged] : cases) {
    Corv::CPtr<ScriptorHost::CHostLineCellGrid> grid(new ScriptorHost::CHostLineCellGrid(3, value2));
    grid->AddCell({0, 0, 2, 5});
    Corv::CPtr<CLine> line = MakeLine(rows, LineAt(0, 2, 0, 4), grid);
    EXPECT_EQ((line->Description().Flags & LINE_DESCRIPTION_GRID) != 0, flagged) << value2;
    EXPECT_EQ(line->Description().GridValue, 3);
    EXPECT_FALSE(line->IsMirrored());
  }
  Corv::CPtr<CLine> mirrored = MakeLine(rows, LineAt(0, 2, 0, 4), nullptr, 0x8);
  EXPECT_TRUE(mirrored->IsMirrored());
  // The picture is mirrored before its left margin is cut. The run {0, 1} of the last row becomes
  // {3, 4} in four columns, and cutting the two blank columns now on the left gives {1, 2}. In the
  // opposite order nothing would be cut and the run would stay {3, 4}.
  EXPECT_EQ(Support::RunsOf(mirrored->Image())[4], (Support::RunList{{1, 2}}));
}

} // namespace
