#include "Scriptor/Scriptor/VectorLine.h"

#include "Scriptor/LineFrag/GRAPHBND.h"
#include "Scriptor/LineFrag/VectorBound.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"
#include "support/VectorLineFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Support::DenseBitmap;

using Support::VectorLineDescription;
CLineDescription Description(i32 xHeight, i32 baseline, i32 spaceMode = 3) {
  return VectorLineDescription(xHeight, baseline, spaceMode);
}

// Lines whose gap analysis takes gaps of more than 15 pixels as spaces.
constexpr i32 kSpace = 15;
using Support::CFixedGapsLine;

// Vertical strokes at the columns from row top to row bottom.
DenseBitmap Strokes(int width, int height, const std::vector<int>& columns, int top, int bottom) {
  DenseBitmap ink(width, height);
  for (int x : columns) Support::DrawStroke(ink, x, top, x, bottom, 1.5);
  return ink;
}

std::vector<std::pair<i32, i32>> WordParts(const CVectorLine& line) {
  std::vector<std::pair<i32, i32>> parts;
  for (const CLineWord& w : line.GetWords()) parts.push_back({w.FirstPart, w.EndPart});
  return parts;
}

TEST(VectorLine, TinyIsolatedStrokesGoOnlyAboveFifty) {
  for (int n : {50, 51}) {
    DenseBitmap dots(400, 40);
    for (int i = 0; i < n; ++i) {
      dots.Set(4 + 7 * i, 20);
      dots.Set(5 + 7 * i, 20);
    }
    CVectorLine line(dots.ToImage(), Description(20, 30), 0, 0, 0);
    EXPECT_EQ(line.GetVectorImage().GetChainCount(), n == 50 ? 50 : 0);
    // Their end vertices go with them.
    EXPECT_EQ(line.GetVectorImage().GetVertexCount(), n == 50 ? 100 : 0);
    EXPECT_FALSE(line.GetVectorImage().IsEditable());
  }
}

TEST(VectorLine, LineWithoutStrokesIsDecidedByItsGaps) {
  const DenseBitmap blank(200, 40);
  CFixedGapsLine free(blank.ToImage(), Description(20, 30), kSpace, 0);
  EXPECT_TRUE(free.Prepare());
  EXPECT_EQ(free.GetDivision().GetPartCount(), 0);
  EXPECT_EQ(free.GetDivision().GetCut(0).LeftLimit, -32768);
  EXPECT_EQ(free.GetDivision().GetCut(0).RightLimit, 32767);
  EXPECT_EQ(free.GetWords().GetSize(), 0);
  CFixedGapsLine comb(blank.ToImage(), Description(20, 30), kSpace, LINE_MONOSPACE);
  EXPECT_FALSE(comb.Prepare());
}

TEST(VectorLine, WordsFollowSpaces) {
  // Three words of 3, 3 and 2 strokes.
  const DenseBitmap ink = Strokes(200, 40, {10, 20, 30, 60, 70, 80, 120, 130}, 10, 30);
  struct Case {
    i32 spaceMode;
    std::vector<std::pair<i32, i32>> words;
  };
  for (const Case& c : {Case{3, {{0, 3}, {3, 6}, {6, 8}}}, Case{1, {{0, 8}}}, Case{2, {{0, 8}}}}) {
    CFixedGapsLine line(ink.ToImage(), Description(20, 30, c.spaceMode), kSpace, 0);
    ASSERT_TRUE(line.Prepare());
    EXPECT_EQ(WordParts(line), c.words) << "space mode " << c.spaceMode;
    EXPECT_EQ(line.GetWords()[0].SecondFlags, 0);
    // Cuts in spaces and at the ends are word cuts, the others character
    // cuts; each gap lies in the cut of its index, and every gap is marked
    // evaluated.
    std::vector<i32> classes;
    for (i32 k = 0; k <= line.GetDivision().GetPartCount(); ++k) classes.push_back(line.GetDivision().GetCut(k).Class);
    EXPECT_EQ(classes, (std::vector<i32>{4, 3, 3, 4, 3, 3, 4, 3, 4})) << "space mode " << c.spaceMode;
    const CGapFinder& gaps = *line.GetGaps();
    ASSERT_EQ(gaps.GetGapCount(), 9);
    for (i32 g = 0; g < 9; ++g) {
      EXPECT_EQ(line.FindCutForGap(g), g) << g;
      EXPECT_EQ(gaps[g].Flags & 0x0F, 0x05u) << g;
    }
  }
  CFixedGapsLine line(ink.ToImage(), Description(20, 30), kSpace, 0);
  EXPECT_EQ(line.GetMaxCharacterWidth(), 40);
}

// How often each pixel of the line lies in one of the word images.
std::vector<int> WordCoverage(const CVectorLine& line) {
  const i32 width = line.Image().GetWidth(), height = line.Image().GetHeight();
  std::vector<int> count(static_cast<size_t>(width * height), 0);
  CGraphBound right(line);
  for (i32 w = 0; w < line.GetWords().GetSize(); ++w) {
    CImagePoint origin(-1, -1);
    const CRLEImage image = line.CalculateBounds(w, origin, right);
    if (!image) continue;
    const DenseBitmap word = DenseBitmap::FromImage(image);
    for (int y = 0; y < word.Height(); ++y)
      for (int x = 0; x < word.Width(); ++x)
        if (word.Get(x, y)) ++count[static_cast<size_t>((origin.y + y) * width + origin.x + x)];
  }
  return count;
}

// Every ink pixel of the line in exactly one word image, and no white one.
void ExpectWordsPartitionInk(const CVectorLine& line, const std::string& what) {
  const DenseBitmap ink = DenseBitmap::FromImage(line.Image());
  const std::vector<int> count = WordCoverage(line);
  int wrong = 0;
  for (int y = 0; y < ink.Height(); ++y)
    for (int x = 0; x < ink.Width(); ++x)
      wrong += count[static_cast<size_t>(y * ink.Width() + x)] != (ink.Get(x, y) ? 1 : 0);
  EXPECT_EQ(wrong, 0) << what;
}

TEST(VectorLine, WordImagesHoldTheInkOnce) {
  const DenseBitmap ink = Strokes(200, 40, {10, 20, 30, 60, 70, 80, 120, 130}, 10, 30);
  for (i32 spaceMode : {3, 1}) {
    CFixedGapsLine line(ink.ToImage(), Description(20, 30, spaceMode), kSpace, 0);
    ASSERT_TRUE(line.Prepare());
    ExpectWordsPartitionInk(line, "space mode " + std::to_string(spaceMode));
  }
  // The word of a whole line is the line image itself, at (0, 0).
  CFixedGapsLine one(ink.ToImage(), Description(20, 30, 1), kSpace, 0);
  ASSERT_TRUE(one.Prepare());
  CImagePoint origin(-1, -1);
  CGraphBound right(one);
  EXPECT_EQ(one.CalculateBounds(0, origin, right).GetBody(), one.Image().GetBody());
  EXPECT_EQ(origin, CImagePoint(0, 0));
  EXPECT_EQ(right.GetGapIndex(), one.GetGaps()->GetGapCount() - 1);
}

TEST(VectorLine, RandomLinesDivideCleanly) {
  // Lines of 3 to 8 hand-print-like glyphs of size 30 in 2 or 3 words: the
  // glyphs of a word 22 columns apart (neighbours overlap), the words 40
  // columns further.
  std::mt19937 rng(2028);
  for (int trial = 0; trial < 40; ++trial) {
    const int glyphs = std::uniform_int_distribution<int>(3, 8)(rng);
    const int words = std::uniform_int_distribution<int>(2, 3)(rng);
    std::vector<int> lefts;
    for (int i = 0, x = 10; i < glyphs; ++i) {
      lefts.push_back(x);
      x += 22 + (i + 1 < glyphs && (i + 1) * words % glyphs < words ? 40 : 0);
    }
    const int width = lefts.back() + 50;
    const CRLEImage image = Support::HandwrittenLine(rng, width, 56, 30, lefts);
    CFixedGapsLine line(image, Description(22, 40), 30, 0);
    ASSERT_TRUE(line.Prepare()) << trial;
    const std::string what = "trial " + std::to_string(trial);
    ExpectWordsPartitionInk(line, what);
    const CVectorImageDivision& d = line.GetDivision();
    // Every cut's bound is placed or refused without an internal error; a
    // clean one lies in white.
    for (i32 k = 0; k <= d.GetPartCount(); ++k) {
      CGraphBound bound(line);
      if (!CVectorBound(line, k).Calculate(bound, width) || d.GetCut(k).Class < CUT_OTHER_COMPONENT) continue;
      const CRLEBoundRow* rows = bound.Bound().Body().GetRows();
      for (i32 y = 0; y < image.GetHeight(); ++y)
        EXPECT_EQ(rows[y].X, rows[y].Run->Start) << what << " cut " << k << " row " << y;
    }
  }
}

TEST(VectorLine, SmallFarLastWordIsDropped) {
  // A short mark in the text band more than 2.5 h after the letters goes; a
  // letter-sized stroke there stays.
  struct Case {
    int top;
    size_t words;
  };
  for (const Case& c : {Case{24, 1}, Case{10, 2}}) {
    DenseBitmap ink = Strokes(200, 40, {10, 20, 30}, 10, 30);
    Support::DrawStroke(ink, 150, c.top, 150, 28, 1.5);
    CFixedGapsLine line(ink.ToImage(), Description(20, 30), kSpace, 0);
    ASSERT_TRUE(line.Prepare());
    EXPECT_EQ(line.GetWords().GetSize(), c.words) << "top " << c.top;
    EXPECT_EQ(line.GetWords()[0].FirstPart, 0);
  }
}

TEST(VectorLine, LowLineIsOneMarkedWord) {
  // The same strokes on 9 and on 10 rows, h large enough for the resolution:
  // only the row count makes the line degenerate.
  for (int rows : {9, 10}) {
    const DenseBitmap ink = Strokes(100, rows, {10, 20, 60}, 1, 7);
    CFixedGapsLine line(ink.ToImage(), Description(20, 8), kSpace, 0);
    ASSERT_TRUE(line.Prepare()) << rows;
    const auto& words = line.GetWords();
    if (rows == 9) {
      ASSERT_EQ(words.GetSize(), 1);
      EXPECT_EQ(words[0].SecondFlags & 0x03, 0x01);
      EXPECT_EQ(words[0].EndPart, line.GetDivision().GetPartCount());
      continue;
    }
    ASSERT_GE(words.GetSize(), 1);
    for (const CLineWord& w : words) EXPECT_EQ(w.SecondFlags & 0x03, 0) << rows;
  }
}

TEST(VectorLine, DotTestsAPartBetweenCleanCuts) {
  DenseBitmap ink = Strokes(100, 40, {10, 60}, 10, 30);
  ink.Set(35, 28);
  ink.Set(36, 28);
  ink.Set(35, 29);
  ink.Set(36, 29);
  CFixedGapsLine line(ink.ToImage(), Description(20, 30), kSpace, 0);
  ASSERT_TRUE(line.Prepare());
  ASSERT_EQ(line.GetDivision().GetPartCount(), 3);
  EXPECT_FALSE(line.IsDot(0, 1));
  EXPECT_TRUE(line.IsDot(1, 2));
  EXPECT_TRUE(line.IsDotOrConnector(1, 2));
  // Cuts between components are not a connector's.
  EXPECT_FALSE(line.IsConnector(1, 2));
  EXPECT_EQ(line.GetPartsRect(1, 1), EMPTY_RECT);
  EXPECT_EQ(line.GetPartsRect(0, 3).left, line.GetDivision().GetPart(0).Rect.left);
  const auto source = std::string("Scriptor/VectorLine");
  EXPECT_EQ(Support::InternalErrorOf([&] { line.IsDot(1, 1); }), std::make_pair(source, 636));
  EXPECT_EQ(Support::InternalErrorOf([&] { line.IsConnector(2, 1); }), std::make_pair(source, 701));
}

TEST(VectorLine, ConnectorIsARisingStrokeBetweenJoinedParts) {
  // A division of three one-chain parts in one component: a letter stroke
  // down to p, the connector p .. q, a letter stroke on from q (h 20,
  // baseline 30).
  struct Case {
    const char* name;
    std::vector<CImagePoint> connector;
    i32 cutClass;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"rising", {{10, 30}, {20, 20}}, CUT_SAME_COMPONENT, true},
      {"between components", {{10, 30}, {20, 20}}, CUT_OTHER_COMPONENT, false},
      {"falling", {{10, 20}, {20, 30}}, CUT_SAME_COMPONENT, false},
      {"bowed", {{10, 30}, {11, 10}, {20, 20}}, CUT_SAME_COMPONENT, false},
      {"above the text band", {{10, 8}, {20, 2}}, CUT_SAME_COMPONENT, false},
  };
  CFixedGapsLine line(Strokes(60, 40, {10, 40}, 10, 30).ToImage(), Description(20, 30), kSpace, 0);
  ASSERT_TRUE(line.Prepare());
  for (const Case& c : cases) {
    const CImagePoint p = c.connector.front(), q = c.connector.back();
    auto image = Support::PolylineImage({{{p.x, 5}, p}, c.connector, {q, {q.x, 40}}});
    CVectorImageDivision d;
    for (i32 k = 0; k < 3; ++k) {
      d.AppendPart();
      d.AddChainToLast(image->GetChain(k));
    }
    d.GetCut(1).Class = c.cutClass;
    d.GetCut(2).Class = c.cutClass;
    line.GetDivision() = d;
    EXPECT_EQ(line.IsConnector(1, 2), c.expected) << c.name;
    EXPECT_EQ(line.IsDotOrConnector(1, 2), c.expected) << c.name;
    image->EndEdit();
  }
}

TEST(VectorLine, AverageGapOverTheInnerInk) {
  // Blocks of the widths, 6 white columns apart, rows 10-30 (h 20): the ink
  // between the first and the last inner gap counts when it is wider than
  // h/3 and narrower than 3h, and only when more than half the inner gaps
  // give such a stretch; else the answer is h.
  struct Case {
    std::vector<int> widths;
    i32 average;
  };
  for (const Case& c : {Case{{8, 10, 12, 14, 16}, 12}, Case{{8, 10}, 20}, Case{{8, 70, 70, 70, 8}, 20},
                        Case{{8, 10, 70, 14, 16}, 20}, Case{{8, 10, 61, 14, 16, 18, 8}, 15}}) {
    int width = 10;
    for (int w : c.widths) width += w + 6;
    DenseBitmap ink(width + 4, 40);
    for (int k = 0, x = 10; k < static_cast<int>(c.widths.size()); x += c.widths[static_cast<size_t>(k)] + 6, ++k)
      for (int y = 10; y <= 30; ++y)
        for (int i = 0; i < c.widths[static_cast<size_t>(k)]; ++i) ink.Set(x + i, y);
    CFixedGapsLine line(ink.ToImage(), Description(20, 30), 1000, 0);
    ASSERT_TRUE(line.Prepare());
    ASSERT_EQ(line.GetGaps()->GetGapCount(), static_cast<i32>(c.widths.size()) + 1);
    EXPECT_EQ(line.CalculateAverageGap(), c.average) << c.widths.size() << " blocks, second " << c.widths[1];
  }
}

TEST(VectorLine, RowWeightsByZone) {
  Support::CGraphemeTablesScope tables;
  // Rows 0-29 far above, 30-54 body, 55-64 around the baseline, 65-79 far
  // below (h 20, baseline 60). Ten 3-pixel strokes give q = round(pen
  // squared) = 8; a 5-pixel one beside them raises it to 9.
  struct Case {
    bool thick;
    i32 q, far, body, nearNoDots, nearDots, largest;
  };
  auto context = Support::CFieldContextBuilder(0).Alphabet(0, ". a", u".a").Build();
  for (const Case& c : {Case{false, 8, 42, 125, 125, 250, 24}, Case{true, 9, 38, 112, 112, 200, 27}}) {
    DenseBitmap ink(220, 80);
    for (int i = 0; i < 10; ++i) Support::DrawStroke(ink, 10 + 12 * i, 40, 10 + 12 * i, 60, 1.5);
    if (c.thick) Support::DrawStroke(ink, 210, 40, 210, 60, 2.0);
    for (bool dots : {false, true}) {
      CFixedGapsLine line(ink.ToImage(), Description(20, 60), kSpace, 0);
      if (dots) line.UseFieldContext(context.get());
      ASSERT_TRUE(line.Prepare());
      const i32 q = static_cast<i32>(((static_cast<Corv::i64>(line.GetPen()) * line.GetPen() >> 10) + 512) >> 10);
      ASSERT_EQ(q, c.q);
      const auto& w = line.GetRowWeights();
      ASSERT_EQ(w.GetSize(), 80);
      for (i32 r : {0, 29, 65, 79}) EXPECT_EQ(w[r], c.far) << r;
      for (i32 r : {30, 54}) EXPECT_EQ(w[r], c.body) << r;
      for (i32 r : {55, 64}) EXPECT_EQ(w[r], dots ? c.nearDots : c.nearNoDots) << r;
      EXPECT_EQ(line.GetLargestAreaUnit(), c.largest);
    }
  }
}

} // namespace
