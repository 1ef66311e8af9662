/*
 * Checks the bookkeeping of a division, which is an ordered row of parts over one chain list, with
 * a cut before, between and after the parts. Most tests draw strokes from point lists, append
 * parts with their chains, change the division and then compare part ranges, chain order and cut
 * limits. Parts refer to chains by position in the shared list, so each change must also move the
 * ranges of later parts. A test that makes an image ends its edit as the last step.
 */
#include "Scriptor/Scriptor/VectorImageDivision.h"

#include "support/InternalErrorCheck.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Support::InternalErrorOf;
using Support::PolylineImage;

// Each expected error pairs this name with a number, so a check that reports a different number
// fails the test even if it still refuses the call.
const std::string kSource = "Scriptor/VectorImageDivision";

// One part per chain, in chain order.
void OnePartPerChain(CVectorImageDivision& d, const CVectorImage& image) {
  for (i32 c = 0; c < image.GetChainCount(); ++c) {
    d.AppendPart();
    d.AddChainToLast(image.GetChain(c));
  }
}

TEST(VectorImageDivision, NewDivisionHasOneOpenCut) {
  CVectorImageDivision d;
  // Index 0 is accepted with no parts, as the end of an empty chain list, while index 1 is
  // refused.
  EXPECT_EQ(d.GetFirstChain(0), 0);
  EXPECT_EQ(d.GetPartCount(), 0);
  EXPECT_EQ(d.GetCut(0).LeftLimit, -32768);
  EXPECT_EQ(d.GetCut(0).RightLimit, 32767);
  EXPECT_EQ(d.GetCut(0).Class, CUT_OTHER_COMPONENT);
  EXPECT_EQ(InternalErrorOf([&] { d.GetFirstChain(1); }), std::make_pair(kSource, 64));
  EXPECT_EQ(InternalErrorOf([&] { d.RemovePart(0); }), std::make_pair(kSource, 111));
}

TEST(VectorImageDivision, LimitsFollowAddedChains) {
  auto image = PolylineImage({{{0, 0}, {10, 5}}, {{20, 0}, {30, 5}}, {{25, 8}, {40, 9}}});
  CVectorImageDivision d;
  OnePartPerChain(d, *image);
  // Cut 2 sees the overlap of the second and third strokes.
  EXPECT_EQ(d.GetCut(1).LeftLimit, 10);
  // A cut runs from the right edge on its left to the left edge on its right, here 10 to 20.
  // Overlapping strokes give a left limit above the right one, as 30 and 25 in cut 2.
  EXPECT_EQ(d.GetCut(1).RightLimit, 20);
  EXPECT_EQ(d.GetCut(2).LeftLimit, 30);
  EXPECT_EQ(d.GetCut(2).RightLimit, 25);
  EXPECT_EQ(d.GetCut(3).LeftLimit, 40);
  EXPECT_EQ(d.GetCut(3).RightLimit, 32767);
  EXPECT_EQ(d.GetPart(2).Rect, CImageRect(25, 8, 40, 9));
  i32 yl = 0, yr = 0;
  // The heights come from the stroke ends facing the cut: (10, 5) and (20, 0). Cut 0 has no stroke
  // on its left and gives -1 there.
  d.GetCutEndPoints(1, yl, yr);
  EXPECT_EQ(std::make_pair(yl, yr), std::make_pair(5, 0));
  d.GetCutEndPoints(0, yl, yr);
  EXPECT_EQ(std::make_pair(yl, yr), std::make_pair(-1, 0));
  image->EndEdit();
}

TEST(VectorImageDivision, SharedChainCountsOnceWhenMerged) {
  auto image = PolylineImage({{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{20, 0}, {30, 0}}});
  CVectorImageDivision d;
  d.AppendPart();
  d.AddChainToLast(image->GetChain(0));
  d.AppendPart();
  d.AddChainToLast(image->GetChain(2));
  // The chain goes into the list once, between the other two, as the last of part 0 and the first
  // of part 1. Two parts of two chains thus cover only three entries.
  d.AddSharedChain(0, image->GetChain(1));
  EXPECT_EQ(d.GetChainCount(), 3);
  EXPECT_EQ(d.GetPart(0).FirstChain, 0);
  EXPECT_EQ(d.GetPart(0).ChainCount, 2);
  EXPECT_EQ(d.GetPart(1).FirstChain, 1);
  EXPECT_EQ(d.GetPart(1).ChainCount, 2);
  EXPECT_EQ(d.GetCut(1).Class, CUT_SHARED_CHAIN);
  EXPECT_EQ(d.MeasureGapWidth(1), 0);
  EXPECT_TRUE(d.ContainsChain(0, image->GetChain(1)));
  EXPECT_TRUE(d.ContainsChain(1, image->GetChain(1)));
  EXPECT_EQ(d.FindCommonVertex(0, 1), image->GetChain(1)->StartVertex);
  EXPECT_EQ(InternalErrorOf([&] { d.AddSharedChain(1, image->GetChain(1)); }), std::make_pair(kSource, 149));
  // The shared chain must not count twice: 2 + 2 - 1 = 3.
  d.MergeParts(0, 1);
  EXPECT_EQ(d.GetPartCount(), 1);
  EXPECT_EQ(d.GetPart(0).ChainCount, 3);
  EXPECT_EQ(d.GetPart(0).Rect, CImageRect(0, 0, 30, 0));
  EXPECT_EQ(InternalErrorOf([&] { d.MergeParts(0, 1); }), std::make_pair(kSource, 191));
  image->EndEdit();
}

TEST(VectorImageDivision, RemovePartJoinsNeighbourClasses) {
  auto image = PolylineImage({{{0, 0}, {5, 0}}, {{10, 0}, {15, 0}}, {{20, 0}, {25, 0}}, {{30, 0}, {35, 0}}});
  CVectorImageDivision d;
  OnePartPerChain(d, *image);
  d.GetPart(0).Component = 0;
  d.GetPart(1).Component = 1;
  d.GetPart(2).Component = 0;
  d.GetPart(3).Component = 2;
  // Parts 0 and 2 of one component: the cut between them becomes class 1.
  d.RemovePart(1);
  EXPECT_EQ(d.GetPartCount(), 3);
  EXPECT_EQ(d.GetCut(1).Class, CUT_SAME_COMPONENT);
  EXPECT_EQ(d.GetCut(1).RightLimit, 20);
  EXPECT_EQ(d.GetChainCount(), 3);
  EXPECT_EQ(d.GetPart(1).FirstChain, 1);
  EXPECT_EQ(d.GetChain(1), image->GetChain(2));
  // The last part: its cut reverts to class 2 and opens to the right.
  d.GetCut(2).Class = CUT_SAME_COMPONENT;
  d.RemovePart(2);
  EXPECT_EQ(d.GetCut(2).Class, CUT_OTHER_COMPONENT);
  EXPECT_EQ(d.GetCut(2).RightLimit, 32767);
  image->EndEdit();
}

TEST(VectorImageDivision, GapWidthMeasuresBetweenStrokes) {
  // Two strokes 30 apart, and a slanted stroke whose top comes within 12 of
  // the second one's end.
  auto image = PolylineImage({{{0, 0}, {10, 0}}, {{40, 0}, {50, 0}}, {{50, 12}, {60, 40}}});
  CVectorImageDivision d;
  OnePartPerChain(d, *image);
  EXPECT_GE(d.MeasureGapWidth(1), 30);
  // Both limits of this cut are 50, so the columns alone would give 0; the 12 is the drop from
  // (50, 0) to (50, 12).
  EXPECT_EQ(d.MeasureGapWidth(2), 12);
  // The first and last cuts answer their own limits.
  EXPECT_EQ(d.MeasureGapWidth(0), 0 + 32768);
  // Three parts have cuts 0 to 3, so 4 is the first index refused.
  EXPECT_EQ(InternalErrorOf([&] { d.MeasureGapWidth(4); }), std::make_pair(kSource, 403));
  image->EndEdit();
}

TEST(VectorImageDivision, SortRebuildsChainsAndCuts) {
  auto image = PolylineImage({{{40, 0}, {50, 0}}, {{0, 0}, {10, 0}}, {{20, 5}, {30, 5}}});
  CVectorImageDivision d;
  OnePartPerChain(d, *image);
  d.GetPart(0).Component = 1;
  d.GetPart(1).Component = 1;
  d.GetPart(2).Component = 0;
  // The centers are 45, 5 and 25. Component 0 comes first, then component 1 by center, which gives
  // chains 2, 1, 0.
  d.Sort(&CVectorImageDivision::CompareByComponentAndCenter);
  EXPECT_EQ(d.GetChain(0), image->GetChain(2));
  EXPECT_EQ(d.GetChain(1), image->GetChain(1));
  EXPECT_EQ(d.GetChain(2), image->GetChain(0));
  EXPECT_EQ(d.GetCut(1).LeftLimit, 30);
  EXPECT_EQ(d.GetCut(1).RightLimit, 0);
  // The part just left of this cut ends at 10, yet the limit stays 30: it is the furthest right
  // edge among all parts before the cut.
  EXPECT_EQ(d.GetCut(2).LeftLimit, 30);
  d.Sort(&CVectorImageDivision::CompareByCenter);
  EXPECT_EQ(d.GetChain(0), image->GetChain(1));
  EXPECT_EQ(d.GetCut(1).LeftLimit, 10);
  EXPECT_EQ(d.GetCut(1).RightLimit, 20);
  image->EndEdit();
}

TEST(VectorImageDivision, PurgeDropsDeletedChainsAndEmptyParts) {
  auto image = PolylineImage({{{0, 0}, {10, 0}}, {{5, 3}, {15, 3}}, {{20, 0}, {30, 0}}, {{40, 0}, {50, 0}}});
  CVectorImageDivision d;
  OnePartPerChain(d, *image);
  // Chain 1 joins part 0 before its own part is removed, so the parts now hold chains 0 and 1,
  // chain 2, and chain 3.
  d.InsertChainIntoPart(0, image->GetChain(1));
  d.RemovePart(1);
  ASSERT_EQ(d.GetPartCount(), 3);
  image->GetChain(1)->MarkDeleted();
  image->GetChain(2)->MarkDeleted();
  // Part 0 loses chain 1 and its box shrinks from 15 back to 10. The part of chain 2 is left empty
  // and goes, so chain 3 moves up to part 1 and the cut before it spans 10 to 40.
  d.PurgeDeletedChains();
  ASSERT_EQ(d.GetPartCount(), 2);
  EXPECT_EQ(d.GetChainCount(), 2);
  EXPECT_EQ(d.GetPart(0).Rect, CImageRect(0, 0, 10, 0));
  EXPECT_EQ(d.GetPart(1).FirstChain, 1);
  EXPECT_EQ(d.GetCut(1).LeftLimit, 10);
  EXPECT_EQ(d.GetCut(1).RightLimit, 40);
  EXPECT_EQ(d.GetCut(2).RightLimit, 32767);
  image->EndEdit();
}

} // namespace
