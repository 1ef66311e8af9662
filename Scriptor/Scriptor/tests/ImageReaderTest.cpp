/*
 * Feeds generated pages through an image reader in three stream formats and compares the stripes
 * it hands back with rows cut straight from the page. A page supplies both the bytes to stream and
 * the expected stripe, and a run object passes those bytes in chunks through a test source. The
 * recording reader takes its row ranges from a script: the first is set at construction, and each
 * delivered stripe sets the next from inside the completion callback. The last tests expect
 * errors, for ranges or reads that break the reader's preconditions and for stream data or stripe
 * sizes it refuses.
 */
#include "Scriptor/Scriptor/ImageReader.h"

#include "host/HostRegion.h"
#include "support/HostDoubles.h"
#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

using Corv::i32;
using Corv::u32;
using Corv::u8;
using Support::DenseBitmap;

using Range = std::array<i32, 3>; // keepFrom, top, bottom

// A stripe as delivered: its size and one value per pixel (format 0: 1 for
// black), or the image's run lists.
struct CStripe {
  i32 Format;
  i32 Width, Height;
  std::vector<u32> Pixels;
  // Compares format, size and pixels together, so a stripe with the right values but the wrong
  // shape still fails.
  bool operator==(const CStripe&) const = default;
};

// Records every stripe and names the next one from a script.
class CRecordingReader : public CImageReader {
public:
  // Sets the first range before any read starts. An empty script leaves the reader without a
  // range, which the misuse cases rely on.
  explicit CRecordingReader(std::vector<Range> script) : script_(std::move(script)) { Next(); }
  using CImageReader::GetFlags;
  using CImageReader::OnImageData;

  std::vector<CStripe> Stripes;

private:
  // Once the script is used up no range is set, so the reader stays idle and later data must
  // produce no stripe.
  void Next() {
    if (next_ < script_.size()) {
      const Range& r = script_[next_++];
      SetLineRange(r[0], r[1], r[2]);
    }
  }
  void Record(CStripe stripe) {
    Stripes.push_back(std::move(stripe));
    // Runs inside the reader's completion callback, so the next range is already set when control
    // returns to the reader. That lets one chunk complete several stripes.
    Next();
  }
  void OnLineComplete(const CRLEImage& image) override {
    const DenseBitmap b = DenseBitmap::FromImage(image);
    CStripe s{0, b.Width(), b.Height(), {}};
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) s.Pixels.push_back(b.Get(x, y) ? 1 : 0);
    Record(std::move(s));
  }
  void OnGrayLineComplete(Corv::CPtr<CGrayImageBody> body) override {
    EXPECT_EQ(body->GetResolution(), 300);
    CStripe s{1, body->GetWidth(), body->GetHeight(), {}};
    for (i32 i = 0; i < body->GetDataSize(); ++i) s.Pixels.push_back(body->GetPixels()[i]);
    Record(std::move(s));
  }
  void OnColorLineComplete(Corv::CPtr<CColorImageBody> body) override {
    CStripe s{2, body->GetWidth(), body->GetHeight(), {}};
    for (i32 i = 0; i < body->GetPixelCount(); ++i) s.Pixels.push_back(body->GetPixels()[i]);
    Record(std::move(s));
  }

  std::vector<Range> script_;
  std::size_t next_ = 0;
};

// A page of w x h pixel values (format 0: black when odd) and its streams.
struct CPage {
  i32 Width, Height;
  std::vector<u32> Pixels; // format 2 packing; gray is the low byte

  static CPage Random(std::mt19937& rng, i32 w, i32 h) {
    CPage p{w, h, {}};
    const DenseBitmap b = Support::RandomBitmap(rng, w, h);
    // One value serves all three formats. The mask keeps 24 bits with bit 0 cleared, then the
    // bitmap decides bit 0: 0x12345679 becomes 0x345678, and a black pixel makes it 0x345679.
    // Format 0 then expects 1, format 1 expects 0x79 and format 2 the whole value.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.Pixels.push_back((static_cast<u32>(rng()) & 0xFFFFFE) | (b.Get(x, y) ? 1 : 0));
    return p;
  }
  DenseBitmap Bitmap() const {
    DenseBitmap b(Width, Height);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) b.Set(x, y, (Pixels[static_cast<std::size_t>(y) * Width + x] & 1) != 0);
    return b;
  }
  std::vector<u8> Stream(i32 format) const {
    std::vector<u8> out;
    if (format == 0) {
      const CRLEImage image = Bitmap().ToImage();
      const u8* words = reinterpret_cast<const u8*>(image.GetRows());
      // The data length counts 4-byte run words, so it is multiplied by 4 for bytes. The pointer
      // leads into the image's rows, so the copy is made while the image is still in scope.
      out.assign(words, words + 4 * image.GetDataLength());
    }
    // Format 0 loops over an empty list, because its bytes have already been copied from the run
    // words.
    for (u32 p : format == 0 ? std::vector<u32>{} : Pixels) {
      if (format == 1) out.push_back(static_cast<u8>(p));
      if (format == 2) {
        // The high byte goes first, so 0x010203 is streamed as 01 02 03.
        out.push_back(static_cast<u8>(p >> 16));
        out.push_back(static_cast<u8>(p >> 8));
        out.push_back(static_cast<u8>(p));
      }
    }
    return out;
  }
  CStripe Expected(i32 format, i32 top, i32 bottom) const {
    CStripe s{format, Width, bottom - top, {}};
    // Rows are half-open: on a page 9 wide, rows 2 to 8 cover indexes 18 to 71, which is 54
    // values.
    for (i32 i = top * Width; i < bottom * Width; ++i) {
      const u32 p = Pixels[static_cast<std::size_t>(i)];
      s.Pixels.push_back(format == 0 ? (p & 1) : format == 1 ? (p & 0xFF) : p);
    }
    return s;
  }
};

// Streams bytes in chunks of the given sizes (the last one takes the rest).
class CReaderRun {
public:
  // The page is held by reference and must outlive the run. Both stream capabilities are switched
  // on here, and a test that needs others replaces them before it reads.
  CReaderRun(const CPage& page, i32 format) : page_(page), format_(format), source_(page.Width, page.Height) {
    source_.SetCapabilities(IMAGE_SOURCE_CAN_STREAM_GRAY | IMAGE_SOURCE_CAN_STREAM_COLOR);
  }
  void Chunk(std::vector<u8> bytes) { source_.AddChunk(format_, std::move(bytes)); }
  void Split(const std::vector<u8>& bytes, std::mt19937& rng, int maxChunk) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      // A chunk has 1 to maxChunk bytes, cut to what is left. The minimum of 1 keeps the loop
      // moving, and empty input adds no chunk.
      const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1 + rng() % maxChunk);
      Chunk(std::vector<u8>(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n)));
      at += n;
    }
  }
  bool Read(CImageReader& reader) {
    // The region covers the whole page, so stripe rows and page rows have the same numbers.
    ScriptorHost::CHostRegion region({0, 0, page_.Width, page_.Height});
    return reader.ReadImage(&source_, &region, 0, format_);
  }
  Support::CTestImageSource& Source() { return source_; }

private:
  const CPage& page_;
  i32 format_;
  Support::CTestImageSource source_;
};

TEST(ImageReader, OverlappingStripesShareRowsAndOneChunkDeliversThemInOrder) {
  std::mt19937 rng(5);
  const CPage page = CPage::Random(rng, 9, 12);
  for (i32 format : {0, 1, 2}) {
    SCOPED_TRACE(format);
    // Same keepFrom, overlapping rows; then a stripe that lets rows 0-3 go.
    CRecordingReader reader({{0, 2, 8}, {0, 0, 5}, {4, 6, 12}, {4, 4, 7}});
    CReaderRun run(page, format);
    run.Chunk(page.Stream(format));
    run.Read(reader);
    ASSERT_EQ(reader.Stripes.size(), 4u);
    EXPECT_EQ(reader.Stripes[0], page.Expected(format, 2, 8));
    EXPECT_EQ(reader.Stripes[1], page.Expected(format, 0, 5));
    EXPECT_EQ(reader.Stripes[2], page.Expected(format, 6, 12));
    // Rows 4 to 6 arrived before the third stripe was complete, so this one can come only from
    // rows the reader still holds from keepFrom 4 on.
    EXPECT_EQ(reader.Stripes[3], page.Expected(format, 4, 7));
    EXPECT_TRUE(reader.IsIdle());
  }
}

TEST(ImageReader, RowsAboveKeepFromAreNeverKept) {
  std::mt19937 rng(6);
  const CPage page = CPage::Random(rng, 5, 10);
  for (i32 format : {0, 1, 2}) {
    SCOPED_TRACE(format);
    // Rows 0-2 are streamed but skipped.
    CRecordingReader reader({{3, 3, 6}});
    CReaderRun run(page, format);
    run.Chunk(page.Stream(format));
    run.Read(reader);
    // The single chunk also carries rows 6 to 9, which come after the only range has been served
    // and must not give a second stripe.
    ASSERT_EQ(reader.Stripes.size(), 1u);
    EXPECT_EQ(reader.Stripes[0], page.Expected(format, 3, 6));
  }
}

TEST(ImageReader, RandomChunksAndStripesMatchTheWholeImage) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 60; ++trial) {
    const i32 w = 1 + static_cast<i32>(rng() % 13), h = 1 + static_cast<i32>(rng() % 30);
    const CPage page = CPage::Random(rng, w, h);
    std::vector<Range> script;
    i32 keep = 0;
    for (int i = 0, n = 1 + static_cast<int>(rng() % 6); i < n; ++i) {
      // keepFrom never goes back, and the cap at h - 1 keeps both moduli below at least 1. With h
      // = 10 and keep = 7, top is 7 to 9; top = 9 leaves bottom = 10 as the one choice, so a
      // stripe is never empty and never passes the page's end.
      keep = std::min(h - 1, keep + static_cast<i32>(rng() % 4));
      const i32 top = keep + static_cast<i32>(rng() % (h - keep));
      const i32 bottom = top + 1 + static_cast<i32>(rng() % (h - top));
      script.push_back({keep, top, bottom});
    }
    for (i32 format : {0, 1, 2}) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << " format " << format);
      CRecordingReader reader(script);
      CReaderRun run(page, format);
      // Chunks end anywhere, inside run words and pixels too.
      run.Split(page.Stream(format), rng, 17);
      run.Read(reader);
      // Stops before the indexing below if stripes are missing.
      ASSERT_EQ(reader.Stripes.size(), script.size());
      for (std::size_t i = 0; i < script.size(); ++i)
        EXPECT_EQ(reader.Stripes[i], page.Expected(format, script[i][1], script[i][2])) << i;
    }
  }
}

TEST(ImageReader, LateChunksAreIgnoredAndStreamedStripesArriveAtOnce) {
  std::mt19937 rng(8);
  const CPage page = CPage::Random(rng, 4, 10);
  for (i32 format : {0, 1, 2}) {
    SCOPED_TRACE(format);
    // The second stripe's rows have all come with the first one.
    CRecordingReader reader({{0, 0, 8}, {0, 3, 6}});
    CReaderRun run(page, format);
    const std::vector<u8> bytes = page.Stream(format);
    run.Chunk(bytes);
    run.Chunk(bytes); // after the last stripe: ignored
    run.Read(reader);
    ASSERT_EQ(reader.Stripes.size(), 2u);
    EXPECT_EQ(reader.Stripes[1], page.Expected(format, 3, 6));
  }
}

TEST(ImageReader, ColourPixelsPackTheirBytesAndFlagsAreZero) {
  const CPage page{1, 1, {0x010203}};
  CRecordingReader reader({{0, 0, 1}});
  EXPECT_EQ(reader.GetFlags(), 0u);
  CReaderRun run(page, 2);
  run.Chunk({0x01});
  // The pixel is complete only with this chunk, so the reader has to carry the first byte over
  // from the one before.
  run.Chunk({0x02, 0x03});
  run.Read(reader);
  ASSERT_EQ(reader.Stripes.size(), 1u);
  EXPECT_EQ(reader.Stripes[0].Pixels, std::vector<u32>{0x010203});
}

TEST(ImageReader, MisuseIsAnInternalError) {
  // In turn: a valid range while another is still pending, a negative keepFrom, a top above
  // keepFrom, an empty stripe and a bottom above its top.
  const struct {
    Range range;
    bool armed;
  } misuse[] = {
      {{0, 0, 1}, true}, {{-1, 0, 1}, false}, {{2, 1, 3}, false}, {{0, 2, 2}, false}, {{0, 3, 2}, false}};
  for (const auto& c : misuse) {
    CRecordingReader reader(c.armed ? std::vector<Range>{{0, 0, 1}} : std::vector<Range>{});
    Support::ExpectInternalError([&] { reader.SetLineRange(c.range[0], c.range[1], c.range[2]); },
                                 "Scriptor/ImageReader", 32);
  }

  const CPage page{2, 2, {0, 0, 0, 0}};
  // In turn: no range set, gray from a source without the gray bit, colour from one without the
  // colour bit, a format that does not exist, and a source that sends no data.
  const struct {
    i32 format;
    u32 capabilities;
    bool armed;
    // The position in the reader's source that the error must name, so moving code there means
    // updating these values.
    int line;
  } reads[] = {
      {0, 3, false, 44}, {1, 2, true, 56}, {2, 1, true, 61}, {3, 3, true, 66},
      {0, 3, true, 74}, // the source ends before the stripe's rows
  };
  for (const auto& c : reads) {
    SCOPED_TRACE(c.line);
    CRecordingReader reader(c.armed ? std::vector<Range>{{0, 0, 2}} : std::vector<Range>{});
    CReaderRun run(page, c.format);
    run.Source().SetCapabilities(c.capabilities);
    Support::ExpectInternalError([&] { run.Read(reader); }, "Scriptor/ImageReader", c.line);
  }
}

TEST(ImageReader, BadHostStreamsAreBadArguments) {
  // A run beyond the region's width.
  const CPage page{2, 1, {0, 0}};
  {
    CRecordingReader reader({{0, 0, 1}});
    CReaderRun run(page, 0);
    // The first word is a run from 0 to 5, while the region has 2 columns.
    run.Chunk({0, 0, 5, 0, 0xFF, 0x7F, 0xFF, 0xFF});
    EXPECT_EQ(Support::ErrorIdOf([&] { run.Read(reader); }), "ERR_BAD_ARGUMENT");
  }
  // A stripe of 2^31 bytes and more is refused before anything is allocated.
  const CPage wide{100000, 1, {}};
  for (i32 format : {1, 2}) {
    // 100,000 columns by 30,000 rows is 3,000,000,000 bytes even at one byte per pixel, above 2^31
    // = 2,147,483,648. The range is set outside the checked call, so the refusal has to come from
    // the read, where the width is known. No pixels are needed because nothing is streamed.
    CRecordingReader reader({{0, 0, 30000}});
    CReaderRun run(wide, format);
    EXPECT_EQ(Support::ErrorIdOf([&] { run.Read(reader); }), "ERR_BAD_ARGUMENT");
  }
}

} // namespace
