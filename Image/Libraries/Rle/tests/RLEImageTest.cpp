/*
 * Checks the storage behind CRLEImage: how rows and guard words lie in memory, how handles share
 * and copy a body, when two images are equal and which bodies count as invalid. The tests build
 * small images from run lists, then read or damage the body directly. Copies share one body until
 * CopyOnWrite separates them, and several tests rely on this by comparing body pointers and
 * reference counts.
 */
#include "Image/Libraries/Rle/RLEImage.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include "corvel/Testing.h"

#include <gtest/gtest.h>

#include <cstring>

using Support::ExpectInternalError;
using Support::MakeImage;
using Support::RunList;

namespace {

TEST(RLEImage, BodyLayoutAndGuards) {
  // Row 0 takes three words, the empty row one and the last row two, which makes the capacity of 6
  // expected below.
  CRLEImage image = MakeImage(12, {{{1, 3}, {5, 12}}, {}, {{0, 1}}});
  const CRLEImageData* body = image.GetBody();
  EXPECT_EQ(body->RefCount, 1);
  EXPECT_EQ(body->Capacity, 6);
  // The leading guard is the word right in front of row 0, the trailing
  // guard the word right after the data area.
  Corv::u32 word;
  std::memcpy(&word, image.GetRows() - 1, 4);
  EXPECT_EQ(word, 0xFFFF7FFFu);
  std::memcpy(&word, image.GetRows() + body->Capacity, 4);
  EXPECT_EQ(word, 0x3C8A5BF3u);
  // Runs are {start, end} words, start in the low half.
  std::memcpy(&word, image.GetRows(), 4);
  EXPECT_EQ(word, (3u << 16) | 1u);
  std::memcpy(&word, image.GetRows() + 2, 4);
  EXPECT_EQ(word, RLE_END_OF_ROW_WORD);
  EXPECT_EQ(image.GetDataLength(), 6);
  EXPECT_EQ(image.CalculateBlackCount(), 2 + 7 + 1);
  EXPECT_TRUE(image.HasBlack());
  EXPECT_TRUE(image.IsValid());
}

TEST(RLEImage, AllEmptyRows) {
  // An empty row still takes one word, its end mark, so four rows need four words.
  CRLEImage image = MakeImage(5, {{}, {}, {}, {}});
  EXPECT_EQ(image.GetDataLength(), 4);
  EXPECT_FALSE(image.HasBlack());
  EXPECT_EQ(image.CalculateBlackCount(), 0);
  EXPECT_TRUE(image.IsValid());
  EXPECT_EQ(CRLEImage().GetDataLength(), 0);
}

TEST(RLEImage, SkipRows) {
  // The rows take 3, 1 and 2 words, which gives the offsets 3, 4 and 6 below. A count of zero or
  // less must not move at all.
  CRLEImage image = MakeImage(8, {{{1, 2}, {4, 5}}, {}, {{0, 8}}});
  const CRLERun* rows = image.GetRows();
  EXPECT_EQ(SkipRLERows(rows, 0), rows);
  EXPECT_EQ(SkipRLERows(rows, -3), rows);
  EXPECT_EQ(SkipRLERows(rows, 1), rows + 3);
  EXPECT_EQ(SkipRLERows(rows, 2), rows + 4);
  EXPECT_EQ(SkipRLERows(rows, 3), rows + 6);
}

TEST(RLEImage, CopyOnWriteLeavesOtherHandlesAlone) {
  CRLEImage a = MakeImage(6, {{{1, 4}}});
  CRLEImage b = a;
  EXPECT_EQ(a.GetBody(), b.GetBody());
  EXPECT_EQ(a.GetBody()->RefCount, 2);
  CRLEImageData* written = b.CopyOnWrite();
  EXPECT_NE(written, a.GetBody());
  EXPECT_EQ(a.GetBody()->RefCount, 1);
  EXPECT_EQ(written->RefCount, 1);
  // Written straight into the new body; only b may show the change.
  written->Rows()[0].End = 6;
  EXPECT_EQ(Support::RunsOf(a), (std::vector<RunList>{{{1, 4}}}));
  EXPECT_EQ(Support::RunsOf(b), (std::vector<RunList>{{{1, 6}}}));
  // An unshared body is written in place.
  EXPECT_EQ(b.CopyOnWrite(), written);
  // Moving hands over the body itself, leaving the old handle null.
  CRLEImage moved = std::move(b);
  EXPECT_TRUE(b.IsNull());
  EXPECT_EQ(moved.GetBody(), written);
}

TEST(RLEImage, Equality) {
  const CRLEImage a = MakeImage(6, {{{1, 4}}, {}});
  EXPECT_TRUE(CRLEImage() == CRLEImage());
  EXPECT_FALSE(CRLEImage() == MakeImage(6, {{}}));
  EXPECT_FALSE(MakeImage(6, {{}}) == CRLEImage());
  EXPECT_TRUE(a == a);
  EXPECT_TRUE(a == MakeImage(6, {{{1, 4}}, {}}));
  EXPECT_FALSE(a == MakeImage(7, {{{1, 4}}, {}}));
  // The rows that exist in both are identical, so only the height tells these two apart.
  EXPECT_FALSE(a == MakeImage(6, {{{1, 4}}}));
  EXPECT_FALSE(a == MakeImage(6, {{{1, 5}}, {}}));
  // A second body with spare capacity still compares by its rows.
  CRLEImageData* roomy = CRLEImageData::Allocate(10);
  std::memcpy(roomy->Rows(), a.GetRows(), 3 * sizeof(CRLERun));
  roomy->Width = 6;
  roomy->Height = 2;
  EXPECT_TRUE(a == CRLEImage(roomy));
}

TEST(RLEImage, IsValidRejectsBrokenBodies) {
  // Runs must be non-empty, lie inside the width and leave at least one white column between them.
  // A width of 32767 is refused because that column marks the end of a row.
  struct Case {
    const char* name;
    int width;
    std::vector<RunList> rows;
    bool valid;
  } cases[] = {
      {"ordinary", 10, {{{0, 2}, {4, 10}}, {}}, true},
      {"touching runs", 10, {{{0, 2}, {2, 5}}}, false},
      {"overlapping runs", 10, {{{0, 4}, {2, 5}}}, false},
      {"empty run", 10, {{{3, 3}}}, false},
      {"reversed run", 10, {{{5, 3}}}, false},
      {"end past width", 10, {{{3, 11}}}, false},
      {"negative start", 10, {{{-2, 1}}}, false},
      {"zero width", 0, {{}}, false},
      {"width too large", 32767, {{}}, false},
      {"no rows", 10, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeImage(c.width, c.rows).IsValid(), c.valid) << c.name;
  EXPECT_TRUE(CRLEImage().IsValid());

  // Builds a fresh sound image for each kind of damage, so each check sees one defect only. Its
  // two rows use four words: a height of 5 exceeds them at once, while 3 passes that test and
  // fails because there are only two end marks. Rows()[1] is the end mark of row 0.
  auto broken = [](auto damage) {
    CRLEImage image = MakeImage(10, {{{1, 3}}, {{4, 6}}});
    damage(image.CopyOnWrite());
    return image.IsValid();
  };
  EXPECT_FALSE(broken([](CRLEImageData* b) { b->TrailingGuard()->Start ^= 1; }));
  EXPECT_FALSE(broken([](CRLEImageData* b) { b->LeadingGuard.End = 0; }));
  EXPECT_FALSE(broken([](CRLEImageData* b) { b->Height = 5; }));   // capacity below height
  EXPECT_FALSE(broken([](CRLEImageData* b) { b->Height = 3; }));   // rows run out of the data area
  EXPECT_FALSE(broken([](CRLEImageData* b) { b->Rows()[1].End = 0; })); // broken end-of-row word
  EXPECT_FALSE(broken([](CRLEImageData* b) { b->Capacity = -1; }));
}

// These calls need a body and must fail on a null handle. GetDataLength and IsValid, by contrast,
// accept one, as the tests above show.
TEST(RLEImage, NullHandleWhereABodyIsNeeded) {
  CRLEImage null;
  ExpectInternalError([&] { null.GetHeight(); }, "CorvelKit/inc/Object", 617);
  ExpectInternalError([&] { null.GetRows(); }, "CorvelKit/inc/Object", 617);
  ExpectInternalError([&] { null.CopyOnWrite(); }, "CorvelKit/inc/Object", 617);
  ExpectInternalError([&] { null.HasBlack(); }, "CorvelKit/inc/Object", 617);
}

TEST(RLEImage, BodyFollowsTheCurrentManager) {
  Corv::CHeapManager heap;
  {
    // Bodies are allocated from the manager current at that moment. The image is declared after
    // the switcher and so is destroyed before it; afterwards the heap must hold no blocks.
    Corv::CMemoryManagerSwitcher use(&heap);
    CRLEImage image = MakeImage(4, {{{0, 1}}});
    EXPECT_EQ(Corv::OwnerOf(image.GetBody()), &heap);
    EXPECT_EQ(heap.BlocksInUse(), 1u);
  }
  EXPECT_EQ(heap.BlocksInUse(), 0u);
}

} // namespace
