// The contour-pixel methods that walk a contour or read its point.
#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/VectorGeometry.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include "support/RleFixtures.h"

#include <gtest/gtest.h>

using namespace InterpreterTests;

namespace {

const Corv::CUnicodeString UNDEFINED_PIXEL = u"неопределенная точка";

class ContourPixelTest : public ::testing::Test {
protected:
  // The true argument gives the contours their pixel lists, which the walks and Point need.
  ContourPixelTest()
      : image_(Support::MakeImageFromText({"###.", "####", "##.."})), contours_(image_, true),
        contour_(contours_.GetFirstContour()) {}

  // Members are initialised in the order of declaration, and each of these is built from the one
  // before, so the order must stay.
  CRLEImage image_;
  CContourImage contours_;
  CContour* contour_;
};

TEST_F(ContourPixelTest, WalksWrapAroundThePointCount) {
  ASSERT_NE(contour_, nullptr);
  const Corv::i32 n = contour_->GetPixelCount();
  // The row that starts at index 2 expects index 3, which exists only on a contour of more than 3
  // pixels.
  ASSERT_GT(n, 3);
  struct {
    Corv::i32 index;
    Corv::i32 steps;
    Corv::i32 forward;
    Corv::i32 backward;
  } cases[] = {
      {0, 0, 0, 0},
      {0, 1, 1, n - 1},
      {0, n, 0, 0},
      {2, n + 1, 3, 1},
      {n - 1, 1, 0, n - 2},
      {1, 3 * n - 1, 0, 2},
      // A negative count still gives an index on the contour.
      {1, -1, 0, 2},
      {0, -n - 2, n - 2, 2},
  };
  // Results are taken modulo n. From index 2 with n + 1 steps, forward gives n + 3, which wraps to
  // 3, and backward gives 1 - n, which wraps to 1.
  for (const auto& c : cases) {
    CContourPixel pixel(contour_, c.index);
    CContourPixel forward = pixel.ForwardNPixels(c.steps);
    CContourPixel backward = pixel.BackwardNPixels(c.steps);
    EXPECT_EQ(forward.contour, contour_);
    EXPECT_EQ(forward.index, c.forward) << c.index << " + " << c.steps;
    EXPECT_EQ(backward.index, c.backward) << c.index << " - " << c.steps;
  }
}

TEST_F(ContourPixelTest, PointIsTheContoursPointAtTheIndex) {
  const Corv::i32 n = contour_->GetPixelCount();
  for (Corv::i32 i = 0; i < n; ++i) {
    CImagePoint p = CContourPixel(contour_, i).Point();
    EXPECT_EQ(p, contour_->GetPixel(i));
    // The fixture image is 4 pixels wide and 3 high.
    EXPECT_TRUE(p.x >= 0 && p.x < 4 && p.y >= 0 && p.y < 3) << p.x << "," << p.y;
  }
  // Index n is one past the last pixel. Point refuses it and does not wrap as the walks do.
  ExpectInternalError([&] { CContourPixel(contour_, n).Point(); }, "Shared\\RecTools\\VectorGeometry", 384);
}

TEST(ContourPixel, ContourWithoutItsPixelListIsAnInternalError) {
  CRLEImage image = Support::MakeImageFromText({"##"});
  // With false the contour has no pixel list, so even index 0 fails.
  CContourImage bare(image, false);
  CContourPixel pixel(bare.GetFirstContour(), 0);
  ExpectInternalError([&] { pixel.ForwardNPixels(1); }, "Shared\\RecTools\\VectorGeometry", 392);
  ExpectInternalError([&] { pixel.Point(); }, "Shared\\RecTools\\VectorGeometry", 392);
}

TEST(ContourPixel, UndefinedPixelRaisesTheInterpreterError) {
  CContourPixel undefined;
  ExpectInterpreterError([&] { undefined.Point(); }, UNDEFINED_PIXEL);
  ExpectInterpreterError([&] { undefined.ForwardNPixels(1); }, UNDEFINED_PIXEL);
  // Zero steps raise the error too, so an undefined pixel is refused even when no movement is
  // asked for.
  ExpectInterpreterError([&] { undefined.BackwardNPixels(0); }, UNDEFINED_PIXEL);
}

} // namespace
