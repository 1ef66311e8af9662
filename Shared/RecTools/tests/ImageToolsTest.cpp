// The image measures of the tools: raster frame, fullness and the biggest
// contour with its holes.
#include "Shared/RecTools/ImageTools.h"

#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/METRIMAG.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the chain the tools work on. Members are initialised in declaration order; holder takes
// pointers to metrics and vector, and tools takes holder, so they must stay declared in this
// order.
struct CTools {
  explicit CTools(const std::vector<std::string>& picture)
      : metrics(Support::MakeImageFromText(picture),
                {10, 20, 10 + static_cast<int>(picture[0].size()), 20 + static_cast<int>(picture.size())},
                static_cast<int>(picture.size()), 20, 0x7FFFFFFF, -1),
        vector(new CVectorImage()),
        holder(&metrics, vector.get(), 3 * 1024, false),
        tools(holder) {}
  CImageWithMetrics metrics;
  Corv::CPtr<CVectorImage> vector;
  CImagesAndFeaturesHolder holder;
  CImageTools tools;
};

TEST(ImageTools, RasterFrameFullnessAndARingsHole) {
  CTools ring({"######",
               "#....#",
               "#....#",
               "######"});
  const CCrackRect& box = ring.holder.GetContourImage().GetBox();
  const CImageRect frame = ring.tools.GetRasterFrame();
  // The frame starts one before the contour box at the left and top, yet ends with it at the right
  // and bottom.
  EXPECT_EQ(frame.left, box.left - 1);
  EXPECT_EQ(frame.top, box.top - 1);
  EXPECT_EQ(frame.right, box.right);
  EXPECT_EQ(frame.bottom, box.bottom);
  // 16 black of 24 pixels.
  EXPECT_EQ(ring.tools.ImageFullness().Raw(), 16 * 1024 / 24);
  const IImageToolsMeasures::CBiggestContour biggest = ring.tools.GetBiggestContourInRasterFrame();
  EXPECT_TRUE(biggest.Found);
  ASSERT_NE(biggest.Contour, nullptr);
  // The white interior is a child of the outer contour.
  EXPECT_EQ(biggest.Contour->GetChildCount(), 1);
}

TEST(ImageTools, BiggestContourIsUndefinedWhenTied) {
  CTools two({"##..##",
              "##..##"});
  // Two blocks of 4 pixels tie, so Found is true while Contour is null; a caller has to test the
  // pointer as well.
  const IImageToolsMeasures::CBiggestContour tied = two.tools.GetBiggestContourInRasterFrame();
  EXPECT_TRUE(tied.Found);
  EXPECT_EQ(tied.Contour, nullptr);

  CTools unequal({"##..#",
                  "##..."});
  const CContour* left = unequal.tools.GetBiggestContourInRasterFrame().Contour;
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetArea(), 4);
  // Only contours whose box lies wholly inside the rectangle count.
  const CImageRect frame = unequal.tools.GetRasterFrame();
  // The frame starts one left of the box, so left + 2 falls inside the 2-pixel block and rules it
  // out, leaving the single pixel of area 1.
  const CContour* right =
      unequal.tools.GetBiggestContour(CImageRect(frame.left + 2, frame.top, frame.right, frame.bottom));
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->GetArea(), 1);
  // Pulling the right edge in by 2 shuts out the pixel in the last column too, and with no contour
  // left the result is null.
  EXPECT_EQ(unequal.tools.GetBiggestContour(CImageRect(frame.left + 2, frame.top, frame.right - 2, frame.bottom)),
            nullptr);
}

} // namespace
