/*
 * Checks how an image source streams a page through a region, and how regions combine their
 * rectangles. The streaming tests build the same small page, pass a region and a CCollector to
 * ReadImage, and compare the collected bytes with values worked out by hand. Chunk sizes that do
 * not divide evenly are chosen on purpose, to show that words and pixels are not split between
 * chunks. The region test works on rectangles alone and needs no page.
 */
#include "host/HostRegion.h"
#include "host/ImageSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using ScriptorHost::CHostImageSource;
using ScriptorHost::CHostRegion;

// Collects what a source streams, chunk by chunk.
class CCollector final : public IRecognizerImageCallback {
public:
  Corv::u32 GetFlags() override { return 0; }
  // Copies the bytes, so the checks can run after ReadImage has returned, and notes each chunk's
  // size so the splitting can be checked apart from the content.
  void OnImageData(const void* data, Corv::i32 byteCount) override {
    const Corv::u8* bytes = static_cast<const Corv::u8*>(data);
    received.insert(received.end(), bytes, bytes + byteCount);
    chunks.push_back(byteCount);
  }
  // Goes through memcpy because the byte buffer is not typed as words. The division drops up to
  // three trailing bytes, so an incomplete word would not show here.
  std::vector<Corv::u32> Words() const {
    std::vector<Corv::u32> words(received.size() / 4);
    std::memcpy(words.data(), received.data(), words.size() * 4);
    return words;
  }
  std::vector<Corv::u8> received;
  std::vector<Corv::i32> chunks;
  virtual ~CCollector() = default;
};

// 6 x 3: row 0 black at 1..3, row 1 white, row 2 gray 100 at 0 and black at 5.
CHostImageSource MakeSource() {
  // Row by row, six values each: index 12 is row 2 column 0 (100) and index 17 is row 2 column 5
  // (black).
  std::vector<Corv::u8> gray = {255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 100, 255, 255, 255, 255, 0};
  return CHostImageSource(6, 3, gray, 200);
}

// Packs a run with its start in the low half and its end, exclusive, in the high half: RunWord(4,
// 5) is 0x00050004. The casts to 16 bits keep a negative value from spilling into the other half.
Corv::u32 RunWord(Corv::i32 start, Corv::i32 end) {
  return static_cast<Corv::u16>(start) | static_cast<Corv::u32>(static_cast<Corv::u16>(end)) << 16;
}

TEST(HostImageSourceTest, StreamsRunLengthsOfTheRegionInWholeWords) {
  CHostImageSource source = MakeSource();
  source.SetChunkSize(7); // rounded down to whole words
  Corv::CPtr<CHostRegion> region(new CHostRegion(Corv::CRect{1, 0, 6, 3}));
  CCollector collector;
  EXPECT_TRUE(source.ReadImage(region.get(), &collector, IMAGE_FORMAT_RUN_LENGTHS, 1, 0xFFFFFF));
  // Columns count from the region's left edge, so black at 1..3 becomes the run 0 to 3 and black
  // at 5 becomes 4 to 5. Each row closes with 0xFFFF7FFF, which is all the white row 1 gives. The
  // gray pixel at column 0 lies outside the region.
  EXPECT_EQ(collector.Words(), (std::vector<Corv::u32>{RunWord(0, 3), 0xFFFF7FFF, 0xFFFF7FFF, RunWord(4, 5), 0xFFFF7FFF}));
  for (Corv::i32 n : collector.chunks) EXPECT_EQ(n % 4, 0);
}

TEST(HostImageSourceTest, StreamsGrayDarknessAndColourBrightnessPaperOutsideTheRegion) {
  CHostImageSource source = MakeSource();
  // Not a multiple of three, so the colour chunks must be cut to whole pixels.
  source.SetChunkSize(5);
  // Two rectangles: row 0 columns 0..2 and row 2 columns 0..6.
  Corv::CPtr<CHostRegion> region(new CHostRegion(std::vector<Corv::CRect>{{0, 0, 2, 1}, {0, 2, 6, 3}}));
  CCollector gray;
  EXPECT_TRUE(source.ReadImage(region.get(), &gray, IMAGE_FORMAT_GRAY, 1, 0xFFFFFF));
  ASSERT_EQ(gray.received.size(), 18u);
  // Gray is darkness: black is 255, paper (and everything outside the region) 0.
  EXPECT_EQ(gray.received[1], 255);
  EXPECT_EQ(gray.received[0], 0);
  // Column 2 is black on the page but outside the first rectangle, so it comes out as paper.
  EXPECT_EQ(gray.received[2], 0);
  // Darkness is 255 less the gray value: 255 - 100 = 155.
  EXPECT_EQ(gray.received[12], 155);
  CCollector colour;
  EXPECT_TRUE(source.ReadImage(region.get(), &colour, IMAGE_FORMAT_COLOR, 1, 0xFFFFFF));
  ASSERT_EQ(colour.received.size(), 54u);
  for (Corv::i32 n : colour.chunks) EXPECT_EQ(n % 3, 0);
  // Colour is brightness: white outside the region.
  EXPECT_EQ(colour.received[36], 100);
  EXPECT_EQ(colour.received[38], 100);
  EXPECT_EQ(colour.received[6], 255);
  EXPECT_EQ(colour.received[3], 0);

  // With no capabilities the gray format is refused, as is the number 7, and a refusal must come
  // before any data is sent.
  source.SetCapabilities(0);
  CCollector refused;
  EXPECT_FALSE(source.ReadImage(region.get(), &refused, IMAGE_FORMAT_GRAY, 1, 0xFFFFFF));
  EXPECT_FALSE(source.ReadImage(region.get(), &refused, 7, 1, 0xFFFFFF));
  EXPECT_TRUE(refused.received.empty());
}

TEST(HostRegionTest, RegionsIntersectUniteAndSplitIntoParts) {
  Corv::CPtr<CHostRegion> region(new CHostRegion(std::vector<Corv::CRect>{{0, 0, 10, 10}, {10, 0, 20, 5}, {40, 40, 50, 50}}));
  EXPECT_EQ(region->GetBoundingRect(), (Corv::CRect{0, 0, 50, 50}));
  Corv::CArray<Corv::CPtr<IRecognizerBlockImage>> parts;
  region->GetParts(parts);
  // The first two rectangles touch along x = 10 and form one part, bounded by 0, 0, 20, 10; the
  // third stands alone.
  ASSERT_EQ(parts.GetSize(), 2);
  EXPECT_EQ(parts[0]->GetBoundingRect(), (Corv::CRect{0, 0, 20, 10}));
  EXPECT_TRUE(region->Meets({45, 45, 46, 46}));
  // This rectangle lies inside the bounding box but touches none of the three, so Meets has to
  // test the rectangles themselves.
  EXPECT_FALSE(region->Meets({20, 20, 30, 30}));
  Corv::CPtr<IRecognizerBlockImage> copy = region->Copy();
  // The clip leaves 5..10 of the first rectangle and 40..45 of the third; the second ends at y = 5
  // and drops out. The remaining two span 5 to 45.
  copy->IntersectRect({5, 5, 45, 45});
  EXPECT_EQ(copy->GetBoundingRect(), (Corv::CRect{5, 5, 45, 45}));
  copy->IntersectRect({100, 100, 200, 200});
  EXPECT_TRUE(copy->IsEmpty());
  copy->Unite(region.get());
  EXPECT_EQ(copy->GetBoundingRect(), region->GetBoundingRect());
}

} // namespace
