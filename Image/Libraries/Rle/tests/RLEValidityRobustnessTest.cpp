// Run-length rows from outside are accepted only when IsValid says so. Bodies
// with random sizes and random words (runs near the format's limits, row ends,
// noise, damaged guards) are checked with fixed seeds: IsValid must never read
// outside the body, and every body it accepts must be safe for the image
// operations and agree with an independent reading of its rows.
#include "Image/Libraries/Rle/RLEImage.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Corv::i32;

struct CRandomBody {
  std::mt19937 random;
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); }

  CRLERun Run(i32 width) {
    switch (Below(6)) {
    case 0: return RLE_END_OF_ROW;
    case 1: return RLERunFromWord(static_cast<Corv::u32>(random()));
    case 2: { // near the edges of the format
      const Corv::i16 values[] = {-1, 0, 1, static_cast<Corv::i16>(width - 1), static_cast<Corv::i16>(width),
                                  static_cast<Corv::i16>(width + 1), 32766, 32767, -32768};
      return {values[Below(9)], values[Below(9)]};
    }
    default: {
      const Corv::i16 start = static_cast<Corv::i16>(Below(width + 1));
      return {start, static_cast<Corv::i16>(start + 1 + Below(4))};
    }
    }
  }

  // Mostly well-formed rows with a few damaged words, or noise.
  CRLEImage Make() {
    const i32 width = Below(8) == 0 ? Below(3) * 16383 : 1 + Below(40);
    const i32 height = Below(8) == 0 ? Below(3) - 1 : 1 + Below(10);
    const i32 capacity = Below(8) == 0 ? Below(3) : Below(60);
    CRLEImage image(CRLEImageData::Allocate(capacity));
    CRLEImageData* body = image.GetBody();
    body->Width = width;
    body->Height = height;
    CRLERun* words = body->Rows();
    const bool noise = Below(4) == 0;
    i32 x = 0;
    for (i32 k = 0; k < capacity; ++k) {
      if (noise) {
        words[k] = Run(width);
        continue;
      }
      // Runs left to right, a row end now and then.
      const i32 start = x + Below(3);
      if (start + 1 > width || Below(4) == 0) {
        words[k] = RLE_END_OF_ROW;
        x = 0;
      } else {
        const i32 end = start + 1 + Below(std::min(3, width - start));
        words[k] = {static_cast<Corv::i16>(start), static_cast<Corv::i16>(end)};
        x = end + 1;
      }
    }
    for (int n = Below(3); n > 0 && capacity > 0; --n) words[Below(capacity)] = Run(width);
    switch (Below(16)) {
    case 0: body->TrailingGuard()->End ^= 1; break;
    case 1: body->LeadingGuard.Start = 0; break;
    case 2: body->RefCount = 0; break; // given back by the caller before the handle ends
    default: break;
    }
    return image;
  }
};

// The black pixels of the rows read one by one, or -1 when the rows do not
// follow the format inside the data area.
i32 BlackOf(const CRLEImageData& body) {
  const CRLERun* p = body.Rows();
  i32 black = 0, k = 0;
  for (i32 y = 0; y < body.Height; ++y) {
    i32 previous = -1;
    for (;; ++k) {
      if (k >= body.Capacity) return -1;
      const CRLERun run = p[k];
      if (RLEWord(run) == RLE_END_OF_ROW_WORD) break;
      if (run.Start <= previous || run.End <= run.Start || run.End > body.Width) return -1;
      black += run.End - run.Start;
      previous = run.End;
    }
    ++k;
  }
  return black;
}

TEST(RLEValidityRobustness, RandomBodiesAreJudgedWithoutReadingOutsideThem) {
  CRandomBody bodies{std::mt19937(3)};
  int accepted = 0;
  for (int i = 0; i < 5000; ++i) {
    CRLEImage image = bodies.Make();
    CRLEImageData& body = *image.GetBody();
    const Corv::i32 references = body.RefCount;
    struct CGiveBack {
      CRLEImageData& body;
      ~CGiveBack() { body.RefCount = 1; }
    } giveBack{body};
    const bool guardsWhole = RLEWord(body.LeadingGuard) == RLE_END_OF_ROW_WORD &&
                             RLEWord(*body.TrailingGuard()) == RLE_TRAILING_GUARD_WORD && references >= 1;
    const bool sizesFit = body.Width >= 1 && body.Width < RLE_MAX_SIZE && body.Height >= 1 && body.Height < RLE_MAX_SIZE;
    const i32 black = guardsWhole && sizesFit ? BlackOf(body) : -1;
    ASSERT_EQ(image.IsValid(), black >= 0) << "case " << i;
    if (black < 0) continue;
    ++accepted;

    ASSERT_LE(image.GetDataLength(), body.Capacity) << "case " << i;
    EXPECT_EQ(image.CalculateBlackCount(), black) << "case " << i;
    EXPECT_EQ(image.HasBlack(), black > 0) << "case " << i;
    // What IsValid accepts, the operations take without fault.
    const CRLEImage results[] = {image.Transpose(), image.Invert(), image.ReduceTwice(),
                                 image.ExtractRect({1, 1, body.Width, body.Height})};
    for (const CRLEImage& r : results) EXPECT_TRUE(r.IsValid()) << "case " << i;
    EXPECT_EQ(image.Transpose().Transpose(), image) << "case " << i;
    EXPECT_EQ(image.CalculateBlackInRect({0, 0, body.Width, body.Height}), black) << "case " << i;
    CRLEImage edited = image;
    edited.Mirror();
    edited.FillShortGaps(2);
    edited.RemoveShortRuns(1);
    i32 top = 0, left = 0;
    if (edited.HasBlack()) edited.CutWhiteMargins(top, left);
    EXPECT_TRUE(edited.IsValid()) << "case " << i;
  }
  EXPECT_GT(accepted, 1000);
}

} // namespace
