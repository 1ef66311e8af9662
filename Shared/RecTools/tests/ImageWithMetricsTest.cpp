#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/RLEBound.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Support::DenseBitmap;
using Support::MakeImageFromText;

namespace {

using Picture = std::vector<std::string>;

// A picture of `rows` rows of `width` columns with the given row filled over
// columns [from, to).
Picture Blank(int width, int rows) { return Picture(rows, std::string(width, '.')); }
void Fill(Picture& p, int top, int bottom, int from, int to) {
  for (int y = top; y < bottom; ++y)
    for (int x = from; x < to; ++x) p[y][x] = '#';
}

// A stroke of 4 columns over rows 6..29 with a 2 x 2 dot in rows 0..1.
Picture DotAbove() {
  Picture p = Blank(4, 30);
  Fill(p, 0, 2, 1, 3);
  Fill(p, 6, 30, 0, 4);
  return p;
}

// A 4 x 20 body with a 2 x 2 dot below it, four empty rows apart.
Picture DotBelow() {
  Picture p = Blank(4, 26);
  Fill(p, 0, 20, 0, 4);
  Fill(p, 24, 26, 1, 3);
  return p;
}

Picture Rows(const Picture& p, int top, int bottom) { return Picture(p.begin() + top, p.begin() + bottom); }

struct MetricsCase {
  const char* name;
  Picture picture;
  Corv::i32 rectTop;
  Corv::i32 baseLine;
  Corv::i32 letterHeight;
  Corv::i32 topCutLimit;
  Corv::i32 bottomCutLimit;
  Picture expected; // empty: the image becomes null
  Corv::i32 expectedTop;
  Corv::i32 expectedRemoved;
};

TEST(ImageWithMetrics, CleaningCases) {
  const Corv::i32 NONE_TOP = 0x7FFFFFFF;
  const std::vector<MetricsCase> cases = {
      {"all white", Blank(5, 3), 0, 2, 20, NONE_TOP, -1, {}, 0, 0},
      {"dot above cut", DotAbove(), 100, 28, 5, NONE_TOP, -1, Rows(DotAbove(), 6, 30), 106, 4},
      {"dot above, band ends at the limit", DotAbove(), 100, 28, 5, 106, -1, DotAbove(), 100, 0},
      {"dot above, band ends above the limit", DotAbove(), 100, 28, 5, 107, -1,
       Rows(DotAbove(), 6, 30), 106, 4},
      {"dot above kept when the ratio test fails", DotAbove(), 0, 28, 10, NONE_TOP, -1, DotAbove(), 0, 0},
      {"top limit 0 cuts nothing at the top", DotAbove(), 0, 28, 5, 0, -1, DotAbove(), 0, 0},
      {"dot below cut", DotBelow(), 0, 18, 40, NONE_TOP, -1, Rows(DotBelow(), 0, 20), 0, 4},
      {"dot below, band starts within the bottom limit", DotBelow(), 0, 18, 40, NONE_TOP, 20,
       DotBelow(), 0, 0},
      {"letter height 0 cuts no dot below", DotBelow(), 0, 18, 0, NONE_TOP, -1, DotBelow(), 0, 0},
      {"letter height 0 cuts the dot above", DotAbove(), 0, 28, 0, NONE_TOP, -1,
       Rows(DotAbove(), 6, 30), 6, 4},
      {"margins and empty edge rows are cropped", {"......", "..##..", ".###..", "......"}, 10, 2,
       20, NONE_TOP, -1, {".##", "###"}, 11, 0},
  };
  for (const MetricsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CRLEImage image = MakeImageFromText(c.picture);
    const Corv::i32 width = image.GetWidth();
    const Corv::CRect rect{50, c.rectTop, 50 + width, c.rectTop + image.GetHeight()};
    CImageWithMetrics m(image, rect, c.baseLine, c.letterHeight, c.topCutLimit, c.bottomCutLimit);
    if (c.expected.empty()) {
      EXPECT_TRUE(m.GetImage().IsNull());
      EXPECT_EQ(m.GetUpperMetric(), CImageWithMetrics::NO_METRIC);
      EXPECT_EQ(m.GetLowerMetric(), CImageWithMetrics::NO_METRIC);
      continue;
    }
    ASSERT_FALSE(m.GetImage().IsNull());
    EXPECT_EQ(DenseBitmap::FromImage(m.GetImage()).ToText(), DenseBitmap::FromText(c.expected).ToText());
    EXPECT_EQ(m.GetRect().top, c.expectedTop);
    EXPECT_EQ(m.GetRect().bottom, c.expectedTop + m.ImageHeight());
    EXPECT_EQ(m.GetRect().right, m.GetRect().left + m.ImageWidth());
    EXPECT_EQ(m.GetBaseLine(), c.baseLine - (c.expectedTop - c.rectTop));
    EXPECT_EQ(m.AbsoluteBaseLine(), c.rectTop + c.baseLine);
    EXPECT_EQ(m.GetRemovedBlack(), c.expectedRemoved);
    // The module-wide counts are those of the final image.
    const CImageMetricsCalculation& last = CImageWithMetrics::LastCalculation();
    const DenseBitmap bitmap = DenseBitmap::FromImage(m.GetImage());
    for (int y = 0; y < bitmap.Height(); ++y) {
      int count = 0;
      for (int x = 0; x < bitmap.Width(); ++x) count += bitmap.Get(x, y);
      EXPECT_EQ(last.RowCount(y), count) << "row " << y;
    }
    EXPECT_EQ(last.Total(), bitmap.BlackCount());
  }
}

TEST(ImageWithMetrics, ImageWithoutEdgesToCropIsKept) {
  const CRLEImage image = MakeImageFromText({"####", "#..#", "####"});
  CImageWithMetrics m(image, {0, 0, 4, 3}, 2, 20, 0x7FFFFFFF, -1);
  EXPECT_EQ(m.GetImage().GetBody(), image.GetBody()); // never written
  EXPECT_EQ(m.GetRect(), (Corv::CRect{0, 0, 4, 3}));
  EXPECT_EQ(m.GetFlagField(0), 0);
}

// Rows [0, narrow) hold one pixel at column 5, the rest the full width 12.
CImageWithMetrics StepImage(int rows, int narrow, Corv::i32 letterHeight) {
  Picture p = Blank(12, rows);
  Fill(p, 0, narrow, 5, 6);
  Fill(p, narrow, rows, 0, 12);
  const CRLEImage image = MakeImageFromText(p);
  return CImageWithMetrics(image, {0, 0, 12, rows}, 100, letterHeight, 0x7FFFFFFF, -1);
}

TEST(ImageWithMetrics, UpperStepNeedsEnoughRows) {
  // w = 2: the search needs w + w / 2 + 2 = 5 rows.
  EXPECT_EQ(StepImage(4, 2, 25).GetUpperMetric(), CImageWithMetrics::NO_METRIC);
  EXPECT_EQ(StepImage(5, 2, 25).GetUpperMetric(), 100 - 1 - 1);
}

TEST(ImageWithMetrics, StepWidthFollowsLetterHeight) {
  // profile 20 over rows 0..9, 0 below: the first strongest step is at
  // y = 10 - w, reported as baseline - w / 2 - y.
  std::vector<Corv::i32> profile(20, 0);
  for (int y = 0; y < 10; ++y) profile[y] = 20;
  for (auto [letterHeight, expected] : {std::pair{25, 100 - 1 - 8}, std::pair{40, 100 - 2 - 6}}) {
    CImageWithMetrics m = StepImage(20, 1, letterHeight);
    m.FindUpperStep(profile.data());
    EXPECT_EQ(m.GetUpperMetric(), expected) << "letter height " << letterHeight;
  }
}

TEST(ImageWithMetrics, LowerStepAndProfile) {
  // Full rows 0..9, then one pixel: the profile steps down at row 10.
  Picture p = Blank(12, 20);
  Fill(p, 0, 10, 0, 12);
  Fill(p, 10, 20, 5, 6);
  const CRLEImage image = MakeImageFromText(p);
  CImageWithMetrics m(image, {0, 0, 12, 20}, 9, 20, 0x7FFFFFFF, -1);
  // w = 2, y from max(9 - 20 / 4, 1) = 4: the first step is y = 8.
  EXPECT_EQ(m.GetLowerMetric(), 8 + 1 - 9);
  std::vector<Corv::i32> profile(20);
  m.CalculateRowMarginProfile(profile.data());
  EXPECT_EQ(profile[0], 0);
  EXPECT_EQ(profile[19], 11);
  EXPECT_EQ(m.GetFlagField(0), 0);
}

TEST(ImageWithMetrics, RecalculateNeedsAnEmptyRow) {
  CImageWithMetrics m(MakeImageFromText(DotAbove()), {0, 0, 4, 30}, 28, 10, 0, -1);
  ASSERT_EQ(m.ImageHeight(), 30);
  EXPECT_EQ(m.GetFlagField(0), 1);
  // The stronger pass may cut at the top whatever the first limit was.
  EXPECT_TRUE(m.RecalculateMetrics(-1, false, false));
  EXPECT_EQ(m.ImageHeight(), 24);
  EXPECT_EQ(m.GetFlagField(0), 0);
  EXPECT_FALSE(m.RecalculateMetrics(-1, false, false));
}

TEST(ImageWithMetrics, CopiesShareTheBody) {
  const CImageWithMetrics m(MakeImageFromText(DotAbove()), {0, 0, 4, 30}, 28, 10, 0x7FFFFFFF, -1);
  CImageWithMetrics copy;
  EXPECT_EQ(copy.GetRect(), Corv::CRect());
  copy = m;
  EXPECT_EQ(copy.GetImage().GetBody(), m.GetImage().GetBody());
  EXPECT_EQ(copy.GetRect(), m.GetRect());
  EXPECT_EQ(copy.GetHeightBelowBaseline(), m.ImageHeight() - m.GetBaseLine());
}

TEST(ImageWithMetrics, InternalErrors) {
  Support::ExpectInternalError([] { CImageWithMetrics(CRLEImage(), {}, 0, 10, 0, 0); },
                               "Shared/RecTools/METRIMAG", 93);
  const CRLEImage tall = DenseBitmap(1, 1201).ToImage();
  Support::ExpectInternalError([&] { CImageWithMetrics(tall, {0, 0, 1, 1201}, 0, 10, 0, 0); },
                               "Shared/RecTools/METRIMAG", 94);
  CImageWithMetrics empty;
  Support::ExpectInternalError([&] { empty.RecalculateMetrics(-1, false, false); },
                               "Shared/RecTools/METRIMAG", 135);
}

} // namespace

TEST(ImageWithMetrics, StripBetweenBounds) {
  // Two 3-column bars of rows 2..9, white at columns 4..7 and 11..19.
  Picture p = Blank(20, 12);
  Fill(p, 2, 10, 1, 4);
  Fill(p, 2, 10, 8, 11);
  const CRLEImage image = MakeImageFromText(p);
  auto boundIn = [&](int left, int right) {
    CRLEBound b(image);
    b.CopyOnWrite()->SetGap(left, right);
    return b;
  };
  const CRLEBound first = boundIn(4, 8), second = boundIn(11, 20);
  const CImageWithMetrics bar = first.ExtractImageWithMetrics(second, 6, 9, true, 0, 0x7FFFFFFF, -1);
  ASSERT_FALSE(bar.GetImage().IsNull());
  EXPECT_EQ(bar.GetRect(), (Corv::CRect{8, 2, 11, 10}));
  EXPECT_EQ(bar.AbsoluteBaseLine(), 9);
  EXPECT_EQ(bar.GetLetterHeight(), 6);
  // Nothing between two bounds in one gap: no image.
  EXPECT_TRUE(first.ExtractImageWithMetrics(first, 6, 9, true, 0, 0x7FFFFFFF, -1).GetImage().IsNull());
}

TEST(ImageWithMetrics, LooksLikeErasure) {
  struct Case {
    int width, rows, blackRows;  // black rows filled from the top over the whole width
    Corv::i32 letterHeight;
    bool expected;
  };
  const Case cases[] = {
      {30, 10, 10, 10, true},   // solid, 3:1, one line height tall
      {29, 10, 10, 10, false},  // not three times as wide
      {30, 10, 10, 11, false},  // lower than the line height
      {30, 10, 5, 5, false},    // exactly half black is not more than half
      {30, 10, 6, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width * 1000 + c.blackRows);
    Picture p = Blank(c.width, c.rows);
    Fill(p, 0, c.blackRows, 0, c.width);
    // One black pixel in the last row keeps the image height when the fill is partial.
    p[c.rows - 1][0] = '#';
    if (c.blackRows < c.rows) p[c.blackRows - 1][0] = '.';
    const CImageWithMetrics m(MakeImageFromText(p), {0, 0, c.width, c.rows}, c.rows,
                              c.letterHeight, 0x7FFFFFFF, -1);
    ASSERT_EQ(m.ImageHeight(), c.rows);
    EXPECT_EQ(m.LooksLikeErasure(), c.expected);
  }
  EXPECT_FALSE(CImageWithMetrics().LooksLikeErasure());
}
