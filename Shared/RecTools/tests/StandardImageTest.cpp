#include "Shared/RecTools/STIMAGE.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using Corv::rational;
using Support::DenseBitmap;
using Support::MakeImage;
using Support::RunList;
using Support::RunsOf;

namespace {

constexpr const char* kSource = "Shared/RecTools/STIMAGE";
using P = CNormalizationParameters;

// Rows of one run each.
CRLEImage Column(int width, int rows, int start, int end) {
  return MakeImage(width, std::vector<RunList>(rows, RunList{{start, end}}));
}

CImageWithMetrics MetricsOf(const CRLEImage& image, Corv::i32 letterHeight) {
  return CImageWithMetrics(image, {0, 0, image.GetWidth(), image.GetHeight()}, image.GetHeight(),
                           letterHeight, 0x7FFFFFFF, -1);
}

TEST(StandardImage, ShapeIsTargetColumnsByTargetRows) {
  std::mt19937 rng(17);
  for (int i = 0; i < 6; ++i) {
    const DenseBitmap bitmap = Support::HandwrittenCharacter(rng, 40 + 7 * i);
    const CImageWithMetrics m = MetricsOf(bitmap.ToImage(), i % 2 ? 12 : 30);
    for (Corv::u32 flags = 0; flags < 8; ++flags) {
      SCOPED_TRACE(testing::Message() << "character " << i << " flags " << flags);
      const CRLEImage standard = CreateStandardImage(m, {32, 24, flags});
      ASSERT_TRUE(standard.IsValid());
      EXPECT_EQ(standard.GetHeight(), 32);
      EXPECT_EQ(standard.GetWidth(), 24);
      EXPECT_TRUE(standard.HasBlack());
    }
  }
  EXPECT_TRUE(CreateStandardImage(CImageWithMetrics(), {32, 32, 0}).IsNull());
}

TEST(StandardImage, TargetSizesBelowOneAreRefused) {
  const CImageWithMetrics m = MetricsOf(Column(3, 5, 0, 3), 20);
  for (CNormalizationParameters p : {P{0, 32, 0}, P{32, 0, 1}, P{-4, 32, 7}})
    Support::ExpectInternalError([&] { CreateStandardImage(m, p); }, kSource, 170);
}

TEST(StandardImage, SmallWritingIsDoubledBothWays) {
  // Letter height 13 reads the character as its double size at 14 (with the
  // plain scaling; the centred one measures its centre before the rows are
  // doubled).
  std::mt19937 rng(3);
  const CRLEImage image = Support::HandwrittenCharacter(rng, 20).ToImage();
  const CImageWithMetrics small = MetricsOf(image, 13);
  const CImageWithMetrics doubled = MetricsOf(small.GetImage().DoubleSize(), 14);
  const CImageWithMetrics plain = MetricsOf(image, 14);
  for (Corv::u32 flags : {0u, 4u}) {
    SCOPED_TRACE(flags);
    const CRLEImage a = CreateStandardImage(small, {16, 16, flags});
    EXPECT_TRUE(a == CreateStandardImage(doubled, {16, 16, flags}));
    EXPECT_FALSE(a == CreateStandardImage(plain, {16, 16, flags}));
  }
}

TEST(StandardImage, SlantIsClamped) {
  struct Case {
    int upperX, lowerX;
    rational expected;
  };
  // Upper rows 0..5 and lower rows 6..11: centres 6 rows apart.
  for (const Case& c : {Case{6, 0, rational::make(2, 3)}, Case{2, 0, rational::make(1, 3)},
                        Case{0, 6, rational::make(-2, 3)}, Case{3, 3, rational()}}) {
    std::vector<RunList> rows(12);
    for (int y = 0; y < 6; ++y) rows[y] = {{c.upperX, c.upperX + 1}};
    for (int y = 6; y < 12; ++y) rows[y] = {{c.lowerX, c.lowerX + 1}};
    EXPECT_EQ(EstimateSlant(MakeImage(7, rows)), c.expected) << c.upperX << " over " << c.lowerX;
  }
  // An odd height skips the middle row; one row cannot be measured.
  EXPECT_EQ(EstimateSlant(MakeImage(7, {{{3, 4}}, {{0, 7}}, {{2, 3}}})), rational::make(1, 2));
  EXPECT_EQ(EstimateSlant(Column(7, 1, 0, 3)), rational());
  EXPECT_EQ(EstimateSlant(MakeImage(7, {{{4, 5}}, {}})), rational());
}

TEST(StandardImage, PadWidthCentresInAnEvenWiderBox) {
  CRLEImage image = Column(5, 2, 1, 3);
  Corv::i32 offset = 10;
  PadWidth(image, 8, offset);
  EXPECT_EQ(image.GetWidth(), 9);
  EXPECT_EQ(RunsOf(image), (std::vector<RunList>(2, RunList{{3, 5}})));
  EXPECT_EQ(offset, 12);
  Support::ExpectInternalError([&] { PadWidth(image, 9, offset); }, kSource, 345);
}

TEST(StandardImage, TwoPieceScaling) {
  struct Case {
    RunList runs;
    RunList expected;
  };
  // Width 10 split at 4: [0, 4) -> [0, 10), [4, 10) -> [10, 20).
  for (const Case& c : {Case{{{0, 4}}, {{0, 10}}}, Case{{{4, 10}}, {{10, 20}}}, Case{{{2, 6}}, {{5, 13}}},
                        Case{{{0, 4}, {5, 10}}, {{0, 10}, {12, 20}}}, Case{{{0, 10}}, {{0, 20}}}}) {
    CRLEImage image = MakeImage(10, {c.runs});
    ScaleWidthInTwoPieces(image, 4, 20, 10);
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(RunsOf(image)[0], c.expected);
  }
  CRLEImage image = Column(10, 1, 0, 4);
  Support::ExpectInternalError([&] { ScaleWidthInTwoPieces(image, 0, 20, 10); }, kSource, 170);
  Support::ExpectInternalError([&] { ScaleWidthInTwoPieces(image, 4, 20, 0); }, kSource, 170);
  Support::ExpectInternalError([&] { ScaleWidthInTwoPieces(image, 4, 20, 20); }, kSource, 175);
  Support::ExpectInternalError([&] { ScaleWidthInTwoPieces(image, 10, 20, 5); }, kSource, 175);
}

// Ten rows of a 2-pixel run in a 30-pixel box: c = 10, sum = 20; with S = T =
// 30 the plain delta is 10 (widen by round(15 / 10) = 2) and 6/7 of it widens
// by round((5 + 60/7) / 10) = 1.
CRLEImage ShortRuns() { return Column(30, 10, 0, 2); }

CRLEImage WidenedAndScaled(int by, int target) {
  CRLEImage expected = Column(30, 10, 0, 2);
  expected.WidenRight(by);
  expected.ScaleWidth(target);
  return expected;
}

TEST(StandardImage, StrokeCorrectionFadesForElongatedImages) {
  CRLEImage plain = ShortRuns();
  ScaleWidthWithStrokeCorrection(plain, 30, 30, rational(3), 0);
  EXPECT_TRUE(plain == WidenedAndScaled(2, 30));
  CRLEImage faded = ShortRuns();
  ScaleWidthWithStrokeCorrection(faded, 30, 30, rational(3), P::ASPECT);
  EXPECT_TRUE(faded == WidenedAndScaled(1, 30));
  // Aspect 6 or more: no correction at all with the aspect flag.
  CRLEImage wide = ShortRuns();
  ScaleWidthWithStrokeCorrection(wide, 30, 30, rational(6), P::ASPECT);
  EXPECT_TRUE(wide == WidenedAndScaled(0, 30));
  // Thick strokes are thinned: four runs of 10 with S = 30, T = 60 give
  // delta = 6 - 40 and a shrink by round((2 + 34) / 4) = 9.
  CRLEImage thick = Column(30, 4, 5, 15);
  ScaleWidthWithStrokeCorrection(thick, 60, 30, rational(1), 0);
  CRLEImage thinned = Column(30, 4, 5, 15);
  thinned.ShrinkRight(9);
  thinned.ScaleWidth(60);
  EXPECT_TRUE(thick == thinned);
}

TEST(StandardImage, CentredScalingSkipsCorrectionFromAspectSix) {
  // At aspect 3 with T = 20 the delta is 45 - 20 = 25, faded to 150/7: widen
  // by round((5 + 150/7) / 10) = 3.
  for (auto [aspect, widen] : {std::pair{6, 0}, std::pair{3, 3}}) {
    CRLEImage image = ShortRuns();
    ScaleWidthAroundCentre(image, 20, 10, 30, 12, rational(aspect), P::ASPECT);
    // The seam moves by half the widening.
    CRLEImage expected = ShortRuns();
    expected.WidenRight(widen);
    ScaleWidthInTwoPieces(expected, 12 + widen / 2, 20, 10);
    EXPECT_TRUE(image == expected) << "aspect " << aspect;
  }
}

TEST(StandardImage, NarrowStrokeIsPaddedBeforeScaling) {
  // 1 x 10 with S = 9, T = 27: no correction (delta = 27 * 10 / 27 - 10 = 0);
  // padded to round(9 / 2) = 5 columns, the stroke sits at [2, 3) and scales
  // to [11, 16) instead of the whole width.
  CRLEImage padded = Column(1, 10, 0, 1);
  ScaleWidthWithStrokeCorrection(padded, 27, 9, rational::make(1, 10), P::ASPECT);
  EXPECT_EQ(RunsOf(padded), (std::vector<RunList>(10, RunList{{11, 16}})));
  CRLEImage stretched = Column(1, 10, 0, 1);
  ScaleWidthWithStrokeCorrection(stretched, 27, 9, rational::make(1, 10), 0);
  EXPECT_EQ(RunsOf(stretched), (std::vector<RunList>(10, RunList{{0, 27}})));
}

TEST(StandardImage, Rationals) {
  EXPECT_EQ(MaxRational(rational::make(2, 3), rational::make(3, 5)), rational::make(2, 3));
  EXPECT_EQ(MaxRational(rational::make(-1, 2), rational::make(-1, 3)), rational::make(-1, 3));
  EXPECT_EQ(MakeRationalProduct(rational(10), rational(3), rational::make(7, 2)), rational::make(60, 7));
  EXPECT_TRUE(rational::make(5, 2) >= rational::make(10, 4));
  EXPECT_FALSE(rational::make(12, 5) >= rational::make(5, 2));
}

} // namespace
