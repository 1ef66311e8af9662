/*
 * Follows a bitmap's outline on its way to a score: contours are scaled and short ones dropped,
 * segments are sampled, samples mark features, and a set of features is compared with a cluster's
 * packed weights. The stages are tested one by one with small inputs, many of which can be worked
 * out by hand. The comparison exists as generated machine code and as an interpreter, and both
 * must return the same sum.
 */
#include "Shared/RecTools/SegmentedRoughCompareCode.h"

#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/SegmentedFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

using Support::DenseBitmap;

Corv::CPtr<CSegmentedContourImage> Outline(const DenseBitmap& b) {
  Corv::CPtr<CContourImage> contours(new CContourImage(b.ToImage(), true));
  return Corv::CPtr<CSegmentedContourImage>(new CSegmentedContourImage(*contours));
}

DenseBitmap Square(int size, int hole) {
  DenseBitmap b(size + 4, size + 4);
  for (int y = 2; y < size + 2; ++y)
    for (int x = 2; x < size + 2; ++x) b.Set(x, y);
  // The hole is centred: a side of 40 and a hole of 10 start it at 2 + 15 = 17. A hole of 0 skips
  // the loop and leaves the square solid.
  const int h0 = 2 + (size - hole) / 2;
  for (int y = h0; y < h0 + hole; ++y)
    for (int x = h0; x < h0 + hole; ++x) b.Set(x, y, false);
  return b;
}

TEST(SegmentedContourImage, ContoursUnderFivePercentOfTheLongestGo) {
  // A ring keeps its hole.
  EXPECT_EQ(Outline(Square(40, 10))->GetContourCount(), 2);
  // A one-pixel speck beside a large square is dropped (4 of 160 units).
  DenseBitmap speckled = Square(40, 0);
  speckled.Set(0, 0);
  Corv::CPtr<CSegmentedContourImage> outline = Outline(speckled);
  EXPECT_EQ(outline->GetContourCount(), 1);
  // The extremes lie at +-120 (a side of 40 around its centre), never past
  // -127..128.
  int lo = 0, hi = 0;
  for (int i = 0; i < outline->GetSegmentCount(); ++i)
    for (const CImagePoint& p : {outline->GetSegment(i).first, outline->GetSegment(i).second}) {
      lo = std::min<int>({lo, p.x, p.y});
      hi = std::max<int>({hi, p.x, p.y});
    }
  EXPECT_EQ(lo, -120);
  EXPECT_EQ(hi, 120);
  // The start past the last contour is the segment count, so contour i covers the segments from
  // start i up to start i + 1.
  EXPECT_EQ(outline->GetContourStart(outline->GetContourCount()), outline->GetSegmentCount());
}

TEST(SegmentedContourImage, AnImageWithoutContoursIsAnInternalError) {
  Corv::CPtr<CContourImage> none(new CContourImage(DenseBitmap(4, 4).ToImage(), true));
  EXPECT_EQ(Support::InternalErrorOf([&] { CSegmentedContourImage image(*none); }),
            std::make_pair(std::string("RecTools\\SegmentedContourNormalizator"), 54));
}

std::set<int> Bits(const CSegmentedFeatureSet& set) {
  std::set<int> bits;
  for (int f = 0; f < CSegmentedFeatureSet::Count; ++f)
    if (set.Has(f)) bits.insert(f);
  return bits;
}
// A feature number is sector x 64 + column x 8 + a rest below 8: 300 is sector 4, column 5, rest
// 4.
std::set<int> Sectors(const CSegmentedFeatureSet& set) {
  std::set<int> s;
  for (int f : Bits(set)) s.insert(f / 64);
  return s;
}
std::set<int> Columns(const CSegmentedFeatureSet& set) {
  std::set<int> s;
  for (int f : Bits(set)) s.insert(f / 8 % 8);
  return s;
}

// A point on a border marks both sides: x = 0 falls in columns 3 and 4, direction 30 in sectors 1
// and 2. The outer columns reach a little further out, so 128 and -136 still count, while 137
// marks nothing.
TEST(SegmentedFeatures, SectorsAndBins) {
  struct Case {
    int x, direction;
    std::set<int> sectors, columns;
  };
  const Case cases[] = {
      {0, 0, {1}, {3, 4}},     {0, 30, {1, 2}, {3, 4}}, {120, 0, {1}, {7}},
      {128, 180, {4}, {7}},    {137, 0, {}, {}},        {-136, -120, {5}, {0}},
      {0, -150, {4, 5}, {3, 4}},
  };
  for (const Case& c : cases) {
    CSegmentedFeatureSet set;
    MarkSegmentedFeatures(set, CImagePoint(c.x, 0), c.direction);
    EXPECT_EQ(Sectors(set), c.sectors) << c.x << " " << c.direction;
    EXPECT_EQ(Columns(set), c.columns) << c.x << " " << c.direction;
  }
}

TEST(SegmentedFeatures, SamplePoints) {
  std::vector<int> xs;
  auto collect = [&](CImagePoint p, Corv::i32) { xs.push_back(p.x); };
  // Length 21: two points 10 apart, the first 5 units in.
  ForEachSegmentedSample({CImagePoint(0, 0), CImagePoint(21, 0)}, collect);
  EXPECT_EQ(xs, (std::vector<int>{5, 15}));
  xs.clear();
  // Up to 20: the middle, rounded up.
  ForEachSegmentedSample({CImagePoint(0, 0), CImagePoint(7, 0)}, collect);
  EXPECT_EQ(xs, (std::vector<int>{4}));
  xs.clear();
  // A length of 200 gives 20 points 10 apart; they span 190, and the 10 left over is split into 5
  // at each end.
  ForEachSegmentedSample({CImagePoint(-100, 0), CImagePoint(100, 0)}, collect);
  EXPECT_EQ(xs.size(), 20u);
  EXPECT_EQ(xs.front(), -95);
  EXPECT_EQ(xs.back(), 95);
}

// Multiplying by 17 puts the value in both nibbles, 7 becoming 0x77. A nibble v counts as v - 7,
// so each feature adds 0 for 7, 8 for 15 and -7 for 0.
CSegmentedRoughCluster Nibbles(Corv::u8 value) {
  CSegmentedRoughCluster c{};
  std::fill(std::begin(c.Weights), std::end(c.Weights), static_cast<Corv::u8>(value * 17));
  return c;
}

TEST(SegmentedRoughCompareCode, GeneratedEqualsInterpreted) {
  std::mt19937 rng(120);
  for (int round = 0; round < 200; ++round) {
    const CSegmentedFeatureSet set = Support::RandomSegmentedFeatures(rng, 1 + static_cast<int>(rng() % 40));
    CSegmentedRoughCompareCode generated(set, true);
    CSegmentedRoughCompareCode interpreted(set, false);
    // Where no code can be generated, the object asked for it is expected to report so and must
    // still give the interpreter's results.
    ASSERT_EQ(generated.IsGenerated(), CanGenerateJitCode());
    ASSERT_FALSE(interpreted.IsGenerated());
    const int n = generated.GetFeatureCount();
    EXPECT_LE(generated.GetCodeLength(), CSegmentedRoughCompareCode::ReservedCodeSize(n));
    for (int k = 0; k < 5; ++k) {
      const CSegmentedRoughCluster c =
          BuildSegmentedCluster(Support::RandomSegmentedCluster(rng, CPatternId(2, 0)));
      ASSERT_EQ(generated.Compare(c.Weights), interpreted.Compare(c.Weights));
    }
    EXPECT_EQ(generated.Compare(Nibbles(7).Weights), 0);
    EXPECT_EQ(generated.Compare(Nibbles(15).Weights), 8 * n);
    EXPECT_EQ(interpreted.Compare(Nibbles(15).Weights), 8 * n);
    EXPECT_EQ(generated.Compare(Nibbles(0).Weights), -7 * n);
  }
  // No features: 0 against everything.
  CSegmentedRoughCompareCode empty(CSegmentedFeatureSet{}, true);
  EXPECT_EQ(empty.GetFeatureCount(), 0);
  EXPECT_EQ(empty.Compare(Nibbles(15).Weights), 0);
}

TEST(SegmentedRoughCompareCode, GoldenBytesOfATwoFeatureList) {
  if (!CanGenerateJitCode()) GTEST_SKIP();
  CSegmentedFeatureSet set;
  // Two features share byte f / 2: the odd 5 is the low nibble of byte 2, the even 300 the high
  // nibble of byte 150. One of each covers both forms of the generated step.
  set.Set(5);
  set.Set(300);
  CSegmentedRoughCompareCode code(set, true);
  const std::vector<Corv::u8> expected = {
      0x53, 0x56, 0x33, 0xC0, 0x33, 0xDB,                                     // prologue
      0x0F, 0xBE, 0xB7, 0x02, 0x00, 0x00, 0x00, 0x83, 0xE6, 0x0F, 0x03, 0xDE, // 5: low nibble of byte 2
      0x0F, 0xBE, 0x97, 0x96, 0x00, 0x00, 0x00, 0x81, 0xE2, 0xF0, 0x00, 0x00, 0x00, 0x03, 0xC2, // 300
      0xC1, 0xE8, 0x04, 0x03, 0xC3, 0x2D, 0x0E, 0x00, 0x00, 0x00, 0x5E, 0x5B, 0xC3}; // epilogue, 7 x 2
  ASSERT_EQ(code.GetCodeLength(), static_cast<int>(expected.size()));
  EXPECT_EQ(std::vector<Corv::u8>(code.GetCode(), code.GetCode() + code.GetCodeLength()), expected);
  // The parts above take 6 + 12 + 15 + 13 = 46 bytes. The reserve of 49 is what two features of
  // the longer, 15-byte form would need: 6 + 2 x 15 + 13.
  EXPECT_EQ(CSegmentedRoughCompareCode::ReservedCodeSize(2), 49);
}

} // namespace
