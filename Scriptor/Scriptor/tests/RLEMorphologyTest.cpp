/*
 * Checks operations on run-length images against slow pixel by pixel versions of the same rules.
 * Random bitmaps are converted to runs, processed, converted back and compared with the reference
 * result; a second test fixes edge cases by hand. The operations grow shapes to the right and down
 * only, and the references have to keep that same anchor.
 */
#include "Scriptor/Scriptor/RLEMorphology.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Support::DenseBitmap;

// Besides converting, this checks that the result is well formed and has kept the size of the
// input.
DenseBitmap Dense(const CRLEImage& image, const DenseBitmap& like) {
  EXPECT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetWidth(), like.Width());
  EXPECT_EQ(image.GetHeight(), like.Height());
  return DenseBitmap::FromImage(image, like.Width(), like.Height());
}

// Pixel references of the operations.
DenseBitmap DilatedReference(const DenseBitmap& b, i32 k) {
  DenseBitmap out(b.Width(), b.Height());
  for (i32 y = 0; y < b.Height(); ++y)
    for (i32 x = 0; x < b.Width(); ++x)
      for (i32 dy = 0; dy <= k; ++dy)
        for (i32 dx = 0; dx <= k; ++dx)
          if (b.Get(x - dx, y - dy)) out.Set(x, y);
  return out;
}

// A pixel stays if it and the k pixels below it are black. The last k rows stay white, because
// their column would leave the bitmap.
DenseBitmap ErodedVerticallyReference(const DenseBitmap& b, i32 k) {
  DenseBitmap out(b.Width(), b.Height());
  for (i32 y = 0; y + k < b.Height(); ++y)
    for (i32 x = 0; x < b.Width(); ++x) {
      bool all = true;
      for (i32 dy = 0; dy <= k; ++dy) all = all && b.Get(x, y + dy);
      out.Set(x, y, all);
    }
  return out;
}

// Neighbours are read from the input and not from the output, so removing one pixel does not take
// away another's support.
DenseBitmap SupportedReference(const DenseBitmap& b) {
  DenseBitmap out(b.Width(), b.Height());
  for (i32 y = 0; y < b.Height(); ++y)
    for (i32 x = 0; x < b.Width(); ++x) out.Set(x, y, b.Get(x, y) && (b.Get(x, y - 1) || b.Get(x, y + 1)));
  return out;
}

DenseBitmap PastedReference(const DenseBitmap& inner, const DenseBitmap& outer, const Corv::CRect& r) {
  DenseBitmap out = outer;
  for (i32 y = 0; y < outer.Height(); ++y)
    for (i32 x = 0; x < outer.Width(); ++x)
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) out.Set(x, y, inner.Get(x, y));
  return out;
}

TEST(RLEMorphology, AgreesWithThePixelReference) {
  std::mt19937 rng(17);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // Widths run from 5 to 41 and heights from 1 to 11, so bitmaps with a single row are covered.
    const i32 w = 5 + round % 37, h = 1 + round % 11;
    const DenseBitmap b = Support::RandomBitmap(rng, w, h);
    const CRLEImage image = b.ToImage();
    for (i32 k : {0, 1, 2, 4}) {
      EXPECT_EQ(Dense(DilateRLE(image, k), b), DilatedReference(b, k)) << k;
      EXPECT_EQ(Dense(ErodeRLEVertically(image, k), b), ErodedVerticallyReference(b, k)) << k;
    }
    EXPECT_EQ(Dense(KeepVerticallySupported(image), b), SupportedReference(b));
    const DenseBitmap other = Support::RandomBitmap(rng, w, h);
    // Besides inner and full rectangles there is one reaching past all edges, one without width
    // and one wholly to the right of the image; the last two must change nothing when pasted and
    // copy nothing.
    const Corv::CRect rects[] = {{2, 1, w - 1, h}, {0, 0, w, h}, {-3, -2, w + 5, h + 5}, {3, 0, 3, h}, {w, 0, w + 2, h}};
    for (const Corv::CRect& r : rects) {
      const Corv::CRect clipped{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, w), std::min(r.bottom, h)};
      EXPECT_EQ(Dense(PasteRLERect(image, other.ToImage(), r), b), PastedReference(b, other, clipped));
      EXPECT_EQ(Dense(CopyRLERect(image, r), b), PastedReference(b, DenseBitmap(w, h), clipped));
    }
  }
}

TEST(RLEMorphology, EdgeCases) {
  // k = 0 shares the image; a pixel grows to 3 x 3, clipped at the edges.
  const CRLEImage dot = DenseBitmap::FromText({"......", "....#.", "......", "......"}).ToImage();
  EXPECT_EQ(DilateRLE(dot, 0).GetBody(), dot.GetBody());
  EXPECT_EQ(DenseBitmap::FromImage(DilateRLE(dot, 2)),
            DenseBitmap::FromText({"......", "....##", "....##", "....##"}));

  // Only the right end of a run moves. Here the runs become {0, 5} and {5, 9}, which touch and
  // must be merged into one.
  CRLEImage runs = Support::MakeImage(12, {{{0, 3}, {5, 7}}});
  WidenRLERuns(runs, 2);
  EXPECT_EQ(Support::RunsOf(runs), (std::vector<Support::RunList>{{{0, 9}}}));
  // Shortened by 2, the first run has no pixels left and is dropped.
  runs = Support::MakeImage(12, {{{0, 2}, {4, 9}}});
  WidenRLERuns(runs, -2);
  EXPECT_EQ(Support::RunsOf(runs), (std::vector<Support::RunList>{{{4, 7}}}));
  // The second run would end at 13 and is clipped to the width 12. The first ends at 7, one short
  // of the next, so they stay apart.
  runs = Support::MakeImage(12, {{{2, 4}, {8, 10}}});
  WidenRLERuns(runs, 3);
  EXPECT_EQ(Support::RunsOf(runs), (std::vector<Support::RunList>{{{2, 7}, {8, 12}}}));

  // An opening with k = 2 removes a line 2 rows high and keeps a 3 x 3 square.
  const DenseBitmap shapes = DenseBitmap::FromText({
      "..........", "###.......", "###..#####", "###..#####", "..........",
  });
  CRLEImage opened = shapes.ToImage();
  // Shortening runs by 2 and eroding by 2 leaves one pixel of the square, its top left corner.
  // Dilation grows it back to the right and down, so the square returns to its old place. The bar
  // is only two rows high, so erosion removes it.
  WidenRLERuns(opened, -2);
  opened = ErodeRLEVertically(opened, 2);
  opened = DilateRLE(opened, 2);
  EXPECT_EQ(DenseBitmap::FromImage(opened, 10, 5),
            DenseBitmap::FromText({"..........", "###.......", "###.......", "###.......", ".........."}));

  // A line one pixel high has no vertical support; two pixels high has.
  const CRLEImage lines = DenseBitmap::FromText({"#####", ".....", "#####", "#####"}).ToImage();
  EXPECT_EQ(DenseBitmap::FromImage(KeepVerticallySupported(lines), 5, 4),
            DenseBitmap::FromText({".....", ".....", "#####", "#####"}));
  EXPECT_FALSE(KeepVerticallySupported(Support::MakeImage(5, {{{0, 5}}})).HasBlack());

  EXPECT_EQ(Support::InternalErrorOf([&] { DilateRLEVertically(dot, -1); }).first, "Scriptor/TextureExtractor");
  // The images are 6 and 5 columns wide, and pasting between different sizes is an internal error.
  EXPECT_EQ(Support::InternalErrorOf([&] { PasteRLERect(dot, lines, {0, 0, 1, 1}); }).first,
            "Scriptor/TextureExtractor");
}

} // namespace
