/*
 * Follows contours in two directions: into segments of one direction, and back into a run-length
 * image. Small text pictures supply the contours, so the expected points and rows can be read off
 * by eye. Contours are deleted between conversions to show that the result follows the tree as it
 * stands.
 */
#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/ContourSegmentator.h"
#include "Shared/RecTools/ContourToRLEImageConvertor.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Support::MakeImageFromText;
using Segments = std::vector<std::pair<CImagePoint, CImagePoint>>;

Segments Of(const CContourSegmentator& s) {
  Segments out;
  for (const CContourSegment& seg : s.Segments()) out.push_back({seg.first, seg.second});
  return out;
}

TEST(ContourSegmentator, Fixtures) {
  CContourImage run(MakeImageFromText({"###"}), false);
  CContourSegmentator s(run.GetFirstContour());
  s.BuildSegments();
  // A one-pixel-high run is traced there and back, and the walk closes with a segment of no length
  // at its starting point. Merging removes that last one.
  EXPECT_EQ(Of(s), (Segments{{{2, 0}, {0, 0}}, {{0, 0}, {2, 0}}, {{2, 0}, {2, 0}}}));
  s.MergeCollinearSegments();
  EXPECT_EQ(Of(s), (Segments{{{2, 0}, {0, 0}}, {{0, 0}, {2, 0}}}));

  CContourImage square(MakeImageFromText({"##", "##"}), false);
  CContourSegmentator q(square.GetFirstContour());
  const Segments expected{{{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}, {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}};
  q.BuildSegments();
  EXPECT_EQ(Of(q), expected);
  // Segment builds and merges in one call; the four sides turn at each corner, so nothing can be
  // joined.
  q.Segment();
  EXPECT_EQ(Of(q), expected);

  // Merging joins consecutive segments of one direction.
  CContourImage bar(MakeImageFromText({"######"}), false);
  CContourSegmentator b(bar.GetFirstContour());
  b.Segment();
  for (int i = 1; i < b.GetSegmentCount(); ++i)
    EXPECT_NE(VectorDirection(b.GetSegment(i).second.x - b.GetSegment(i).first.x,
                              b.GetSegment(i).second.y - b.GetSegment(i).first.y),
              VectorDirection(b.GetSegment(i - 1).second.x - b.GetSegment(i - 1).first.x,
                              b.GetSegment(i - 1).second.y - b.GetSegment(i - 1).first.y));

  EXPECT_EQ(Support::InternalErrorOf([] { CContourSegmentator none(nullptr); }).second, 51);
}

TEST(ContourToRLEImageConvertor, DeletedContours) {
  const std::vector<std::string> ring{"......", ".####.", ".#..#.", ".####.", "......"};
  CRLEImage image = MakeImageFromText(ring);
  CContourImage contours(image, false);
  CContourToRLEImageConvertor convertor(6, 5);
  // There is no result to hand out before the first conversion.
  EXPECT_EQ(Support::InternalErrorOf([&] { convertor.GetResult(); }).second, 62);
  CRLEImage result;
  EXPECT_EQ(convertor.Convert(result, contours), image);
  EXPECT_EQ(convertor.GetResult(), image);

  // Deleting a contour unlinks it from its parent. The child was the hole, so the next conversion
  // fills it.
  delete contours.GetFirstContour()->GetFirstChild();
  EXPECT_EQ(contours.GetFirstContour()->GetChildCount(), 0);
  convertor.Convert(result, contours);
  EXPECT_EQ(result, MakeImageFromText({"......", ".####.", ".####.", ".####.", "......"}));
  EXPECT_TRUE(result.IsValid());

  // With no contour left the result still has five rows, because its size comes from the
  // convertor's constructor.
  delete contours.GetFirstContour();
  convertor.Convert(result, contours);
  EXPECT_EQ(result, MakeImageFromText({"......", "......", "......", "......", "......"}));
  EXPECT_FALSE(result.HasBlack());
  EXPECT_EQ(result.GetHeight(), 5);
}

} // namespace
