#include "Scriptor/FragmRec/UNDERLIN.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::CRect;
using Support::DenseBitmap;

void Fill(DenseBitmap& b, const CRect& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) b.Set(x, y);
}

// A word on a line of height 20 with its baseline on row 30: vertical
// letter strokes 3 pixels wide over rows 5-32.
DenseBitmap Word(int width) {
  DenseBitmap b(width, 40);
  for (int x = 20; x + 3 < width - 10; x += 30) Fill(b, {x, 5, x + 3, 33});
  return b;
}

constexpr int kUnit = 20;
constexpr int kBase = 30;

TEST(UnderlineRemover, LimitsAndArguments) {
  const CRLEImage image = Support::MakeImageFromText({"#.", ".#"});
  for (const auto& [unit, thin, thick] : {std::tuple{10, 1, 2}, std::tuple{50, 3, 10}, std::tuple{1, 1, 2}}) {
    CUnderlineRemover remover(image, unit, 1);
    EXPECT_EQ(remover.ThinLimit(), thin) << unit;
    EXPECT_EQ(remover.ThickLimit(), thick) << unit;
  }
  const struct {
    CRLEImage image;
    int unit, base, line;
  } bad[] = {{CRLEImage(), 10, 0, 78}, {image, 10, -1, 79}, {image, 10, 3, 80}, {image, 0, 1, 81}};
  for (const auto& c : bad)
    Support::ExpectInternalError([&] { CUnderlineRemover remover(c.image, c.unit, c.base); }, "FragmRec\\UNDERLIN",
                                 c.line);
  CUnderlineRemover remover(image, 10, 2); // the base row may be the image height
  EXPECT_FALSE(remover.RemoveWideUnderlines({}));
  EXPECT_TRUE(remover.Touched());
}

TEST(UnderlineRemover, ACleanWordIsUnchanged) {
  const CRLEImage image = Word(200).ToImage();
  CUnderlineRemover remover(image, kUnit, kBase);
  EXPECT_FALSE(remover.CleanWholeImage());
  EXPECT_TRUE(remover.GetImage() == image);
  EXPECT_FALSE(remover.IsCleanUnderline(200, kUnit));
}

TEST(UnderlineRemover, AnUnderlinedWordLosesTheLineAndKeepsItsLetters) {
  const DenseBitmap letters = Word(200);
  DenseBitmap underlined = letters;
  Fill(underlined, {10, 30, 190, 33});
  CUnderlineRemover remover(underlined.ToImage(), kUnit, kBase);
  ASSERT_TRUE(remover.CleanWholeImage());
  const DenseBitmap result = DenseBitmap::FromImage(remover.GetImage());
  EXPECT_TRUE(remover.GetImage().IsValid());
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      if (y < kBase - 1) {
        EXPECT_EQ(result.Get(x, y), letters.Get(x, y)) << x << "," << y;
      } else {
        EXPECT_FALSE(result.Get(x, y)) << x << "," << y; // the line and the thin band around it
      }
    }
  // 182 covered columns of a 200-wide word.
  EXPECT_TRUE(remover.IsCleanUnderline(200, kUnit));
}

TEST(UnderlineRemover, CleanUnderlineNeedsMoreThanThreeLineHeights) {
  // The underline covers its columns plus one on each side: length + 2.
  const struct {
    int length, wordWidth;
    bool clean;
  } cases[] = {
      {58, 66, false},  // R = 60 = 3h
      {59, 66, true},   // R = 61 >= 9W/10 = 59, and a piece at the base
      {59, 100, false}, // R = 61 < 90 and < 12h
  };
  for (const auto& c : cases) {
    DenseBitmap b = Word(c.wordWidth);
    Fill(b, {3, 30, 3 + c.length, 33});
    CUnderlineRemover remover(b.ToImage(), kUnit, kBase);
    EXPECT_TRUE(remover.CleanWholeImage()) << c.length;
    EXPECT_EQ(remover.IsCleanUnderline(c.wordWidth, kUnit), c.clean) << c.length << " " << c.wordWidth;
  }
}

TEST(UnderlineRemover, RectanglesOfFourUnitsAreWide) {
  // Short runs only, so a wide rectangle finds no underline stroke: letter
  // strokes on the left, a short band inside the narrow rectangle.
  DenseBitmap b(100, 30);
  for (int x = 0; x < 60; x += 4) Fill(b, {x, 5, x + 2, 25});
  for (int x = 60; x < 98; x += 4) Fill(b, {x, 11, x + 2, 14});
  const CRLEImage image = b.ToImage();
  const int u = 10;
  auto rects = [](std::initializer_list<CRect> list) {
    Corv::CArray<CRect> out;
    for (const CRect& r : list) out.Add(r);
    return out;
  };
  {
    CUnderlineRemover remover(image, u, 20);
    EXPECT_FALSE(remover.RemoveNarrowUnderlines(rects({{55, 10, 95, 15}}))); // 4u wide: not narrow
    EXPECT_TRUE(remover.GetImage() == image);
  }
  DenseBitmap expected = b;
  for (int x = 60; x < 98; ++x)
    for (int y = 11; y < 14; ++y) expected.Set(x, y, false);
  for (bool wide : {false, true}) {
    CUnderlineRemover remover(image, u, 20);
    // 4u: a root area; 3.9u: a narrow piece, its runs inside the rows removed.
    const Corv::CArray<CRect> both = rects({{0, 0, 40, 30}, {60, 10, 99, 15}});
    EXPECT_TRUE(wide ? remover.RemoveWideUnderlines(both) : remover.RemoveNarrowUnderlines(both));
    EXPECT_EQ(DenseBitmap::FromImage(remover.GetImage()), expected) << wide;
  }
}

} // namespace
