#include "Scriptor/Scriptor/VectorConnectedComponentsFinder.h"

#include "Shared/RecTools/VectorImage.h"

#include "support/InternalErrorCheck.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Support::PolylineImage;

TEST(VectorConnectedComponentsFinder, ComponentsComeLeftToRight) {
  // A "T" on the right, given first, and a lone stroke on the left.
  auto image = PolylineImage({{{30, 0}, {40, 0}}, {{40, 0}, {50, 0}}, {{40, 0}, {40, 20}}, {{0, 0}, {0, 20}}});
  CVectorImageDivision d;
  CVectorConnectedComponentsFinder(*image, d).Find();
  ASSERT_EQ(d.GetPartCount(), 2);
  EXPECT_EQ(d.GetPart(0).ChainCount, 1);
  EXPECT_EQ(d.GetPart(0).Component, 0);
  EXPECT_EQ(d.GetPart(0).Size, 20);
  EXPECT_EQ(d.GetPart(1).ChainCount, 3);
  EXPECT_EQ(d.GetPart(1).Component, 1);
  EXPECT_EQ(d.GetPart(1).Size, 20);
  // Depth first from the first chain: its start vertex, then its end vertex.
  EXPECT_EQ(d.GetChain(1), image->GetChain(0));
  EXPECT_EQ(d.GetChain(2), image->GetChain(1));
  EXPECT_EQ(d.GetChain(3), image->GetChain(2));
  EXPECT_EQ(d.GetCut(1).LeftLimit, 0);
  EXPECT_EQ(d.GetCut(1).RightLimit, 30);
  image->EndEdit();
}

TEST(VectorConnectedComponentsFinder, OutputMustBeEmpty) {
  auto image = PolylineImage({{{0, 0}, {1, 1}}});
  CVectorImageDivision d;
  d.AppendPart();
  EXPECT_EQ(Support::InternalErrorOf([&] { CVectorConnectedComponentsFinder(*image, d); }),
            std::make_pair(std::string("Scriptor/VectorConnectedComponentsFinder"), 25));
  image->EndEdit();
}

TEST(VectorConnectedComponentsFinder, LongZigzagNeedsNoDeepCallStack) {
  // 20,000 chains end to end: one component walked chain after chain.
  std::vector<std::vector<CImagePoint>> chains;
  for (i32 k = 0; k < 20000; ++k) chains.push_back({{k, k % 2 * 10}, {k + 1, (k + 1) % 2 * 10}});
  auto image = PolylineImage(chains);
  CVectorImageDivision d;
  CVectorConnectedComponentsFinder(*image, d).Find();
  ASSERT_EQ(d.GetPartCount(), 1);
  EXPECT_EQ(d.GetChainCount(), 20000);
  EXPECT_EQ(d.GetPart(0).Rect, CImageRect(0, 0, 20000, 10));
  image->EndEdit();
}

} // namespace
