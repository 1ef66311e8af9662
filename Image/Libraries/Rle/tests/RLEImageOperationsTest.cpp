/*
 * Checks the picture operations of CRLEImage against plain per-pixel versions on random bitmaps,
 * then pins down edge cases with small hand-made pictures. A table pairs each operation with its
 * reference; one test drives the whole table with the same source and parameter on both sides and
 * compares the results as text. Other tests cover counts, rounding of slants, null results,
 * in-place work and rejected arguments. A bitmap of width 0 in a reference means that the
 * operation must return a null image.
 */
#include "Image/Libraries/Rle/RLEDenseForms.h"
#include "Image/Libraries/Rle/RLEImage.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using Support::DenseBitmap;
using Support::ExpectInternalError;
using Support::MakeImage;
using Support::MakeImageFromText;
using Support::ReducePairReference;
using Support::RunList;
using Support::Stretches;

namespace {

constexpr const char* kSource = "image/libraries/rle/src/rleimage";

// y * num / den rounded to the nearest with halves toward zero, written as
// sign * floor((2|n| + |d| - 1) / 2|d|).
int RoundHalfTowardZero(long long n, long long d) {
  // Moves the sign into n, so only the magnitude is rounded below. For 3/2 that is (6 + 1) / 4 = 1
  // and for 5/2 it is (10 + 1) / 4 = 2, while 2/3 gives (4 + 2) / 6 = 1. d must not be 0.
  if (d < 0) n = -n, d = -d;
  const long long a = n < 0 ? -n : n;
  const long long q = (2 * a + d - 1) / (2 * d);
  return static_cast<int>(n < 0 ? -q : q);
}

// Right and bottom are exclusive, and the pixel at (left, top) lands at (0, 0).
DenseBitmap Crop(const DenseBitmap& b, int left, int top, int right, int bottom) {
  DenseBitmap r(right - left, bottom - top);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) r.Set(x - left, y - top, b.Get(x, y));
  return r;
}

// An operation: the expected picture (null result = nullopt bitmap with
// width 0) and the run-length result, for a source and a parameter.
struct ImageOperationCase {
  const char* name;
  // Both functions get the same raw parameter and must reduce it by the same formula, otherwise
  // they would run different operations and the comparison would mean nothing.
  std::function<DenseBitmap(const DenseBitmap&, int)> expected;
  std::function<CRLEImage(const CRLEImage&, int)> actual;
};

// A bitmap of width 0 stands for the null handle.
DenseBitmap Null() { return DenseBitmap(); }

// Operations that change an image in place are run on a copy of the handle, which shares its body
// with the source. The driving test can thus also see whether an operation writes into a shared
// body.
std::vector<ImageOperationCase> ImageOperationCases() {
  return {
      {"Transpose",
       [](const DenseBitmap& b, int) {
         DenseBitmap r(b.Height(), b.Width());
         for (int y = 0; y < b.Height(); ++y)
           for (int x = 0; x < b.Width(); ++x) r.Set(y, x, b.Get(x, y));
         return r;
       },
       [](const CRLEImage& i, int) { return i.Transpose(); }},
      {"ReduceTwice",
       [](const DenseBitmap& b, int) {
         // A single row has no partner to be reduced with, so nothing is left.
         if (b.Height() == 1) return Null();
         // An odd width is rounded up but an odd last row is dropped: 5 x 3 becomes 3 x 1.
         DenseBitmap r((b.Width() + 1) / 2, b.Height() / 2);
         for (int k = 0; k < r.Height(); ++k) ReducePairReference(b, 2 * k, 2 * k + 1, r, k);
         return r;
       },
       [](const CRLEImage& i, int) { return i.ReduceTwice(); }},
      {"DoubleSize",
       [](const DenseBitmap& b, int) {
         DenseBitmap r(2 * b.Width(), 2 * b.Height());
         for (int y = 0; y < r.Height(); ++y)
           for (int x = 0; x < r.Width(); ++x) r.Set(x, y, b.Get(x / 2, y / 2));
         return r;
       },
       [](const CRLEImage& i, int) { return i.DoubleSize(); }},
      {"ScaleWidth",
       [](const DenseBitmap& b, int p) { return Support::ScaledToWidth(b, 1 + p % (3 * b.Width())); },
       [](const CRLEImage& i, int p) {
         // The target width runs from 1 to three times the source width, so both shrinking and
         // stretching are covered.
         CRLEImage r = i;
         r.ScaleWidth(1 + p % (3 * i.GetWidth()));
         return r;
       }},
      {"Slant",
       [](const DenseBitmap& b, int p) {
         // Shear from -3 to 3 over 1 to 5: p = 8 gives num = -2 and den = 4. A num of 0 occurs as
         // well, which is the case without shear.
         const int num = p % 7 - 3, den = 1 + p % 5;
         // Start values beyond any reachable column, so lo > hi afterwards means that no black
         // pixel was found.
         int lo = 1 << 30, hi = -(1 << 30);
         for (int y = 0; y < b.Height(); ++y)
           for (int x = 0; x < b.Width(); ++x)
             if (b.Get(x, y)) {
               // A pixel of row y moves left by the rounded y * num / den. The first pass only
               // finds the range of black columns after the move, because the result is cut to
               // that range.
               lo = std::min(lo, x - RoundHalfTowardZero(1LL * y * num, den));
               hi = std::max(hi, x + 1 - RoundHalfTowardZero(1LL * y * num, den));
             }
         // A white picture has no black range to cut to; it shrinks to one white column and keeps
         // its height.
         if (lo > hi) return DenseBitmap(1, b.Height());
         DenseBitmap r(hi - lo, b.Height());
         for (int y = 0; y < b.Height(); ++y)
           for (int x = 0; x < b.Width(); ++x)
             if (b.Get(x, y)) r.Set(x - RoundHalfTowardZero(1LL * y * num, den) - lo, y);
         return r;
       },
       [](const CRLEImage& i, int p) {
         CRLEImage r = i;
         // The offset isn't compared here; SlantRounding and SlantWithoutShearCutsToTheBlack check
         // its value.
         Corv::i32 offset = -99;
         r.Slant(p % 7 - 3, 1 + p % 5, offset);
         return r;
       }},
      {"ExtractRect",
       [](const DenseBitmap& b, int p) {
         // Keeps 0 <= l <= r <= width, so the rectangle is always legal but may be empty. At width
         // 10, p = 25 gives l = 25 % 11 = 3 and r = 3 + 8 % 8 = 3, which must yield a null image.
         const int l = p % (b.Width() + 1), r = l + (p / 3) % (b.Width() - l + 1);
         const int t = (p / 7) % (b.Height() + 1), bo = t + (p / 11) % (b.Height() - t + 1);
         if (l == r || t == bo) return Null();
         return Crop(b, l, t, r, bo);
       },
       [](const CRLEImage& i, int p) {
         // Must stay in step with the formulas of the reference above, or the two sides cut
         // different rectangles.
         const int w = i.GetWidth(), h = i.GetHeight();
         const int l = p % (w + 1), r = l + (p / 3) % (w - l + 1);
         const int t = (p / 7) % (h + 1), bo = t + (p / 11) % (h - t + 1);
         return i.ExtractRect(Corv::CRect{l, t, r, bo});
       }},
      {"CutWhiteMargins",
       [](const DenseBitmap& b, int) {
         // Starts as an inside-out box that each black pixel widens. Rows are visited downward, so
         // bo can simply take the latest y + 1.
         int l = b.Width(), t = b.Height(), r = 0, bo = 0;
         for (int y = 0; y < b.Height(); ++y)
           for (int x = 0; x < b.Width(); ++x)
             if (b.Get(x, y)) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + 1), bo = y + 1;
         // Any black pixel makes r at least 1, so 0 means the picture is white.
         if (r == 0) return Null();
         return Crop(b, l, t, r, bo);
       },
       [](const CRLEImage& i, int) {
         CRLEImage r = i;
         Corv::i32 top, left;
         r.CutWhiteMargins(top, left);
         return r;
       }},
      {"Invert", [](const DenseBitmap& b, int) { return Support::Inverted(b); },
       [](const CRLEImage& i, int) { return i.Invert(); }},
      {"Mirror", [](const DenseBitmap& b, int) { return Support::Mirrored(b); },
       [](const CRLEImage& i, int) {
         CRLEImage r = i;
         r.Mirror();
         return r;
       }},
      {"WidenRight", [](const DenseBitmap& b, int p) { return Support::WidenedRight(b, p % 4); },
       [](const CRLEImage& i, int p) {
         CRLEImage r = i;
         r.WidenRight(p % 4);
         return r;
       }},
      {"ShrinkRight",
       [](const DenseBitmap& b, int p) {
         // Tracks the rightmost end after shrinking. The result is cut to that width on the right
         // only; white columns on the left stay.
         int width = 0;
         DenseBitmap r(b.Width(), b.Height());
         for (int y = 0; y < b.Height(); ++y)
           for (auto [s, e] : Stretches(b, y)) {
             // One column of each run always remains: {2, 4} shrunk by 4 ends at max(0, 3) = 3.
             const int end = std::max(e - p % 5, s + 1);
             width = std::max(width, end);
             for (int x = s; x < end; ++x) r.Set(x, y);
           }
         if (width == 0) return Null();
         return Crop(r, 0, 0, width, b.Height());
       },
       [](const CRLEImage& i, int p) {
         CRLEImage r = i;
         r.ShrinkRight(p % 5);
         return r;
       }},
      {"RemoveShortRuns", [](const DenseBitmap& b, int p) { return Support::WithoutShortRuns(b, p % 4); },
       [](const CRLEImage& i, int p) {
         CRLEImage r = i;
         r.RemoveShortRuns(p % 4);
         return r;
       }},
      {"FillShortGaps", [](const DenseBitmap& b, int p) { return Support::WithShortGapsFilled(b, p % 4); },
       [](const CRLEImage& i, int p) {
         CRLEImage r = i;
         r.FillShortGaps(p % 4);
         return r;
       }},
      {"IntersectWithShifted",
       [](const DenseBitmap& b, int) {
         DenseBitmap r(b.Width(), b.Height());
         // A pixel survives only if its mirror image in the same row is black too.
         for (int y = 0; y < b.Height(); ++y)
           for (int x = 0; x < b.Width(); ++x) r.Set(x, y, b.Get(x, y) && b.Get(b.Width() - 1 - x, y));
         return r;
       },
       [](const CRLEImage& i, int) {
         CRLEImage mirrored = i;
         mirrored.Mirror();
         return i & mirrored;
       }},
  };
}

// Runs the whole table on 200 random pictures, each operation starting from the same image. Sizes
// begin at 1, so single rows and single columns turn up as well.
TEST(RLEImageOperations, MatchDenseReferenceOnRandomImages) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> width(1, 40), height(1, 12), param(0, 100000);
  const std::vector<ImageOperationCase> cases = ImageOperationCases();
  for (int trial = 0; trial < 200; ++trial) {
    const DenseBitmap source = Support::RandomBitmap(rng, width(rng), height(rng), 1 + trial % 6);
    const CRLEImage image = source.ToImage();
    const CRLEImage shared = image; // every operation must leave shared bodies alone
    const int p = param(rng);
    for (const ImageOperationCase& c : cases) {
      // Names the operation, the parameter and the source picture, so that a failure can be
      // rebuilt as a small fixed case.
      SCOPED_TRACE(std::string(c.name) + " p=" + std::to_string(p) + "\n" + source.ToText());
      const CRLEImage result = c.actual(image, p);
      // Validity comes first, because the size and pixel checks below read the body and make sense
      // only for a sound one.
      ASSERT_TRUE(result.IsValid());
      const DenseBitmap expected = c.expected(source, p);
      if (expected.Width() == 0) {
        EXPECT_TRUE(result.IsNull());
        continue;
      }
      ASSERT_FALSE(result.IsNull());
      EXPECT_EQ(result.GetWidth(), expected.Width());
      EXPECT_EQ(result.GetHeight(), expected.Height());
      // Compared as text so that a mismatch prints both pictures.
      EXPECT_EQ(DenseBitmap::FromImage(result).ToText(), expected.ToText());
    }
    EXPECT_EQ(DenseBitmap::FromImage(image), source);
    // Comparing pixels alone would miss a source handle that was quietly given a new body.
    EXPECT_EQ(image.GetBody(), shared.GetBody());
  }
}

TEST(RLEImageOperations, CountsMatchDenseReference) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> width(1, 40), height(1, 12);
  for (int trial = 0; trial < 100; ++trial) {
    const DenseBitmap b = Support::RandomBitmap(rng, width(rng), height(rng), 1 + trial % 4);
    const CRLEImage image = b.ToImage();
    SCOPED_TRACE(b.ToText());
    // Columns satisfy 0 <= l <= r <= width: trial 3 at width 10 gives l = 3 and r = 3 + 15 % 8 =
    // 10. Both the columns and the rows can be empty, in which case the count must be 0.
    const int l = trial % (b.Width() + 1), r = l + (trial * 5) % (b.Width() - l + 1);
    const int t = trial % (b.Height() + 1), bo = b.Height();
    int black = 0;
    for (int y = t; y < bo; ++y)
      for (int x = l; x < r; ++x) black += b.Get(x, y);
    EXPECT_EQ(image.CalculateBlackInRect(Corv::CRect{l, t, r, bo}), black);
    EXPECT_EQ(image.CalculateBlackCount(), b.BlackCount());

    // The limit is inclusive, so a run of exactly maxLength pixels counts as short. With 0 nothing
    // may be counted.
    const int maxLength = trial % 4;
    int count = 0, sum = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (auto [s, e] : Stretches(b, y))
        if (e - s <= maxLength) ++count, sum += e - s;
    Corv::i32 c, s, n;
    image.CountShortRuns(maxLength, c, s, n);
    EXPECT_EQ(c, count);
    EXPECT_EQ(s, sum);
    // The third output is the length of the whole row data, not a number of short runs.
    EXPECT_EQ(n, image.GetDataLength());

    const CByteRaster bytes(image);
    const CPixelSumTable table(image);
    EXPECT_EQ(table.BlackCount, b.BlackCount());
    for (int y = 0; y < b.Height(); ++y) {
      int rowBlack = 0;
      for (int x = 0; x < b.Width(); ++x) {
        // The byte raster stores black as 255, while the sum table answers 1 for the same pixel.
        // ASSERT stops at the first wrong pixel instead of reporting each one.
        ASSERT_EQ(bytes.GetRow(y)[x], b.Get(x, y) ? 255 : 0);
        ASSERT_EQ(table.Pixel(x, y), b.Get(x, y) ? 1 : 0);
        int column = 0;
        // A column sum includes row y itself. It is added up afresh from row 0 for each pixel, so
        // the reference has no running state of its own to get wrong.
        for (int k = 0; k <= y; ++k) column += b.Get(x, k);
        ASSERT_EQ(table.ColumnSum(x, y), column);
        rowBlack += b.Get(x, y);
      }
      EXPECT_EQ(table.RowCounts[y], rowBlack);
    }
  }
}

// Transposing twice must give back the source. The sizes vary from 1 x 1 up to 37 x 11, and the
// swapped width and height are checked after the first step.
TEST(RLEImageOperations, TransposeTwiceRoundTrips) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 50; ++trial) {
    const CRLEImage image = Support::RandomBitmap(rng, 1 + trial % 37, 1 + trial % 11).ToImage();
    const CRLEImage once = image.Transpose();
    EXPECT_EQ(once.GetWidth(), image.GetHeight());
    EXPECT_EQ(once.GetHeight(), image.GetWidth());
    EXPECT_TRUE(once.Transpose() == image);
  }
}

TEST(RLEImageOperations, SlantRounding) {
  // One black pixel at column 10 in every row: row y lands at 10 - R(y) - offset.
  std::vector<RunList> rows(6, RunList{{10, 11}});
  // Covers exact halves in both directions, a fraction that is no half, a sign carried by the
  // denominator, and no shear at all. Expected shifts are written out by hand, independent of
  // RoundHalfTowardZero.
  struct Case {
    int num, den;
    std::vector<int> r; // R(0) .. R(5)
  } cases[] = {
      {1, 2, {0, 0, 1, 1, 2, 2}}, // R(3) = 1.5 -> 1, R(5) = 2.5 -> 2
      {-1, 2, {0, 0, -1, -1, -2, -2}},
      {2, 3, {0, 1, 1, 2, 3, 3}},
      {1, -2, {0, 0, -1, -1, -2, -2}},
      {0, 1, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CRLEImage image = MakeImage(20, rows);
    Corv::i32 offset = 0;
    image.Slant(c.num, c.den, offset);
    // The largest shift gives the leftmost pixel, which becomes column 0. For 1/2 the largest is
    // 2, so the offset is 8; row 5 then lands at 10 - 2 - 8 = 0 and row 0 at 10 - 0 - 8 = 2.
    const int lo = 10 - *std::max_element(c.r.begin(), c.r.end());
    EXPECT_EQ(offset, lo) << c.num << "/" << c.den;
    const std::vector<RunList> got = Support::RunsOf(image);
    for (int y = 0; y < 6; ++y) {
      const int x = 10 - c.r[y] - offset;
      EXPECT_EQ(got[y], (RunList{{x, x + 1}})) << c.num << "/" << c.den << " row " << y;
    }
  }
}

// Even with no shear the result is cut to the black columns 3 to 9: {4, 9} becomes {1, 6} and the
// width 6. The empty middle row must survive. A white image has nothing to cut to and ends one
// column wide with offset 0.
TEST(RLEImageOperations, SlantWithoutShearCutsToTheBlack) {
  CRLEImage image = MakeImage(20, {{{3, 5}}, {}, {{4, 9}}});
  Corv::i32 offset = 0;
  image.Slant(0, 1, offset);
  EXPECT_EQ(offset, 3);
  EXPECT_EQ(image.GetWidth(), 6);
  EXPECT_EQ(Support::RunsOf(image), (std::vector<RunList>{{{0, 2}}, {}, {{1, 6}}}));

  CRLEImage white = MakeImage(20, {{}, {}});
  white.Slant(3, 2, offset);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(white.GetWidth(), 1);
  EXPECT_EQ(white.GetHeight(), 2);
}

TEST(RLEImageOperations, CutWhiteMarginsEdges) {
  struct Case {
    std::vector<std::string> picture;
    // Rows removed at the top and columns removed at the left. For the white picture these are its
    // height and 0x7FFFFFFF, the same values FindRLEMargins yields when there is no black.
    int top, left;
    std::vector<std::string> result; // empty: the handle becomes null
  } cases[] = {
      {{".....", "..#..", ".##..", "....."}, 1, 1, {".#", "##"}},
      {{"#...#", "....."}, 0, 0, {"#...#"}},
      {{"##", "##"}, 0, 0, {"##", "##"}},
      {{".....", "....."}, 2, 0x7FFFFFFF, {}},
      {{"...", "..#"}, 1, 2, {"#"}},
  };
  for (const Case& c : cases) {
    CRLEImage image = MakeImageFromText(c.picture);
    // Remembered to prove that an unshared image keeps its body when it is cut.
    const CRLEImageData* before = image.GetBody();
    // No case expects -1, so an output that was never set would show up.
    Corv::i32 top = -1, left = -1;
    image.CutWhiteMargins(top, left);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(left, c.left);
    if (c.result.empty()) {
      EXPECT_TRUE(image.IsNull());
      continue;
    }
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetBody(), before); // in place
    EXPECT_TRUE(image == MakeImageFromText(c.result)) << DenseBitmap::FromImage(image).ToText();
  }
}

TEST(RLEImageOperations, ShrinkRightEdges) {
  for (int d = 0; d <= 10; ++d) {
    CRLEImage image = MakeImage(10, {{{2, 10}}});
    image.ShrinkRight(d);
    // The run {2, 10} loses d columns until one is left: d = 7 already gives end 3, and larger
    // values change nothing more. The width follows the end.
    const int end = d < 8 ? 10 - d : 3;
    EXPECT_EQ(image.GetWidth(), end) << d;
    EXPECT_EQ(Support::RunsOf(image), (std::vector<RunList>{{{2, end}}})) << d;
  }
  // With no run there is no end to take a width from, so the image becomes null.
  CRLEImage white = MakeImage(10, {{}, {}});
  white.ShrinkRight(1);
  EXPECT_TRUE(white.IsNull());
}

TEST(RLEImageOperations, ReduceAndScaleByPowersOfTwo) {
  EXPECT_TRUE(MakeImage(5, {{{0, 5}}}).ReduceTwice().IsNull());
  const CRLEImage three = MakeImage(1, {{{0, 1}}, {{0, 1}}, {{0, 1}}});
  const CRLEImage reduced = three.ReduceTwice();
  EXPECT_EQ(reduced.GetHeight(), 1);
  EXPECT_EQ(reduced.GetWidth(), 1);
  // Exponent 0 must hand back the very same body, not an equal copy.
  EXPECT_EQ(three.ScaleByPowerOfTwo(0).GetBody(), three.GetBody());
  EXPECT_TRUE(three.ScaleByPowerOfTwo(2) == three.DoubleSize().DoubleSize());
  EXPECT_TRUE(three.ScaleByPowerOfTwo(-1) == reduced);
  // Reduced to nothing, the image stays null for the remaining steps.
  EXPECT_TRUE(three.ScaleByPowerOfTwo(-3).IsNull());
  // An enlarged image is halved through the same path as ReduceTwice.
  EXPECT_TRUE(three.DoubleSize().ScaleByPowerOfTwo(-1) == three.DoubleSize().ReduceTwice());
}

TEST(RLEImageOperations, ExtractFullRectangleIsEqual) {
  std::mt19937 rng(8);
  const CRLEImage image = Support::RandomBitmap(rng, 17, 6).ToImage();
  EXPECT_TRUE(image.ExtractRect(Corv::CRect{0, 0, 17, 6}) == image);
  // No columns gives a null image, whereas counting black over no rows, as below, is allowed and
  // gives 0.
  EXPECT_TRUE(image.ExtractRect(Corv::CRect{3, 0, 3, 6}).IsNull());
  EXPECT_EQ(image.CalculateBlackInRect(Corv::CRect{3, 2, 9, 2}), 0);
}

// Each call breaks one argument rule and must raise an internal error at the expected place. The
// image is compared with a fresh one at the end to show that the failed calls changed nothing.
TEST(RLEImageOperations, ArgumentErrors) {
  CRLEImage image = MakeImage(10, {{{1, 4}}, {{2, 3}}});
  ExpectInternalError([&] { image.ExtractRect(Corv::CRect{0, 0, 11, 2}); }, kSource, 496);
  ExpectInternalError([&] { image.ExtractRect(Corv::CRect{-1, 0, 5, 2}); }, kSource, 496);
  ExpectInternalError([&] { image.CalculateBlackInRect(Corv::CRect{0, 1, 5, 3}); }, kSource, 1070);
  ExpectInternalError([&] { image.RemoveShortRuns(-1); }, kSource, 1048);
  ExpectInternalError([&] { image.FillShortGaps(-1); }, kSource, 1057);
  ExpectInternalError([&] {
    Corv::i32 a, b, c;
    image.CountShortRuns(-1, a, b, c);
  }, kSource, 1136);
  ExpectInternalError([&] { image.ScaleWidth(0); }, kSource, 677);
  // One null operand is an error, but two null operands are accepted and give null. The next two
  // lines differ only in width and only in height.
  ExpectInternalError([&] { (void)(image & CRLEImage()); }, kSource, 1456);
  ExpectInternalError([&] { (void)(image & MakeImage(9, {{}, {}})); }, kSource, 1457);
  ExpectInternalError([&] { (void)(image & MakeImage(10, {{}})); }, kSource, 1458);
  EXPECT_TRUE((CRLEImage() & CRLEImage()).IsNull());
  // Doubling would need 40000 columns, more than a 16-bit coordinate can hold.
  ExpectInternalError([&] { MakeImage(20000, {{}}).DoubleSize(); }, kSource, 441);
  ExpectInternalError([&] {
    CRLEImage tall = MakeImage(10, std::vector<RunList>(40, RunList{{0, 1}}));
    Corv::i32 offset;
    tall.Slant(1000, 1, offset); // 39 * 1000 columns of shear
  }, kSource, 816);
  // The argument checks leave the image as it was.
  EXPECT_TRUE(image == MakeImage(10, {{{1, 4}}, {{2, 3}}}));
}

} // namespace
