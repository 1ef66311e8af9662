/*
 * Checks how a loaded raster pattern set scores an image and weighs two readings of it. Records
 * are built in memory, written to bytes and loaded back, so a set under test has passed through
 * both writer and loader. Compare data joins an image with the set's geometry and the character's
 * metrics; Estimate then picks a grapheme's best variant, and GetDiffLevel compares two
 * alternatives by the diff records. Where the image is empty and the weights are zero, a pattern's
 * offset alone fixes its score.
 */
#include "Shared/RecTools/RasterPatterns.h"

#include "Shared/RecTools/RasterCompareData.h"

#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using PatternTools::CRasterPatternFile;
using PatternTools::WriteRasterPatternFile;

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(6);
const CRasterGeometry kGrid{4, 3, 0, 0};

// Metrics of a character 30 rows high, 20 wide, baseline row 25, in a line 40 high.
const CRasterMetrics kMetrics = CalculateMetricPercentages(40, 30, 20, 25);

// A pattern scoring 1000 - offset against an image without black (multiplier
// 2^20, every table byte 0).
PatternTools::CRasterPatternRecord Scoring(TGraphemeCode code, Corv::u16 variant, int score) {
  std::vector<std::vector<int>> zero(4, std::vector<int>(3, 0));
  auto p = Support::RasterPatternFromWeights(CPatternId(code, variant), kGrid, zero);
  // The image adds nothing to zero weights, so the score is 1000 - Offset: a score of 95 needs
  // offset 905, and 2000 needs -1000. The offset has to fit 16 bits.
  p.Offset = static_cast<Corv::i16>(1000 - score);
  return p;
}

std::unique_ptr<CRasterPatterns> SetOf(CRasterPatternFile file) {
  file.Geometry = kGrid;
  return Support::LoadRasterPatterns(WriteRasterPatternFile(file));
}

CWeightNormalizationCurve Identity() {
  CWeightNormalizationCurve curve(RASTER_CURVE_LENGTH);
  // Entries are 8 bits wide, so the cap at 255 matters: without it entry 256 would wrap to 0.
  for (int i = 0; i < RASTER_CURVE_LENGTH; ++i) curve.SetValue(i, static_cast<Corv::u8>(std::min(i, 255)));
  return curve;
}

TEST(RasterMetrics, PercentagesOfTheLineHeight) {
  // The first five values are percentages of the line height 40: 30 rows give 75, the baseline at
  // 25 gives 62.5, and the 5 rows below it give 12.5. The last divides width by height, 20 / 30,
  // and needs no line height.
  EXPECT_EQ(kMetrics.Values[0], 75);
  EXPECT_EQ(kMetrics.Values[1], 25);
  EXPECT_EQ(kMetrics.Values[2], 63); // 62.5 rounds up
  EXPECT_EQ(kMetrics.Values[3], 13); // 12.5 rounds up
  EXPECT_EQ(kMetrics.Values[4], 50);
  EXPECT_EQ(kMetrics.Values[5], 67);
  for (bool defined : kMetrics.Defined) EXPECT_TRUE(defined);
  // Nothing divides by a height of 0.
  CRasterMetrics flat = CalculateMetricPercentages(0, 0, 20, 0);
  for (bool defined : flat.Defined) EXPECT_FALSE(defined);
  EXPECT_EQ(PercentOfDistance(1, 3 * 1024), 33);
  EXPECT_EQ(PercentOfDistance(-1, 8 * 1024), -12);
}

TEST(RasterEstimate, BestVariantCurveAndPenalty) {
  const TGraphemeCode g = kCodes[0];
  struct Case {
    const char* what;
    std::vector<int> scores;
    CRasterRangeRecord ranges;
    bool identity; // the grapheme's curve maps score i to estimate i
    Corv::u16 variant;
    Corv::u16 estimate;
  };
  CRasterRangeRecord below3;
  below3.Ranges[3] = {kMetrics.Values[3] + 3, 100};
  CRasterRangeRecord below3On5;
  below3On5.Ranges[5] = {kMetrics.Values[5] + 3, 1000};
  CRasterRangeRecord far;
  // The distance is 65536 and its square 2^32, which 32 bits would cut to 0; the penalty would
  // vanish and the estimate stay at 10.
  far.Ranges[0] = {kMetrics.Values[0] + 65536, 2147483647}; // the square needs 33 bits
  CRasterRangeRecord farther;
  // Here the distance itself overflows a 32-bit int: metric 25 lies 2147483673 above the upper
  // bound.
  farther.Ranges[1] = {-2147483647 - 1, -2147483647 - 1};
  // The default curve turns 95 into 95 x 255 / 400 = 60, cut from 60.56. An estimate of 250 plus
  // the penalty of 8 would be 258 and stops at 255. A negative score still beats 5 when the
  // variant is chosen, and only then counts as 0.
  const Case cases[] = {
      {"first of equal scores", {120, 95, 95}, {}, true, 1, 95},
      {"default curve", {120, 95, 95}, {}, false, 1, 95 * 255 / 400},
      {"score 400", {400}, {}, true, 0, 255},
      {"score past every curve", {2000}, {}, false, 0, 255},
      {"negative score counts as 0", {-100, 5}, {}, true, 0, 0},
      {"metric 3 three below", {95}, below3, true, 0, 95 + 4},
      {"metric 5 three below", {95}, below3On5, true, 0, 95 + 8},
      {"capped at 255", {250}, below3On5, true, 0, 255},
      {"far metric", {10}, far, true, 0, 255},
      {"farthest metric", {10}, farther, true, 0, 255},
  };
  for (const Case& c : cases) {
    CRasterPatternFile file;
    for (std::size_t v = 0; v < c.scores.size(); ++v)
      file.Patterns.push_back(Scoring(g, static_cast<Corv::u16>(v), c.scores[v]));
    // A second grapheme with the better score 0 exposes a search that runs past the patterns of g,
    // as the estimate would then drop to 0.
    file.Patterns.push_back(Scoring(kCodes[1], 0, 0));
    if (c.identity) file.Weights.Add(CPatternId(g, CPatternId::AllVariants), Identity());
    file.Paged = true;
    file.Ranges[g] = c.ranges;
    auto set = SetOf(file);
    for (bool generate : {false, true}) {
      CRasterCompareData data(CRLEImage(), set->GetGeometry(), kMetrics, generate);
      Corv::u16 estimate = 0;
      EXPECT_EQ(set->Estimate(data, g, estimate), c.variant) << c.what;
      EXPECT_EQ(estimate, c.estimate) << c.what;
    }
  }
}

TEST(RasterEstimate, NoPenaltyForMetricsOfAZeroLineHeight) {
  CRasterPatternFile file;
  file.Patterns.push_back(Scoring(kCodes[0], 0, 95));
  file.Weights.Add(CPatternId(kCodes[0], CPatternId::AllVariants), Identity());
  file.Paged = true;
  CRasterRangeRecord tight;
  for (auto& r : tight.Ranges) r = {1000, 1000};
  file.Ranges[kCodes[0]] = tight;
  auto set = SetOf(file);
  CRasterMetrics metrics = CalculateMetricPercentages(0, 30, 20, 25);
  CRasterCompareData data(CRLEImage(), set->GetGeometry(), metrics, false);
  Corv::u16 estimate = 0;
  set->Estimate(data, kCodes[0], estimate);
  EXPECT_EQ(estimate, 255); // metric 5 still applies
  // With metric 5 unbounded, only metrics that divide by the line height keep a range. They are
  // undefined here, so the curve's 95 must come out unchanged.
  tight.Ranges[5] = {};
  file.Ranges[kCodes[0]] = tight;
  auto loose = SetOf(file);
  loose->Estimate(data, kCodes[0], estimate);
  EXPECT_EQ(estimate, 95);
}

// Real sums: score = 1000 - 2 x sum with offset 0; both forms agree.
TEST(RasterEstimate, SumsFromTheImagePickTheVariant) {
  std::mt19937 rng(7);
  CRasterGeometry g{8, 8, 0, 0b10101010};
  CRasterPatternFile file = Support::SyntheticRasterFile(rng, 5, 4, g);
  auto set = Support::LoadRasterPatterns(WriteRasterPatternFile(file));
  for (int round = 0; round < 20; ++round) {
    CRLEImage image = Support::RandomBitmap(rng, 8, 8).ToImage();
    CRasterCompareData interpreted(image, set->GetGeometry(), kMetrics, false);
    CRasterCompareData generated(image, set->GetGeometry(), kMetrics, true);
    // These have to be codes the file holds, since Estimate raises an internal error for a code
    // without patterns.
    for (TGraphemeCode code : Support::ValidGraphemeCodes(5)) {
      Corv::u16 e1 = 0, e2 = 0;
      Corv::u16 v1 = set->Estimate(interpreted, code, e1);
      Corv::u16 v2 = set->Estimate(generated, code, e2);
      EXPECT_EQ(v1, v2);
      EXPECT_EQ(e1, e2);
    }
  }
}

TEST(RasterEstimate, CodesWithoutPatternsAreInternalErrors) {
  CRasterPatternFile file;
  file.Patterns.push_back(Scoring(kCodes[0], 0, 95));
  auto set = SetOf(file);
  CRasterCompareData data(CRLEImage(), set->GetGeometry(), kMetrics, false);
  Corv::u16 estimate;
  // Codes outside the valid range and a valid code without patterns fail in two separate checks,
  // hence the different last argument for kCodes[1].
  Support::ExpectInternalError([&] { set->Estimate(data, 3000, estimate); }, "RecTools\\RasterPatterns.h", 202);
  Support::ExpectInternalError([&] { set->Estimate(data, -1, estimate); }, "RecTools\\RasterPatterns.h", 202);
  Support::ExpectInternalError([&] { set->Estimate(data, kCodes[1], estimate); }, "RecTools\\RasterPatterns.h", 203);
}

TEST(RasterDiff, RelativeWeightDifference) {
  struct Case {
    Corv::i16 w1, w2;
    Corv::i32 d;
  };
  // The difference times 256 is divided by the smaller weight and cut toward zero: 12 against 10
  // gives 2 x 256 / 10 = 51. If the smaller weight is 0, the result is 2048 with the sign of the
  // difference.
  for (Case c : {Case{10, 0, 2048}, Case{12, 10, 51}, Case{10, 12, -51}, Case{7, 7, 0}, Case{0, 10, -2048},
                 Case{3, 1, 512}, Case{255, 200, 70}})
    EXPECT_EQ(RelativeWeightDifference(c.w1, c.w2), c.d) << c.w1 << " " << c.w2;
}

// The raster flag marks the estimate as present, so GetDiffLevel works with the numbers given here
// instead of finding none.
CRecVariant Alternative(TGraphemeCode code, Corv::u16 variant, Corv::u16 estimate, Corv::i16 quality = 20) {
  CRecVariant v(code, quality, CRecVariant::RVF_Raster);
  v.RasterEstimate = estimate;
  v.SetRasterVariant(variant);
  return v;
}

// A set whose diff records pair every variant of kCodes[0..2] with kCodes[3..5].
std::unique_ptr<CRasterPatterns> DiffSet(std::mt19937& rng) {
  CRasterPatternFile file;
  for (TGraphemeCode code : kCodes)
    for (Corv::u16 v = 0; v < 2; ++v) file.Patterns.push_back(Scoring(code, v, 100 + v));
  file.WithDiffTables = true;
  for (int a = 0; a < 3; ++a) {
    for (int b = 3; b < 6; ++b) {
      PatternTools::CRasterDiffPairRecord d;
      // The nine pairs mix both kinds of record: kCodes[0] and kCodes[5] stand for every variant,
      // kCodes[1] and kCodes[2] for variant 1 only, kCodes[3] and kCodes[4] for variant 0 only.
      d.First = CPatternId(kCodes[a], a == 0 ? CPatternId::AllVariants : 1);
      d.Second = CPatternId(kCodes[b], b == 5 ? CPatternId::AllVariants : 0);
      // The cast to int comes before the subtraction because rng() is unsigned and a negative
      // result would wrap. The divisor runs from 1 to 9, as the loader refuses 0, and cells stay
      // below the grid's 12.
      d.Bias = static_cast<Corv::i16>(static_cast<int>(rng() % 200) - 100);
      d.Divisor = static_cast<Corv::i16>(1 + rng() % 9);
      d.EstimateFactor = static_cast<Corv::i16>(static_cast<int>(rng() % 50) - 25);
      for (int t = 0; t < 5; ++t)
        d.Terms.push_back({static_cast<Corv::u8>(rng() % 12), static_cast<Corv::i8>(static_cast<int>(rng() % 255) - 127)});
      file.Diffs.push_back(d);
    }
  }
  // One record of an unused kind.
  file.Diffs.back().Kind = 2;
  return SetOf(file);
}

TEST(RasterDiff, LevelsAreAntisymmetricAndFollowTheRecord) {
  std::mt19937 rng(99);
  auto set = DiffSet(rng);
  int levels = 0;
  for (int round = 0; round < 200; ++round) {
    CRLEImage image = Support::RandomBitmap(rng, 3, 4).ToImage();
    CRasterCompareData data(image, set->GetGeometry(), kMetrics, round % 2 == 0);
    CRecVariant x = Alternative(kCodes[rng() % 6], static_cast<Corv::u16>(rng() % 2), static_cast<Corv::u16>(rng() % 256));
    CRecVariant y = Alternative(kCodes[rng() % 6], static_cast<Corv::u16>(rng() % 2), static_cast<Corv::u16>(rng() % 256));
    const Corv::i32 xy = set->GetDiffLevel(x, y, data);
    EXPECT_EQ(xy, -set->GetDiffLevel(y, x, data));
    if (xy != 0) ++levels;
  }
  // Since 0 equals -0, a set that gave no level at all would pass the loop above; this count rules
  // that out.
  EXPECT_GT(levels, 20);

  // One level by hand: first every variant of kCodes[0], second (kCodes[3], 0).
  CRasterDiffKey key{CPatternId(kCodes[0], 1), CPatternId(kCodes[3], 0)};
  const Corv::u8* bytes = set->GetDiffTables().Find(key);
  ASSERT_NE(bytes, nullptr);
  CRasterDiffRecord r{bytes};
  CRLEImage image = Support::MakeImage(3, {{{0, 3}}, {}, {{1, 2}}, {}});
  CRasterCompareData data(image, set->GetGeometry(), kMetrics, false);
  Corv::i32 s = r.Bias();
  for (int t = 0; t < r.TermCount(); ++t) {
    int cell = r.TermCell(t);
    // Cells count row by row, three to a row. Row 0 is black in cells 0 to 2, and column 1 of row
    // 2 is cell 2 x 3 + 1 = 7.
    if (cell < 3 || cell == 7) s += r.TermWeight(t);
  }
  // 30 against 40 gives -10 x 256 / 30 = -85. With s = 10, factor 5 and divisor 2, for example,
  // the level would be (2560 - 425) x 8 / 2 = 8540.
  const Corv::i32 e = RelativeWeightDifference(30, 40);
  EXPECT_EQ(set->GetDiffLevel(Alternative(kCodes[0], 1, 30), Alternative(kCodes[3], 0, 40), data),
            (256 * s + r.EstimateFactor() * e) * 8 / r.Divisor());
}

TEST(RasterDiff, FindRulesAndWhenThereIsNoLevel) {
  std::mt19937 rng(3);
  auto set = DiffSet(rng);
  const CRasterDiffTables& t = set->GetDiffTables();
  // The slot for every variant serves a variant without a slot of its own.
  EXPECT_NE(t.Find({CPatternId(kCodes[0], 7), CPatternId(kCodes[3], 0)}), nullptr);
  // A variant's own slot; other variants find nothing.
  EXPECT_NE(t.Find({CPatternId(kCodes[1], 1), CPatternId(kCodes[3], 0)}), nullptr);
  EXPECT_EQ(t.Find({CPatternId(kCodes[1], 0), CPatternId(kCodes[3], 0)}), nullptr);
  // A record for every second variant matches each; a key for every variant
  // matches the grapheme's record.
  EXPECT_NE(t.Find({CPatternId(kCodes[1], 1), CPatternId(kCodes[5], 4)}), nullptr);
  EXPECT_NE(t.Find({CPatternId(kCodes[1], 1), CPatternId(kCodes[4], CPatternId::AllVariants)}), nullptr);
  EXPECT_EQ(t.Find({CPatternId(kCodes[1], 1), CPatternId(kCodes[4], 1)}), nullptr);
  // A record of kind 2 is never found.
  EXPECT_EQ(t.Find({CPatternId(kCodes[2], 1), CPatternId(kCodes[5], 0)}), nullptr);
  EXPECT_EQ(t.Find({CPatternId(3000, 0), CPatternId(kCodes[5], 0)}), nullptr);

  CRasterCompareData data(CRLEImage(), set->GetGeometry(), kMetrics, false);
  // 255 and 255 with qualities 20 and 31: no level.
  EXPECT_EQ(set->GetDiffLevel(Alternative(kCodes[0], 0, 255, 20), Alternative(kCodes[3], 0, 255, 31), data), 0);
  CRecVariant x = Alternative(kCodes[0], 0, 255, 20);
  CRecVariant y = Alternative(kCodes[3], 0, 255, 31);
  // A record for this pair exists, so the estimates and qualities are what prevent a level. A
  // level of 0 alone could also be a computed result, so this asks directly.
  EXPECT_FALSE(set->CanCompareAlternatives(x, y, data));
  // Without a raster estimate: none, until the set gives one.
  CRecVariant a(kCodes[0], 20);
  CRecVariant b(kCodes[3], 20);
  // This has to come before CanCompareAlternatives, which stores the missing raster estimates in a
  // and b; afterwards the pair would no longer show the case without them.
  EXPECT_EQ(set->GetDiffLevel(a, b, data), 0);
  EXPECT_TRUE(set->CanCompareAlternatives(a, b, data));
  EXPECT_TRUE(a.Has(CRecVariant::RVF_Raster) && b.Has(CRecVariant::RVF_Raster));
  EXPECT_EQ(a.GetRasterVariant(), 0); // score 100 beats 101
  CRecVariant c(kCodes[1], 20);
  CRecVariant d(kCodes[4], 20);
  EXPECT_FALSE(set->CanCompareAlternatives(c, d, data)); // variant 0 of kCodes[1] has no slot
}

} // namespace
