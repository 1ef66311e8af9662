#include "Shared/RecTools/AccentFinder.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Support::DenseBitmap;

const Corv::i32 Pen = 2 * 1024;

DenseBitmap Picture(const std::vector<std::string>& rows) { return DenseBitmap::FromText(rows); }

int FindIn(const DenseBitmap& bitmap) {
  CAccentFinder finder(bitmap.ToImage(), Pen);
  return finder.Find();
}

} // namespace

TEST(AccentFinder, DottedLetterSplitsIntoMarkAndBody) {
  const DenseBitmap letter = Picture({
      "..##..",
      "..##..",
      "......",
      "......",
      ".####.",
      ".####.",
      ".####.",
      ".####.",
      ".####.",
  });
  CAccentFinder finder(letter.ToImage(), Pen);
  ASSERT_EQ(finder.Find(), 1);
  EXPECT_EQ(DenseBitmap::FromImage(finder.GetUpperImage()).ToText(),
            Picture({"..##..", "..##..", "......", "......", "......", "......", "......", "......", "......"})
                .ToText());
  EXPECT_EQ(DenseBitmap::FromImage(finder.GetLowerImage()).ToText(),
            Picture({"......", "......", "......", "......", ".####.", ".####.", ".####.", ".####.", ".####."})
                .ToText());
}

TEST(AccentFinder, NoPathGivesZero) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"touching accent", {"..##..", "..##..", "..##..", ".####.", ".####.", ".####."}},
      // Column 0 is white only on the band's last row (R = 4): no move down,
      // so nothing goes on into column 1.
      {"reachable only on the last band row", {"#..", "#..", "#..", "...", "###", "###"}},
      // Column 0 is white only on row 1, with black below it.
      {"black below every reachable cell", {"#..", "...", "#..", "#..", "###", "###"}},
      {"height 1", {"#.#.#"}},
      {"height 2", {".....", "#####"}},
      {"height 2 with a mark", {"..#..", "#####"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindIn(Picture(c.picture)), 0);
  }
  // Column 0 white on the band's last two rows: a move down, and a path.
  EXPECT_EQ(FindIn(Picture({"#..", "#..", "...", "...", "###", "###"})), 1);
}

// Column 149 takes the value 40 at row 0, 41 at row 2 and 45 from row 7 on;
// the first row is taken, and a later one replaces it only above T2.
TEST(AccentFinder, FirstAcceptableEndRowStaysBelowT2) {
  auto picture = [](int height) {
    DenseBitmap b(150, height);
    for (int x = 0; x < 40; ++x) b.Set(x, 0);
    for (int y : {1, 3, 4, 5, 6}) b.Set(149, y);
    for (int x = 0; x < 150; ++x) b.Set(x, height - 1); // a body below the band
    return b;
  };
  struct Case {
    int height;
    int endRow; // T2 = min(150, height) / 3
  };
  for (const Case c : {Case{150, 0}, Case{120, 7}}) {
    CAccentFinder finder(picture(c.height).ToImage(), Pen);
    ASSERT_EQ(finder.Find(), 1) << c.height;
    EXPECT_EQ(finder.GetPath()[149], c.endRow) << c.height;
    EXPECT_EQ(finder.GetUpperImage().CalculateBlackCount(), c.endRow == 0 ? 40 : 45) << c.height;
  }
}

TEST(AccentFinder, NullImageIsInternalError) {
  Support::ExpectInternalError([] { CAccentFinder finder(CRLEImage(), Pen); }, "CorvelKit/inc/Object", 624);
}

// Whatever the image, a found path cuts it into two disjoint parts that make
// it up again, with the path on white pixels of the band.
TEST(AccentFinder, PartsPartitionTheImage) {
  std::mt19937 rng(163);
  int found = 0;
  for (int i = 0; i < 300; ++i) {
    DenseBitmap b;
    if (i % 2 == 0) {
      b = Support::AccentedCharacter(rng, 12 + static_cast<int>(rng() % 60));
    } else {
      const int w = 1 + static_cast<int>(rng() % 30), h = 3 + static_cast<int>(rng() % 30);
      b = Support::RandomBitmap(rng, w, h, 1 + i % 5);
      b.Set(0, h - 1); // black in the bottom row: the lower part is never empty
    }
    SCOPED_TRACE(b.ToText());
    CAccentFinder finder(b.ToImage(), Pen);
    if (finder.Find() == 0) {
      EXPECT_TRUE(finder.GetUpperImage().IsNull());
      continue;
    }
    ++found;
    const DenseBitmap upper = DenseBitmap::FromImage(finder.GetUpperImage());
    const DenseBitmap lower = DenseBitmap::FromImage(finder.GetLowerImage());
    ASSERT_EQ(upper.Width(), b.Width());
    ASSERT_EQ(lower.Height(), b.Height());
    for (int x = 0; x < b.Width(); ++x) {
      const int row = finder.GetPath()[x];
      ASSERT_TRUE(row >= 0 && row < finder.GetRowLimit());
      EXPECT_FALSE(b.Get(x, row)) << "path on white, column " << x;
      for (int y = 0; y < b.Height(); ++y) {
        EXPECT_FALSE(upper.Get(x, y) && lower.Get(x, y));
        EXPECT_EQ(upper.Get(x, y) || lower.Get(x, y), b.Get(x, y));
        EXPECT_FALSE(upper.Get(x, y) && y >= row);
      }
    }
  }
  EXPECT_GT(found, 100); // the property was exercised on many paths
}
