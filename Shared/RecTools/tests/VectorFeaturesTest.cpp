#include "Shared/RecTools/VectorFeatures.h"
#include "Shared/RecTools/VectorFeaturesCalculator.h"
#include "Shared/RecTools/VectorFeaturesCheckmark.h"
#include "Shared/RecTools/VectorFeaturesSymbol.h"

#include "support/InternalErrorCheck.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Chains = std::vector<std::vector<CImagePoint>>;

Corv::CPtr<CVectorImage> Image(const Chains& chains) {
  Corv::CPtr<CVectorImage> image = Support::PolylineImage(chains);
  image->CalculateBoundingBox();
  return image;
}

std::vector<Corv::u8> Symbol(const CVectorImage& image) {
  CVectorFeaturesSymbolHolder holder;
  holder.CalculateFeatures(image);
  return {holder.GetFeatures(), holder.GetFeatures() + holder.GetSize()};
}

std::vector<Corv::u8> Checkmark(const CVectorImage& image) {
  CVectorFeaturesCheckmarkHolder holder;
  holder.CalculateFeatures(image);
  return {holder.GetFeatures(), holder.GetFeatures() + holder.GetSize()};
}

// The bytes of [from, to) as a string of 0 and 1.
std::string Bits(const std::vector<Corv::u8>& f, int from, int to) {
  std::string s;
  for (int i = from; i < to; ++i) s += f[i] ? '1' : '0';
  return s;
}
int Count(const std::vector<Corv::u8>& f, int from, int to) {
  int n = 0;
  for (int i = from; i < to; ++i) n += f[i];
  return n;
}

TEST(VectorFeatures, EveryByteIsZeroOrOne) {
  const Corv::CPtr<CVectorImage> image =
      Image({{{0, 0}, {12, 30}, {25, 4}}, {{25, 4}, {40, 40}}, {{3, 33}, {3, 33}}});
  for (const auto& f : {Symbol(*image), Checkmark(*image)})
    for (Corv::u8 b : f) EXPECT_LE(b, 1);
}

TEST(VectorFeatures, NoChainsGiveZeros) {
  const Corv::CPtr<CVectorImage> empty(new CVectorImage());
  EXPECT_EQ(Count(Symbol(*empty), 0, 224), 0);
  EXPECT_EQ(Count(Checkmark(*empty), 0, 128), 0);
}

TEST(VectorFeatures, HorizontalStrokeIsClassZeroWithFreeEnds) {
  const std::vector<Corv::u8> f = Symbol(*Image({{{0, 10}, {15, 10}, {30, 10}}}));
  EXPECT_GT(Count(f, 60, 66), 0);
  EXPECT_EQ(Count(f, 66, 114), 0);
  EXPECT_GT(Count(f, 114, 120), 0);
  EXPECT_EQ(Count(f, 120, 168), 0);
  EXPECT_GT(Count(f, 24, 33), 0);
  EXPECT_EQ(Count(f, 33, 60), 0);
  // An open straight chain has no extreme beyond its ends.
  EXPECT_EQ(Count(f, 0, 24), 0);
  // The stroke covers every column once: 4 x 30 / 30 = 4 ones.
  EXPECT_EQ(Bits(f, 184, 200), "1111000000000000");
  // Half of the length 30 on each side: round(3 x 15 / 30) = 2.
  EXPECT_EQ(Bits(f, 200, 212), "110000110000");
}

TEST(VectorFeatures, ClosedChainIsClassEightWithoutEnds) {
  const std::vector<Corv::u8> f = Symbol(*Image({{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}}));
  EXPECT_EQ(Count(f, 60, 108), 0);
  EXPECT_GT(Count(f, 108, 114), 0);
  EXPECT_EQ(Count(f, 114, 162), 0);
  EXPECT_GT(Count(f, 162, 168), 0);
  for (int side = 0; side < 4; ++side) {
    EXPECT_GT(Count(f, 3 * side, 3 * side + 3), 0) << "side " << side;
    EXPECT_GT(Count(f, 12 + 3 * side, 15 + 3 * side), 0) << "side " << side;
  }
  EXPECT_EQ(Count(f, 24, 60), 0);
  // In check-mark mode its ends (kind 5) set no end bytes either.
  EXPECT_EQ(Count(Checkmark(*Image({{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}})), 0, 64), 0);
}

TEST(VectorFeatures, ChainClassesByShape) {
  struct Case {
    const char* name;
    std::vector<CImagePoint> chain;
    std::vector<int> classes;
  };
  // Deviations e+ (to the +y side of the way from the first to the last
  // point) and e-, against the chord length L.
  const std::vector<Case> cases = {
      {"vertical line", {{10, 0}, {10, 20}, {10, 40}}, {1}},
      {"within L / 10 of the chord", {{0, 0}, {20, 3}, {40, 0}}, {0}},
      {"within L / 5, bent to +y", {{0, 0}, {20, 6}, {40, 0}}, {0, 5}},
      {"arc bent to -y", {{0, 20}, {20, 0}, {40, 20}}, {4}},
      {"arc bent to +y", {{0, 0}, {20, 20}, {40, 0}}, {5}},
      {"arc bent to -x going down", {{20, 0}, {0, 20}, {20, 40}}, {2}},
      {"arc bent to +x going down", {{0, 0}, {20, 20}, {0, 40}}, {3}},
      {"horizontal wave", {{0, 0}, {10, 10}, {20, 0}, {30, -10}, {40, 0}}, {6}},
      {"vertical wave", {{0, 0}, {10, 10}, {0, 20}, {-10, 30}, {0, 40}}, {7}},
      {"wave with one side three times the other", {{0, 0}, {10, 3}, {20, 0}, {30, -9}, {40, 0}}, {6, 4}},
  };
  for (const Case& c : cases) {
    const std::vector<Corv::u8> f = Symbol(*Image({c.chain}));
    std::vector<int> byY, byX;
    for (int k = 0; k < 9; ++k) {
      if (Count(f, 60 + 6 * k, 66 + 6 * k) > 0) byY.push_back(k);
      if (Count(f, 114 + 6 * k, 120 + 6 * k) > 0) byX.push_back(k);
    }
    std::vector<int> expected = c.classes;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(byY, expected) << c.name;
    EXPECT_EQ(byX, expected) << c.name;
  }
}

TEST(VectorFeatures, CheckmarkCountsAreCapped) {
  Chains chains;
  for (int k = 0; k < 10; ++k) chains.push_back({{0, static_cast<Corv::i16>(2 * k)}, {10, static_cast<Corv::i16>(2 * k)}});
  const std::vector<Corv::u8> f = Checkmark(*Image(chains));
  // 8 x 10 / diagonal(10, 18) is above 3: all ten chains are of class 3.
  EXPECT_EQ(Bits(f, 64, 96), "00000000000000000000000011111111");
  // Twenty free ends: kind 0 holds at most 16.
  EXPECT_EQ(Bits(f, 0, 16), "1111111111111111");
  EXPECT_EQ(Count(f, 16, 64), 0);
}

TEST(VectorFeatures, OnePixelRectangleGetsLengthClassZero) {
  const std::vector<Corv::u8> f = Checkmark(*Image({{{5, 5}}}));
  EXPECT_EQ(Bits(f, 64, 96), "10000000000000000000000000000000");
}

TEST(VectorFeatures, NarrowRectangleIsWidenedForTheZones) {
  // 10 x 40: widened by round((16 - 10) / 2) = 3 on each side, the middle x
  // zone is [1, 9] (it would be [3, 7] on the rectangle itself). The short
  // chain's free ends at x = 2, y = 18 and 22 lie in the middle y zone.
  const Chains chains = {{{0, 0}, {0, 40}}, {{10, 0}, {10, 40}}, {{2, 18}, {2, 22}}};
  const std::vector<Corv::u8> f = Symbol(*Image(chains));
  EXPECT_EQ(f[24 + 1 + 3 * 1], 1); // kind 0, x middle, y middle
  EXPECT_EQ(f[24 + 0 + 3 * 1], 1); // kind 0, x first, y middle
}

TEST(VectorFeatures, ZonesOverlap) {
  // Zones of 0..10: first v <= 4, middle 3..7, last v >= 6.
  const int z1 = 4, z2 = 3, z3 = 7, z4 = 6;
  const int expected[11] = {1, 1, 1, 3, 3, 2, 6, 6, 4, 4, 4};
  for (int v = 0; v <= 10; ++v) EXPECT_EQ(CVectorFeaturesCalculator::Zones(v, z1, z2, z3, z4), expected[v]) << v;
}

TEST(VectorFeatures, ActiveFeatureListKeepsPassOrder) {
  std::vector<Corv::u8> bytes(260, 0);
  for (int i : {0, 4, 5, 10, 11, 256, 259}) bytes[i] = 1;
  const CVectorFeatures list(bytes.data(), 260);
  EXPECT_EQ(std::vector<Corv::u32>(list.begin(), list.end()), (std::vector<Corv::u32>{0, 4, 0, 5, 10, 11, 3}));
  Support::ExpectInternalError([&] { CVectorFeatures(bytes.data(), 6); }, "Shared/RecTools/VectorFeatures", 17);
}

TEST(VectorFeatures, CalculatorNeedsExactlyOneBuffer) {
  const Corv::CPtr<CVectorImage> image = Image({{{0, 0}, {5, 5}}});
  Corv::u8 a[224], b[128];
  const char* source = "Shared/RecTools/VectorFeaturesCalculator";
  Support::ExpectInternalError([&] { CVectorFeaturesCalculator(*image, a, b).Calculate(); }, source, 115);
  Support::ExpectInternalError([&] { CVectorFeaturesCalculator(*image, nullptr, nullptr).Calculate(); }, source,
                               118);
}

} // namespace
