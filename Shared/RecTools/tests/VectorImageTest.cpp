/*
 * Checks how vector images store and edit their points. An image under edit keeps its points in
 * one block shared by the whole class, and EndEdit moves them into storage of its own, after which
 * another image may take the block. On top of that, chains are grown, split and merged while
 * vertices keep track of the ends that meet in them. Further tests cover sorting, lengths,
 * comparison and purging. Misuse is expected to raise an internal error, identified by a module
 * name and a number.
 */
#include "Shared/RecTools/VectorImage.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Corv::i32;
using Support::InternalErrorOf;
using Points = std::vector<CImagePoint>;

// InternalErrorOf returns the module name together with the error number, so a test fails when the
// right number comes from the wrong module.
const std::string kImage = "Shared/RecTools/VectorImage";
const std::string kChain = "Shared/RecTools/Chain";

// The chain gets exactly as much room as it has points, so a later AddPoint has to move it. The
// list must not be empty, because AddChain refuses a size of 0. The box is calculated here because
// later steps rely on it, such as sorting by its left edge.
CChain* AddPolyline(CVectorImage& image, const Points& points) {
  CChain* c = image.AddChain(static_cast<i32>(points.size()));
  for (const CImagePoint& p : points) c->AppendPoint(p.x, p.y);
  c->CalculateBoundingBox();
  return c;
}

// The vertex just gets a position. It has no links until a test calls AttachEnd, even if a chain
// already ends at the same point.
CChainVertex* VertexAt(CVectorImage& image, CImagePoint p) {
  CChainVertex* v = image.AddVertex();
  v->Point = p;
  return v;
}

Points PointsOf(const CChain& c) { return Points(c.Points, c.Points + c.Count); }

// Frees the shared block even when a test fails half way.
struct Editable {
  // A new image starts out editable, so constructing one raises an error while another image holds
  // slots in the shared block.
  Corv::CPtr<CVectorImage> image{new CVectorImage};
  CVectorImage* operator->() const { return image.get(); }
  CVectorImage& operator*() const { return *image; }
};

// An image without points still passes through the whole cycle. A null point storage is a valid
// frozen state here, and Offset leaves the empty rectangle as it is instead of shifting it.
TEST(VectorImage, EmptyImage) {
  Editable image;
  EXPECT_EQ(image->TotalLength(), 0);
  EXPECT_EQ(image->LengthInRect(CImageRect(0, 0, 100, 100)), 0);
  image->Offset(5, 7);
  EXPECT_EQ(image->Rect(), EMPTY_RECT);
  image->EndEdit();
  EXPECT_EQ(image->GetPointStorage(), nullptr);
  EXPECT_EQ(image->GetStoredPointCount(), 0);
  EXPECT_EQ(CVectorImage::SharedBlockUsedSize(), 0);
}

TEST(VectorImage, OnlyOneImageIsEditable) {
  Editable first;
  AddPolyline(*first, {{0, 0}, {4, 0}});
  // Freezing gives the block back, which is what allows the second image to be built next.
  first->EndEdit();
  Editable second;
  AddPolyline(*second, {{7, 7}, {8, 8}});
  second->EndEdit();

  {
    Editable holder;
    AddPolyline(*holder, {{1, 1}, {2, 2}});
    // Three ways into the edit state are refused while holder owns the block: a new image (33), a
    // copy, which starts out editable too (45), and reopening a frozen image (635).
    EXPECT_EQ(InternalErrorOf([] { CVectorImage other; }), std::make_pair(kImage, 33));
    EXPECT_EQ(InternalErrorOf([&] { CVectorImage copy(*first); }), std::make_pair(kImage, 45));
    EXPECT_EQ(InternalErrorOf([&] { first->BeginEdit(); }), std::make_pair(kImage, 635));
    // Destroying a frozen image leaves the editable image's points alone.
    second.image = nullptr;
    EXPECT_EQ(PointsOf(*holder->GetChain(0)), (Points{{1, 1}, {2, 2}}));
    holder->EndEdit();
    // After the freeze the block is free again.
    CVectorImage copy(*first);
    EXPECT_EQ(PointsOf(*copy.GetChain(0)), (Points{{0, 0}, {4, 0}}));
  }
  // This works because the copy above was destroyed at the end of its scope and gave up its slots.
  first->BeginEdit();
  // The same error 635 is raised when the block is held by the very image that asks for it.
  EXPECT_EQ(InternalErrorOf([&] { first->BeginEdit(); }), std::make_pair(kImage, 635));
  first->EndEdit();
  EXPECT_EQ(InternalErrorOf([&] { first->EndEdit(); }), std::make_pair(kImage, 659));
  EXPECT_EQ(InternalErrorOf([&] { first->AddChain(1); }), std::make_pair(kImage, 108));
}

// Being editable and holding the block are separate states: an image takes the block with its
// first chain. That is why holder can be built while the empty image is still alive and editable.
TEST(VectorImage, EmptyEditableImageDoesNotTakeTheBlockFromItsHolder) {
  Editable empty;
  Editable holder;
  AddPolyline(*holder, {{1, 1}, {2, 2}});
  // The empty image never took slots: it must not share or free them.
  EXPECT_EQ(InternalErrorOf([&] { empty->AddChain(1); }), std::make_pair(kImage, 113));
  empty.image = nullptr;
  // Destroying the empty image must leave the slots of holder in place, so the block still counts
  // as used and a new image is still refused.
  EXPECT_NE(CVectorImage::SharedBlockUsedSize(), 0);
  EXPECT_EQ(InternalErrorOf([] { CVectorImage other; }), std::make_pair(kImage, 33));
}

TEST(VectorImage, FrozenPointOrderIsAllocationOrder) {
  Editable image;
  CChain* a = AddPolyline(*image, {{0, 0}, {1, 0}});
  CChain* b = AddPolyline(*image, {{5, 5}, {6, 5}});
  CChain* c = AddPolyline(*image, {{9, 0}, {9, 3}});
  // a grows past its room: its points move to the end of the block.
  a->AddPoint({2, 0}, 1);
  // c absorbs b through a shared vertex: c's points move as well.
  CChainVertex* v = VertexAt(*image, {9, 3});
  c->AttachEnd(v, 1);
  CChain* d = AddPolyline(*image, {{9, 3}, {12, 3}});
  d->AttachEnd(v, 0);
  c->Merge(1, d, 0);
  image->EndEdit();

  // Allocation order: b, a (grown), d, c (grown); the merged-away d still
  // holds its points.
  ASSERT_EQ(image->GetStoredPointCount(), 2 + 3 + 2 + 3);
  // The slots that a and c left behind when they moved are dropped by the freeze, so the ranges
  // follow each other without gaps: b 0 to 1, a 2 to 4, d 5 to 6, c 7 to 9.
  EXPECT_EQ(image->PointIndex(b->Points), 0);
  EXPECT_EQ(image->PointIndex(a->Points), 2);
  EXPECT_EQ(image->PointIndex(d->Points), 5);
  EXPECT_EQ(image->PointIndex(c->Points), 7);
  EXPECT_EQ(PointsOf(*c), (Points{{9, 0}, {9, 3}, {12, 3}}));
  EXPECT_EQ(c->Capacity, c->Count);

  // BeginEdit keeps the order; a copy is stored in chain array order.
  image->BeginEdit();
  image->EndEdit();
  EXPECT_EQ(image->PointIndex(b->Points), 0);
  CVectorImage copy(*image);
  copy.EndEdit();
  // Chain 0 is a, which starts at point 2 in the original and at point 0 in the copy. Compare
  // still returns 0, so the place of the points in storage does not count as a difference.
  EXPECT_EQ(copy.PointIndex(copy.GetChain(0)->Points), 0);
  EXPECT_EQ(copy.Compare(*image), 0);
}

// The end numbers are 0 for the start and 1 for the end of a chain. The chain that absorbs keeps
// its own direction and the other one is reversed where needed, so the result depends on e alone.
// The shared point is kept once: 2 + 2 - 1 = 3 points.
TEST(VectorImage, MergeOrdersThePointsByEnds) {
  struct Case {
    i32 e, oe;
    Points expected;
  };
  // This chain runs (0,0)-(4,0); the other (4,0)-(4,4) or (0,0)-(0,4).
  const std::vector<Case> cases = {
      {1, 0, {{0, 0}, {4, 0}, {4, 4}}},
      {1, 1, {{0, 0}, {4, 0}, {4, 4}}},
      {0, 0, {{0, 4}, {0, 0}, {4, 0}}},
      {0, 1, {{0, 4}, {0, 0}, {4, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "end " << k.e << " with end " << k.oe);
    Editable image;
    CChain* self = AddPolyline(*image, {{0, 0}, {4, 0}});
    const CImagePoint shared = k.e == 1 ? CImagePoint(4, 0) : CImagePoint(0, 0);
    const CImagePoint far = k.e == 1 ? CImagePoint(4, 4) : CImagePoint(0, 4);
    CChain* other = AddPolyline(*image, k.oe == 0 ? Points{shared, far} : Points{far, shared});
    CChainVertex* v = VertexAt(*image, shared);
    CChainVertex* w = VertexAt(*image, far);
    self->AttachEnd(v, k.e);
    other->AttachEnd(v, k.oe);
    // The far end gets a vertex as well, to show that the merge hands it over to the surviving
    // chain.
    other->AttachEnd(w, 1 - k.oe);
    self->Merge(k.e, other, k.oe);
    EXPECT_EQ(PointsOf(*self), k.expected);
    EXPECT_TRUE(other->Deleted);
    EXPECT_EQ(v->Degree(), 0);
    EXPECT_EQ(self->GetVertex(k.e), w);
    // The link must change on both sides: the chain knows its new vertex, and the vertex names the
    // surviving chain instead of the absorbed one.
    EXPECT_EQ(w->Link(0).chain, self);
    EXPECT_EQ(self->Box, CImageRect(0, 0, 4, 4));
  }
}

TEST(VectorImage, ChainMisuseRaisesInternalErrors) {
  Editable image;
  CChain* c = AddPolyline(*image, {{0, 0}, {1, 0}, {2, 0}});
  CChainVertex* v = VertexAt(*image, {2, 0});
  c->AttachEnd(v, 1);
  // A split needs an inner point. In a chain of three points that is index 1 alone; 0 and 2 are
  // its ends.
  EXPECT_EQ(InternalErrorOf([&] { c->Split(0); }), std::make_pair(kChain, 81));
  EXPECT_EQ(InternalErrorOf([&] { c->Split(2); }), std::make_pair(kChain, 81));
  // The end is attached to a vertex, and adding a point beyond it would leave the vertex away from
  // the chain's end.
  EXPECT_EQ(InternalErrorOf([&] { c->AddPoint({3, 0}, 1); }), std::make_pair(kChain, 131));
  // Room for 2 points would be less than the 3 points the chain already holds.
  EXPECT_EQ(InternalErrorOf([&] { c->Reserve(2); }), std::make_pair(kChain, 184));
  EXPECT_EQ(InternalErrorOf([&] { image->AddChain(0); }), std::make_pair(kImage, 95));
  CChain* other = AddPolyline(*image, {{2, 0}, {2, 5}});
  // Both chains have a point at (2,0), but other is not attached to the vertex there. A merge goes
  // by shared vertices, so equal coordinates are not enough.
  EXPECT_EQ(InternalErrorOf([&] { c->Merge(1, other, 0); }), std::make_pair(kChain, 149));
}

TEST(VectorImage, SplitMovesTheEndVertex) {
  Editable image;
  CChain* c = AddPolyline(*image, {{0, 0}, {3, 0}, {6, 0}, {6, 6}});
  CChainVertex* end = VertexAt(*image, {6, 6});
  c->AttachEnd(end, 1);
  CChain* tail = c->Split(1);
  EXPECT_EQ(PointsOf(*c), (Points{{0, 0}, {3, 0}}));
  EXPECT_EQ(PointsOf(*tail), (Points{{3, 0}, {6, 0}, {6, 6}}));
  // The end vertex moves along with the tail, and the cut itself creates no vertex, so both new
  // ends are left unattached.
  EXPECT_EQ(c->EndVertex, nullptr);
  EXPECT_EQ(tail->EndVertex, end);
  EXPECT_EQ(tail->StartVertex, nullptr);
  EXPECT_EQ(tail->Box, CImageRect(3, 0, 6, 6));

  // Segment 0 of the tail runs from (3,0) to (6,0). There is no point at x = 5, so (5,0) is added
  // and becomes the end of one part and the start of the other.
  CChain* cut = tail->SplitAtX(0, 5);
  EXPECT_EQ(PointsOf(*tail), (Points{{3, 0}, {5, 0}}));
  EXPECT_EQ(PointsOf(*cut), (Points{{5, 0}, {6, 0}, {6, 6}}));
  EXPECT_EQ(cut->EndVertex, end);
  // Segment 1 of this chain runs from (6,0) to (6,6). It is vertical, so x = 6 does not pick out a
  // single cut point.
  EXPECT_EQ(InternalErrorOf([&] { cut->SplitAtX(1, 6); }), std::make_pair(kChain, 105));
}

TEST(VectorImage, SortKeepsTheFrameworkOrderOfEqualKeys) {
  Editable image;
  // Box lefts 1, 0, 1, 0: the selection step puts the last 0 first.
  std::vector<CChain*> chains;
  for (i32 left : {1, 0, 1, 0}) chains.push_back(AddPolyline(*image, {{left, 0}, {left, 5}}));
  for (i32 x : {3, 3, 1}) VertexAt(*image, {x, 0});
  CChainVertex* v0 = image->GetVertex(0);
  CChainVertex* v1 = image->GetVertex(1);
  image->Sort();
  // Chains 3 and 1 share the key 0 and change places, while 0 and 2 share the key 1 and keep their
  // order. A plain stable sort would give 1, 3, 0, 2 and fail here.
  EXPECT_EQ(image->GetChain(0), chains[3]);
  EXPECT_EQ(image->GetChain(1), chains[1]);
  EXPECT_EQ(image->GetChain(2), chains[0]);
  EXPECT_EQ(image->GetChain(3), chains[2]);
  EXPECT_EQ(image->GetVertex(1), v0);
  EXPECT_EQ(image->GetVertex(2), v1);
  for (i32 i = 0; i < image->GetVertexCount(); ++i) EXPECT_EQ(image->GetVertex(i)->Index, i);
  // Two vertices lie at (3,0), and the lookup returns the one that comes first in the sorted
  // array.
  EXPECT_EQ(image->FindVertex({3, 0}), v0);
  EXPECT_EQ(image->FindVertex({2, 0}), nullptr);
}

TEST(VectorImage, LengthsAndOffset) {
  Editable image;
  AddPolyline(*image, {{10, 10}, {20, 10}, {20, 30}});
  AddPolyline(*image, {{40, 0}, {40, 8}});
  image->CalculateBoundingBox();
  image->Sort();
  // The first chain measures 10 + 20 = 30 and the second 8.
  EXPECT_EQ(image->TotalLength(), 38);
  EXPECT_EQ(image->LengthInRect(CImageRect(0, 0, 5, 100)), 0);
  // A rectangle that only touches the first chain's box on its right edge.
  EXPECT_EQ(image->LengthInRect(CImageRect(20, 0, 30, 20)), 10);
  // In the check above, the part of the line x = 20 between y = 10 and y = 20 lies on the edge of
  // the rectangle and counts with 10, so edges belong to it. The horizontal segment merely touches
  // it in one point and adds nothing.
  EXPECT_EQ(image->LengthInRect(CImageRect(0, 0, 100, 100)), 38);

  image->Offset(-10, 5);
  // The chains span (10,0) to (40,30) before the shift. Offset has to move the points, the chain
  // boxes and the image rectangle together.
  EXPECT_EQ(image->Rect(), CImageRect(0, 5, 30, 35));
  EXPECT_EQ(image->GetChain(0)->Points[0], CImagePoint(0, 15));
  EXPECT_EQ(image->GetChain(0)->Box, CImageRect(0, 15, 10, 35));
}

TEST(VectorImage, CompareOrdersFrozenImages) {
  // The image is frozen before it is returned; otherwise it would still hold the block and the
  // next build would fail.
  auto build = [](const std::vector<Points>& chains) {
    Corv::CPtr<CVectorImage> image(new CVectorImage);
    for (const Points& p : chains) AddPolyline(*image, p);
    image->CalculateBoundingBox();
    image->EndEdit();
    return image;
  };
  auto a = build({{{0, 0}, {5, 0}}, {{0, 3}, {5, 3}}});
  auto b = build({{{0, 3}, {5, 3}}, {{0, 0}, {5, 0}}});
  EXPECT_EQ(a->Compare(*a), 0);
  EXPECT_LT(a->Compare(*b), 0); // first differing value: y of the first point
  EXPECT_GT(b->Compare(*a), 0);
  auto c = build({{{0, 0}, {5, 0}}});
  // The chain of c equals the first chain of a, so the additional chain decides and a is the
  // greater.
  EXPECT_GT(a->Compare(*c), 0);
  Editable editable;
  EXPECT_EQ(InternalErrorOf([&] { a->Compare(*editable); }), std::make_pair(kImage, 840));
}

TEST(VectorImage, PurgeDeletedRenumbersVertices) {
  Editable image;
  CChain* a = AddPolyline(*image, {{0, 0}, {5, 0}});
  CChain* b = AddPolyline(*image, {{5, 0}, {5, 5}});
  CChainVertex* v0 = VertexAt(*image, {0, 0});
  CChainVertex* v1 = VertexAt(*image, {5, 0});
  CChainVertex* v2 = VertexAt(*image, {5, 5});
  a->AttachEnd(v0, 0);
  a->AttachEnd(v1, 1);
  b->AttachEnd(v1, 0);
  b->AttachEnd(v2, 1);
  a->MarkDeleted();
  // v0 loses its one chain and goes too, while v1 stays because b still starts there. The
  // remaining vertices close the gap, so v1 moves from index 1 to 0 and v2 from 2 to 1.
  image->PurgeDeleted();
  ASSERT_EQ(image->GetChainCount(), 1);
  EXPECT_EQ(image->GetChain(0), b);
  ASSERT_EQ(image->GetVertexCount(), 2);
  EXPECT_EQ(image->GetVertex(0), v1);
  EXPECT_EQ(v1->Index, 0);
  EXPECT_EQ(v2->Index, 1);
}

} // namespace
