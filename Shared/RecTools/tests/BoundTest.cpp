/*
 * Checks how a bound, a top-to-bottom path through a run-length image, is placed, compared and
 * used to cut out strips. Small text pictures become images, and a new body on such an image
 * starts before all black. SetStraight, SetRows or SetGap then moves it, after which the tests
 * read the X of the rows, the two limits and the crossing state, or hand two bounds to
 * ExtractImage. A body that is already straight refuses another SetStraight, while SetRows may
 * follow SetRows on the same body.
 */
#include "Shared/RecTools/Bound.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using Support::DenseBitmap;
using Support::ExpectInternalError;
using Support::MakeImageFromText;

namespace {

constexpr const char* kSource = "Shared/RecTools/BOUND";

// Owns the body through its CPtr and lets a test use it like a pointer. A raw pointer taken from
// ptr must not outlast the BodyRef it came from.
struct BodyRef {
  explicit BodyRef(CRLEBoundBody* b) : ptr(b) {}
  CRLEBoundBody* operator->() const { return ptr.get(); }
  CRLEBoundBody& operator*() const { return *ptr; }
  Corv::CPtr<CRLEBoundBody> ptr;
};

BodyRef Straight(const CRLEImage& image, int c) {
  BodyRef b(CRLEBoundBody::Create(image));
  b->SetStraight(c);
  return b;
}

// For a straight bound, X is the start of the first run right of the column, or the column itself
// where it cuts a run. 32767 stands for a row with no black on that side.
std::vector<int> Xs(const CRLEBoundBody& b) {
  std::vector<int> xs;
  for (int y = 0; y < b.GetRowCount(); ++y) xs.push_back(b.GetRows()[y].X);
  return xs;
}

// Rows for SetRows: per row the first run not entirely left of x.
Corv::CArray<CRLEBoundRow> RowsAt(const CRLEImage& image, const std::vector<int>& xs) {
  Corv::CArray<CRLEBoundRow> rows;
  const CRLERun* p = image.GetRows();
  for (int x : xs) {
    // The loop below has no end-of-row test. It relies on the entry that closes a row having an
    // unsigned end above x, even for x = 32767.
    const CRLERun* r = p;
    while (static_cast<int>(UnsignedEnd(*r)) <= x) ++r;
    // The row keeps a pointer into the image's runs, so the image must outlive the array.
    rows.Add(CRLEBoundRow{r, x});
    // Steps on from the start of the row, not from r, which may stand anywhere within it.
    p = SkipRLERows(p, 1);
  }
  return rows;
}

// A small line: an A, an H-like character and an I, apart by white columns;
// the A alone reaches the top row, the H alone the bottom row.
const std::vector<std::string> kLine = {
    ".##.................",
    "#..#..#.#...###.....",
    "####..###....#......",
    "#..#..#.#...###.....",
    "........#...........",
};

TEST(RLEBound, StartsBeforeAllBlack) {
  const CRLEImage image = MakeImageFromText(kLine);
  BodyRef b(CRLEBoundBody::Create(image));
  EXPECT_EQ(Xs(*b), (std::vector<int>{1, 0, 0, 0, 8}));
  EXPECT_TRUE(b->IsCrossing());
  EXPECT_EQ(b->GetLeftLimit(), 0);
  EXPECT_EQ(b->GetRightLimit(), 0);
  EXPECT_EQ(b->GetRowCount(), 5);
  BodyRef empty(CRLEBoundBody::Create(MakeImageFromText({"...", "..."})));
  EXPECT_EQ(Xs(*empty), (std::vector<int>{32767, 32767}));
}

TEST(RLEBound, StraightThroughWhiteAndBlack) {
  const CRLEImage image = MakeImageFromText(kLine);
  BodyRef white = Straight(image, 5);
  EXPECT_FALSE(white->IsCrossing());
  // Row 0 has no black right of column 5, rows 1 to 3 go on at 6, and row 4 at 8.
  EXPECT_EQ(Xs(*white), (std::vector<int>{32767, 6, 6, 6, 8}));
  EXPECT_EQ(white->GetLeftLimit(), 4);  // rightmost end left of the column
  EXPECT_EQ(white->GetRightLimit(), 6); // leftmost start right of it

  BodyRef black = Straight(image, 2);
  EXPECT_TRUE(black->IsCrossing());
  // Column 2 cuts the runs [1, 3) in row 0 and [0, 4) in row 2, so X is 2 there. In rows 1 and 3
  // the column is white and the next run starts at 3.
  EXPECT_EQ(Xs(*black), (std::vector<int>{2, 3, 2, 3, 8}));
  EXPECT_EQ(black->GetLeftLimit(), 2);

  // This body has been set to column 5 already, so a second SetStraight is an internal error.
  ExpectInternalError([&] { white->SetStraight(4); }, kSource, 92);
}

TEST(RLEBound, StraightNoticesDiagonalContact) {
  // Left and right sides meet only corner to corner across column 2.
  const CRLEImage image = MakeImageFromText({"##..", "..##"});
  BodyRef b = Straight(image, 2);
  EXPECT_EQ(b->GetLeftLimit(), 2);
  EXPECT_EQ(b->GetRightLimit(), 2);
  // No run is cut here. The pixels (1, 0) and (2, 1) touch by a corner, and that alone counts as
  // crossing.
  EXPECT_TRUE(b->IsCrossing());
}

TEST(RLEBound, CompareAndDifferentRows) {
  const CRLEImage image = MakeImageFromText(kLine);
  BodyRef a = Straight(image, 5), c = Straight(image, 10);
  BodyRef copy(a->Duplicate());
  EXPECT_EQ(a->Compare(*a), 0);
  EXPECT_EQ(a->Compare(*copy), 0);
  // Where the rows differ, the bound at 5 has the smaller X, as in row 1 with 6 against 12, hence
  // -1. Rows without a difference, such as row 0, do not disturb the order.
  EXPECT_EQ(a->Compare(*c), -1);
  EXPECT_EQ(c->Compare(*a), 1);

  const CRLEImage open = MakeImageFromText({"#........#", "#........#"});
  BodyRef p(CRLEBoundBody::Create(open)), q(CRLEBoundBody::Create(open));
  p->SetRows(RowsAt(open, {3, 6}));
  q->SetRows(RowsAt(open, {6, 3}));
  EXPECT_FALSE(p->IsCrossing());
  // p is left of q in row 0 and right of it in row 1, so neither order holds and the result is 2.
  EXPECT_EQ(p->Compare(*q), 2);
  BodyRef r(CRLEBoundBody::Create(open));
  r->SetRows(RowsAt(open, {3, 7}));
  EXPECT_EQ(p->Compare(*r), -1);
  Corv::i32 first, end;
  p->FindDifferentRows(*r, first, end);
  // The differing rows form a half-open range: only row 1 differs, which gives [1, 2).
  EXPECT_EQ(first, 1);
  EXPECT_EQ(end, 2);
  p->FindDifferentRows(*p, first, end);
  // Equal bounds give an empty range placed at the row count.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(end, 2);
  // One entry for an image of two rows is refused, since SetRows needs an entry for each row.
  ExpectInternalError([&] { p->SetRows(RowsAt(open, {3})); }, kSource, 166);
}

TEST(RLEBound, SetRowsFindsCrossingAndContact) {
  const CRLEImage image = MakeImageFromText({"####....", "....####"});
  BodyRef b(CRLEBoundBody::Create(image));
  b->SetRows(RowsAt(image, {2, 4})); // crosses the first row's run
  EXPECT_TRUE(b->IsCrossing());
  EXPECT_EQ(b->GetLeftLimit(), 2);
  b->SetRows(RowsAt(image, {32767, 4})); // sides touch corner to corner
  EXPECT_TRUE(b->IsCrossing());
  EXPECT_EQ(b->GetLeftLimit(), 4);
  EXPECT_EQ(b->GetRightLimit(), 4);
  const CRLEImage apart = MakeImageFromText({"###.....", ".....###"});
  BodyRef c(CRLEBoundBody::Create(apart));
  c->SetRows(RowsAt(apart, {32767, 5}));
  // The left run ends at 3 and the right one starts at 5, so a white gap separates the sides even
  // between the two rows.
  EXPECT_FALSE(c->IsCrossing());
}

TEST(RLEBound, ExtractBetweenStraightBoundsGivesTheCharacters) {
  const CRLEImage image = MakeImageFromText(kLine);
  BodyRef start = Straight(image, 0), b5 = Straight(image, 5), b10 = Straight(image, 10),
          end = Straight(image, 20);
  // Holds raw pointers into the four BodyRef objects above, which therefore have to stay in scope
  // while the cases run.
  struct Case {
    const CRLEBoundBody* left;
    const CRLEBoundBody* right;
    bool trim;
    CImagePoint position;
    std::vector<std::string> picture;
  } cases[] = {
      {start.ptr.get(), b5.ptr.get(), false, {0, 0}, {".##.", "#..#", "####", "#..#", "...."}},
      {b5.ptr.get(), b10.ptr.get(), false, {6, 0}, {"...", "#.#", "###", "#.#", "..#"}},
      {b10.ptr.get(), end.ptr.get(), false, {12, 0}, {"...", "###", ".#.", "###", "..."}},
      // Trimmed: rows where both bounds coincide at top and bottom go.
      {b10.ptr.get(), end.ptr.get(), true, {12, 1}, {"###", ".#.", "###"}},
      {start.ptr.get(), b5.ptr.get(), true, {0, 0}, {".##.", "#..#", "####", "#..#"}},
  };
  for (const Case& c : cases) {
    CImagePoint position{-1, -1};
    // A limit of 0 sets no bound on the strip's size. The position starts at (-1, -1), a value no
    // case expects, so a call that leaves it unwritten fails.
    const CRLEImage strip = c.left->ExtractImage(*c.right, position, c.trim, 0);
    ASSERT_TRUE(strip.IsValid());
    ASSERT_FALSE(strip.IsNull());
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(DenseBitmap::FromImage(strip).ToText(), DenseBitmap::FromText(c.picture).ToText());
  }
  // A strip over the word limit is not extracted.
  CImagePoint position;
  EXPECT_TRUE(start->ExtractImage(*b5, position, false, 5).IsNull());
  EXPECT_FALSE(start->ExtractImage(*b5, position, false, 12).IsNull());
  // Coinciding bounds give no strip.
  EXPECT_TRUE(b5->ExtractImage(*b5, position, true, 0).IsNull());
}

TEST(RLEBound, ExtractAcrossBlackCropsTheColumns) {
  const CRLEImage image = MakeImageFromText(kLine);
  BodyRef b2 = Straight(image, 2), b5 = Straight(image, 5);
  CImagePoint position;
  const CRLEImage strip = b2->ExtractImage(*b5, position, false, 0);
  ASSERT_TRUE(strip.IsValid());
  EXPECT_EQ(position, CImagePoint(2, 0));
  // Runs cut by the left bound lose their part before column 2: [1, 3) in row 0 keeps one pixel
  // and [0, 4) in row 2 keeps two.
  EXPECT_EQ(DenseBitmap::FromImage(strip).ToText(),
            DenseBitmap::FromText({"#.", ".#", "##", ".#", ".."}).ToText());
}

TEST(RLEBound, SetGapTakesTheDirectPath) {
  // The left character reaches column 4 at the top, the right one column 5
  // at the bottom: no straight white column, but a stepped path.
  const CRLEImage image = MakeImageFromText({
      "#####.....##",
      "#####.....##",
      "##.........#",
      "##...#######",
  });
  BodyRef b(CRLEBoundBody::Create(image));
  b->SetGap(5, 5);
  // The path passes left of the runs starting at 10, 10, 11 and 5, stepping back to the left in
  // the last row.
  EXPECT_EQ(Xs(*b), (std::vector<int>{10, 10, 11, 5}));
  EXPECT_FALSE(b->IsCrossing());
  // Both limits are 5, yet the bound does not cross: the run ending at 5 in row 1 and the one
  // starting at 5 in row 3 are not in neighbouring rows.
  EXPECT_EQ(b->GetLeftLimit(), 5);
  EXPECT_EQ(b->GetRightLimit(), 5);
  CImagePoint position;
  const CRLEImage left = BodyRef(CRLEBoundBody::Create(image))->ExtractImage(*b, position, false, 0);
  EXPECT_EQ(DenseBitmap::FromImage(left).ToText(),
            DenseBitmap::FromText({"#####", "#####", "##...", "##..."}).ToText());
}

TEST(RLEBound, SetGapSearchesPastADeadEnd) {
  // In row 0 the first gap [3, 5) has no overlapping gap below; the path
  // takes the second gap [6, 9).
  const CRLEImage image = MakeImageFromText({
      "###..#...###",
      "#####....###",
      "#####....###",
  });
  BodyRef b(CRLEBoundBody::Create(image));
  // Black left of the path may end at 8 at most and black right of it may start at 3 at the
  // earliest. The gap [3, 5) fits too, but the white of row 1 begins at 5, so the two share no
  // column.
  b->SetGap(8, 3);
  EXPECT_EQ(Xs(*b), (std::vector<int>{9, 9, 9}));
  EXPECT_FALSE(b->IsCrossing());
  // The limits are those passed in, not measured ones: along this path the left black ends at 6
  // and the right black starts at 9.
  EXPECT_EQ(b->GetLeftLimit(), 8);
  EXPECT_EQ(b->GetRightLimit(), 3);

  // No path at all.
  const CRLEImage blocked = MakeImageFromText({"##.##", "#####"});
  BodyRef c(CRLEBoundBody::Create(blocked));
  // Row 1 is one run [0, 5). Passing before it breaks the right limit 2, and passing after it
  // breaks the left limit 3.
  ExpectInternalError([&] { c->SetGap(3, 2); }, kSource, 472);
  BodyRef d = Straight(blocked, 4);
  ExpectInternalError([&] { d->SetGap(2, 1); }, kSource, 461);
}

TEST(RLEBound, SetGapOverAWhiteBand) {
  const CRLEImage image = MakeImageFromText(kLine);
  BodyRef b(CRLEBoundBody::Create(image));
  b->SetGap(4, 6);
  // Columns 4 and 5 are white in all rows, so the gap gives the same rows as a straight bound at
  // 6.
  EXPECT_EQ(Xs(*b), Xs(*Straight(image, 6)));
  EXPECT_FALSE(b->IsCrossing());
  BodyRef c(CRLEBoundBody::Create(image));
  ExpectInternalError([&] { c->SetGap(3, 6); }, kSource, 467); // the left side reaches column 4
}

TEST(RLEBound, IsLeftOfGap) {
  const CRLEImage image = MakeImageFromText(kLine);
  BodyRef b5 = Straight(image, 5), b10 = Straight(image, 10);
  EXPECT_TRUE(b5->IsLeftOfGap(9, 12));
  EXPECT_FALSE(b10->IsLeftOfGap(4, 6));
  EXPECT_FALSE(b5->IsLeftOfGap(4, 6)); // the same path
  EXPECT_TRUE(BodyRef(CRLEBoundBody::Create(image))->IsLeftOfGap(4, 6));
}

TEST(RLEBound, EndPoints) {
  const CRLEImage image = MakeImageFromText(kLine);
  CImagePoint top, bottom;
  Straight(image, 5)->GetEndPoints(top, bottom);
  EXPECT_FALSE(top.IsDefined());
  EXPECT_FALSE(bottom.IsDefined());
  // With no black crossed both points are undefined, and the lower one still has a fixed y that
  // callers can see.
  EXPECT_EQ(bottom.y, -32768);

  Straight(image, 2)->GetEndPoints(top, bottom);
  EXPECT_EQ(top, CImagePoint(2, 0));
  // The lowest run that column 2 cuts is in row 2, and the lower point has y = 3.
  EXPECT_EQ(bottom, CImagePoint(2, 3));

  // Black connecting diagonally between two rows.
  const CRLEImage diagonal = MakeImageFromText({"..##", "##..", "...."});
  BodyRef d(CRLEBoundBody::Create(diagonal));
  d->SetRows(RowsAt(diagonal, {2, 32767, 32767}));
  d->GetEndPoints(top, bottom);
  EXPECT_EQ(top, CImagePoint(2, 0));
  EXPECT_EQ(bottom, CImagePoint(2, 1));
}

} // namespace
