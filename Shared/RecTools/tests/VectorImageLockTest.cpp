/*
 * Checks the bit set and the two locks built on it, one marking segments of a vector image and the
 * other marking points. Most tests use a small frozen T of three chains whose arms and stem meet
 * at one vertex. Points are numbered through all chains in order, and segment k joins points k and
 * k + 1. A points lock is made from a segment lock, and the chain ends at a shared vertex fall on
 * a single bit.
 */
#include "Shared/RecTools/VectorPointsLock.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Corv::i32;
using Points = std::vector<CImagePoint>;

CChain* AddPolyline(CVectorImage& image, const Points& points) {
  CChain* c = image.AddChain(static_cast<i32>(points.size()));
  for (const CImagePoint& p : points) c->AppendPoint(p.x, p.y);
  // This covers the chain alone; MakeT computes the box of the whole image separately, once its
  // chains are in place.
  c->CalculateBoundingBox();
  return c;
}

std::vector<i32> Bits(const CVarBitSet& set) {
  std::vector<i32> bits;
  // FindNextElement looks strictly after k and answers -1 at the end, so the bits come out in
  // ascending order and can be compared with a literal list.
  for (i32 k = set.FindFirstElement(); k >= 0; k = set.FindNextElement(k)) bits.push_back(k);
  return bits;
}

// A T: a stem (5,10)-(5,5) and two arms meeting it at (5,5), frozen.
// Point indexes: stem 0-1, left arm 2-4, right arm 5-6.
Corv::CPtr<CVectorImage> MakeT() {
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  CChain* stem = AddPolyline(*image, {{5, 10}, {5, 5}});
  CChain* left = AddPolyline(*image, {{0, 5}, {2, 5}, {5, 5}});
  CChain* right = AddPolyline(*image, {{5, 5}, {10, 5}});
  CChainVertex* junction = image->AddVertex();
  junction->Point = {5, 5};
  stem->AttachEnd(junction, 1);
  left->AttachEnd(junction, 1);
  right->AttachEnd(junction, 0);
  for (CChain* c : {stem, left, right}) {
    for (i32 end : {0, 1}) {
      // Ends already attached to the junction are skipped; each remaining free end gets a vertex
      // of its own at its end point.
      if (c->GetVertex(end)) continue;
      CChainVertex* v = image->AddVertex();
      v->Point = *c->GetEndPoint(end);
      c->AttachEnd(v, end);
    }
  }
  image->CalculateBoundingBox();
  image->EndEdit();
  return image;
}

TEST(VarBitSet, OperationsAndStorage) {
  CVarBitSet small(64);
  EXPECT_TRUE(small.IsInline());
  EXPECT_EQ(small.FindFirstElement(), -1);
  small.Add(0);
  small.Add(63);
  EXPECT_EQ(small.FindNextElement(-1), 0);
  EXPECT_EQ(small.FindNextElement(0), 63);
  EXPECT_EQ(small.FindNextElement(63), -1);
  EXPECT_EQ(small.Count(), 2);

  CVarBitSet big(100);
  EXPECT_FALSE(big.IsInline());
  big.Add(99);
  CVarBitSet copy(big);
  EXPECT_EQ(Bits(copy), (std::vector<i32>{99}));
  CVarBitSet other(100);
  other.Add(40);
  EXPECT_FALSE(other.Intersects(copy));
  other |= copy;
  EXPECT_TRUE(other.Intersects(copy));
  EXPECT_EQ(Bits(other), (std::vector<i32>{40, 99}));

  // Assignment from a set without storage empties; a set without storage
  // takes the size of what it is given.
  CVarBitSet none(0);
  none = CVarBitSet(0);
  CVarBitSet bare(big);
  // bare starts with bit 99 copied from big, so a count of 0 shows that assignment replaces the
  // old bits instead of merging them.
  bare = [] {
    CVarBitSet s(100);
    CVarBitSet t(s);
    return t;
  }();
  EXPECT_EQ(bare.Count(), 0);
  EXPECT_EQ(CVarBitSet(0).FindFirstElement(), -1);
}

TEST(VectorImageLock, LockedLengthRectAndComplement) {
  auto image = MakeT();
  CVectorImageLock lock(image.get());
  // Seven points give six bits. Bits 1 and 4 would join the last point of one chain to the first
  // of the next, so they stand for no segment.
  EXPECT_EQ(lock.GetBitCount(), 6);
  EXPECT_EQ(lock.CalculateLockedLength(), 0);
  EXPECT_EQ(lock.GetLockedRect(), EMPTY_RECT);

  CVectorImageLock all(image.get());
  all.LockOutsideRect(EMPTY_RECT);
  EXPECT_EQ(Bits(all), (std::vector<i32>{0, 2, 3, 5})); // never across chains
  // Stem 5, left arm 2 + 3, right arm 5.
  EXPECT_EQ(all.CalculateLockedLength(), 15);
  CVectorImageLock none(image.get());
  none.LockOutsideRect(image->Rect());
  EXPECT_EQ(none.Count(), 0);

  // The left arm's outer segment lies outside x >= 2.
  lock.LockOutsideRect(CImageRect(2, 0, 20, 20));
  EXPECT_EQ(Bits(lock), (std::vector<i32>{2}));
  EXPECT_EQ(lock.GetLockedRect(), CImageRect(0, 5, 2, 5));
  // Locked segments are clipped to the rectangle: of the one from x = 0 to 2, only the part from 1
  // to 2 counts.
  EXPECT_EQ(lock.LengthInRect(CImageRect(1, 0, 20, 20)), 1);

  auto complement = lock.GetComplement();
  // Bits 1 and 4 stay clear here too, so a complement cannot be had by simply inverting the bits.
  EXPECT_EQ(Bits(*complement), (std::vector<i32>{0, 3, 5}));
  auto back = complement->GetComplement();
  EXPECT_EQ(Bits(*back), Bits(lock));
}

TEST(VectorImageLock, OnePointImageHasNoSegments) {
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  AddPolyline(*image, {{3, 3}});
  image->EndEdit();
  CVectorImageLock lock(image.get());
  EXPECT_EQ(lock.GetBitCount(), 0);
  EXPECT_EQ(lock.CalculateLockedLength(), 0);
  EXPECT_EQ(lock.GetLockedRect(), EMPTY_RECT);
}

TEST(VectorPointsLock, ChainEndsShareTheVertexPoint) {
  auto image = MakeT();
  // Lock the stem's only segment: its end at the junction is the junction's
  // canonical point, the stem's own last point (index 1).
  CVectorImageLock lock(image.get());
  lock.Add(0);
  CVectorPointsLock points(lock);
  EXPECT_EQ(Bits(points), (std::vector<i32>{0, 1}));

  // Every chain reports the junction through the same bit.
  CVectorImageLock arms(image.get());
  arms.Add(3);
  arms.Add(5);
  CVectorPointsLock armPoints(arms);
  // Segment 3 covers points 3 and 4, segment 5 covers 5 and 6. Points 4 and 5 both lie on the
  // junction and are recorded as point 1.
  EXPECT_EQ(Bits(armPoints), (std::vector<i32>{1, 3, 6}));
  // The two locks have no segment in common and meet only through bit 1, the junction.
  EXPECT_TRUE(points.Intersects(armPoints));

  auto complement = points.GetComplement();
  // Points 4 and 5 are absent because their shared bit 1 is already locked.
  EXPECT_EQ(Bits(*complement), (std::vector<i32>{2, 3, 6}));
}

} // namespace
