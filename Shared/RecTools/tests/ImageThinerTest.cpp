#include "Shared/RecTools/ImageThiner.h"

#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Support::DenseBitmap;
using Support::RunList;

std::vector<RunList> Runs(const CRLEImage& image) { return Support::RunsOf(image); }

TEST(ImageThiner, DiagonalLineIsKept) {
  DenseBitmap b(12, 12);
  for (int i = 0; i < 10; ++i) b.Set(i + 1, i + 1);
  CRLEImage image = b.ToImage();
  CImageThiner thiner(30, 1024);
  thiner.Thin(image);
  EXPECT_EQ(DenseBitmap::FromImage(image, 12, 12), b);
  EXPECT_EQ(thiner.GetPassCount(), 4);
  EXPECT_EQ(CImageThiner::UnchangedSubPasses(), 4);
}

TEST(ImageThiner, ThinImagesAreLeftAsTheyAre) {
  for (const CRLEImage& image : {Support::MakeImage(5, {{{0, 5}}}), Support::MakeImage(1, {{{0, 1}}, {{0, 1}}, {{0, 1}}})}) {
    CRLEImage copy = image;
    CImageThiner thiner(30, 4096);
    thiner.Prepare(copy, 2);
    thiner.Thin(copy);
    EXPECT_EQ(copy.GetBody(), image.GetBody());
  }
}

TEST(ImageThiner, PrepareRemovesShortWhiskers) {
  // A whisker two rows high on a 10-pixel run goes; five rows high stays.
  CRLEImage low = Support::MakeImage(10, {{{5, 6}}, {{5, 6}}, {{0, 10}}});
  CImageThiner(20, 3072).Prepare(low, 1); // depth round(0.4 * 3) = 1
  EXPECT_EQ(Runs(low), (std::vector<RunList>{{}, {}, {{0, 10}}}));

  std::vector<RunList> rows(5, RunList{{5, 6}});
  rows.push_back({{0, 10}});
  CRLEImage high = Support::MakeImage(10, rows);
  CImageThiner deep(20, 7680); // depth round(0.4 * 7.5) = 3
  EXPECT_EQ(deep.GetSpurDepth(), 3);
  deep.Prepare(high, 1);
  EXPECT_EQ(Runs(high), rows);

  // A whisker hanging down from a run goes too.
  CRLEImage down = Support::MakeImage(10, {{{0, 10}}, {{4, 5}}, {}});
  CImageThiner(20, 3072).Prepare(down, 1);
  EXPECT_EQ(Runs(down), (std::vector<RunList>{{{0, 10}}, {}, {}}));
}

TEST(ImageThiner, NotchesAreFilledOnlyForTallLines) {
  // A one-pixel gap at column 4 with black above and a wide white stretch below.
  const std::vector<RunList> rows = {{{0, 10}}, {{0, 4}, {5, 10}}, {}, {}};
  CRLEImage small = Support::MakeImage(10, rows);
  CImageThiner(25, 1024).Prepare(small, 1);
  EXPECT_EQ(Runs(small), rows);

  CRLEImage tall = Support::MakeImage(10, rows);
  CImageThiner(26, 1024).Prepare(tall, 1);
  EXPECT_EQ(Runs(tall)[1], (RunList{{0, 10}}));
}

// Whether the black pixel can go without changing the connectivity around
// it: it has a white 4-neighbour and its black 8-neighbours form one group.
bool IsSimple(const DenseBitmap& b, int x, int y) {
  static const int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  static const int dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  if (b.Get(x - 1, y) && b.Get(x + 1, y) && b.Get(x, y - 1) && b.Get(x, y + 1)) return false;
  int group[8];
  for (int k = 0; k < 8; ++k) group[k] = b.Get(x + dx[k], y + dy[k]) ? k : -1;
  // Neighbours touching each other (8-adjacent) join one group.
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j)
        if (group[i] >= 0 && group[j] >= 0 && group[j] < group[i] && std::abs(dx[i] - dx[j]) <= 1 &&
            std::abs(dy[i] - dy[j]) <= 1) {
          group[i] = group[j];
          changed = true;
        }
  }
  int groups = 0;
  for (int k = 0; k < 8; ++k) groups += group[k] == k;
  return groups == 1;
}

// One pixel wide: every pixel of a 2 x 2 black block is needed for the
// connectivity (a crossing of diagonal strokes keeps such a block).
bool IsOnePixelWide(const DenseBitmap& b) {
  for (int y = 0; y + 1 < b.Height(); ++y)
    for (int x = 0; x + 1 < b.Width(); ++x) {
      if (!(b.Get(x, y) && b.Get(x + 1, y) && b.Get(x, y + 1) && b.Get(x + 1, y + 1))) continue;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
          if (IsSimple(b, x + i, y + j)) return false;
    }
  return true;
}

TEST(ImageThiner, RandomBlobsThinToConnectedSkeletons) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 200; ++round) {
    const int size = 16 + round % 48;
    // Stroke-like characters and run noise with holes.
    DenseBitmap blob = round % 2 ? Support::HandwrittenCharacter(rng, size) : Support::RandomBitmap(rng, size, size, 4);
    if (!blob.HasBlack()) continue;
    CRLEImage image = blob.ToImage();
    CImageThiner thiner(size, 4096);
    thiner.Thin(image);
    const DenseBitmap thin = DenseBitmap::FromImage(image, size, size);
    SCOPED_TRACE(blob.ToText() + "\n" + thin.ToText());
    ASSERT_TRUE(IsOnePixelWide(thin));
    ASSERT_EQ(Support::CountComponents(thin), Support::CountComponents(blob));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) ASSERT_TRUE(!thin.Get(x, y) || blob.Get(x, y));
  }
}

} // namespace
