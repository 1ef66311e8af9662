/*
 * Tests whether removing thinly connected pixels changes a textured image enough to matter, and
 * keeps the cleaned image. Run sets the block size and the ink margins, then counts full, mixed
 * and empty blocks before and after two neighbour-mask passes. If the counts shift far enough, it
 * compares run lengths of original and cleaned image strip by strip and answers true when one
 * strip differs. CountBlocks reads the margins Run sets and overwrites the shared counters, so Run
 * saves the first empty count.
 */
#include "Scriptor/Scriptor/FalseGrayFilter.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>
#include <vector>

using Corv::i32;
using Corv::i64;
using Corv::u32;
using Corv::u8;

namespace {

constexpr const char* kSource = "Scriptor/FalseGrayTextureExtractor";

} // namespace

const u8 CFalseGrayFilter::FIVE_NEIGHBOURS[8] = {0x8F, 0xC7, 0xE6, 0xF4, 0xF8, 0x79, 0x3B, 0x1F};
const u8 CFalseGrayFilter::FOUR_NEIGHBOURS[8] = {0x0F, 0x87, 0xC6, 0xE4, 0xF0, 0x78, 0x39, 0x1B};

CFalseGrayFilter::CFalseGrayFilter(const CRLEImage& image, i32 resolution, i32 xHeight)
    : image_(image), resolution_(resolution), xHeight_(xHeight) {}

CRasterImage CFalseGrayFilter::FilterRasterByNeighbourMasks(const CRasterImage& source, const u8 masks[8]) {
  const i32 width = source.GetWidth(), height = source.GetHeight(), words = source.GetWordsPerRow();
  CRasterImage out;
  out.SetSizeAndClear(width, height);
  out.SetOrigin(source.GetOrigin());
  if (width <= 0 || height <= 0) return out;
  // Word-parallel: bit planes of the eight neighbours of every pixel of a
  // row; the raster's blank margins stand for the outside.
  auto left = [&](const u32* r, i32 k) { return (r[k] << 1) | (k > 0 ? r[k - 1] >> 31 : 0u); };
  // The lowest bit is the leftmost pixel, so the right neighbour of bit 31 is bit 0 of the next
  // word.
  auto right = [&](const u32* r, i32 k) { return (r[k] >> 1) | (k + 1 < words ? r[k + 1] << 31 : 0u); };
  for (i32 y = 0; y < height; ++y) {
    // Image row y is array row y + 1, so the first and last rows also have a row above and below
    // to read.
    const u32* up = source.GetArrayRow(y);
    const u32* mid = source.GetArrayRow(y + 1);
    const u32* down = source.GetArrayRow(y + 2);
    u32* dst = out.GetArrayRow(y + 1);
    for (i32 k = 0; k < words; ++k) {
      if (mid[k] == 0) continue;
      // Neighbour of pixel bit b at x - 1 is bit b - 1: shifting left brings it to b.
      const u32 n[8] = {left(up, k), up[k], right(up, k), left(mid, k), left(down, k), down[k], right(down, k), right(mid, k)};
      // A pixel stays when at least one mask finds all its chosen neighbours black. Bit i of a
      // mask chooses plane n[i], so the order of n and the mask tables must change together.
      u32 survive = 0;
      for (i32 m = 0; m < 8; ++m) {
        u32 all = ~0u;
        for (i32 bit = 0; bit < 8; ++bit)
          if (masks[m] & (1u << bit)) all &= n[bit];
        survive |= all;
      }
      dst[k] = mid[k] & survive;
    }
    // The first and last rows and columns stay as they are.
    if (y == 0 || y == height - 1) {
      for (i32 k = 0; k < words; ++k) dst[k] = mid[k];
    } else {
      out.SetPixel(0, y, source.GetPixel(0, y));
      out.SetPixel(width - 1, y, source.GetPixel(width - 1, y));
    }
  }
  return out;
}

double CFalseGrayFilter::MeanShortRunLength(const CRLEImage& image, i32 limit) {
  if (image.IsNull()) return 0.0;
  i64 count = 0, sum = 0;
  const CRLERun* row = image.GetRows();
  for (i32 y = 0; y < image.GetHeight(); ++y) {
    for (; !IsEndOfRow(*row); ++row) {
      const i32 length = row->End - row->Start;
      if (length < limit) {
        ++count;
        sum += length;
      }
    }
    ++row;
  }
  return count == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(count);
}

void CFalseGrayFilter::CountBlocks(const CRLEImage& image) {
  full_ = mixed_ = empty_ = 0;
  const i32 height = image.IsNull() ? image_.GetHeight() : image.GetHeight();
  auto count = [&](i32 x0, i32 y0, i32 x1, i32 y1) {
    // A block of 20 by 6 has area 120: it is full from 117 black pixels, empty up to 3, and mixed
    // between.
    const i64 area = static_cast<i64>(x1 - x0) * (y1 - y0);
    const i64 black = image.IsNull() ? 0 : image.CalculateBlackInRect({x0, y0, x1, y1});
    if (black * 100 >= 97 * area)
      ++full_;
    else if (black * 100 < 3 * area)
      ++empty_;
    else
      ++mixed_;
  };
  for (i32 y = top_; y + blockHeight_ <= height - bottom_; y += blockHeight_) {
    i32 x = left_;
    for (; x + blockWidth_ <= right_; x += blockWidth_) count(x, y, x + blockWidth_, y + blockHeight_);
    // A leftover of more than 3 columns counts as a narrower block; leftover rows at the bottom
    // are not counted.
    if (right_ - x > 3) count(x, y, right_, y + blockHeight_);
  }
}

bool CFalseGrayFilter::IsStripUnchanged(const CRLEImage& a, const CRLEImage& k) const {
  const i32 blackA = a.IsNull() ? 0 : a.CalculateBlackCount();
  const i32 blackK = k.IsNull() ? 0 : k.CalculateBlackCount();
  if (static_cast<i64>(blackK) * 100 < static_cast<i64>(blackA) * 10) return true;
  if (a.IsNull() || k.IsNull()) return true; // nothing black in the strip
  if (a.GetWidth() != k.GetWidth()) CORV_INTERNAL_ERROR(kSource, 177);
  if (a.GetHeight() != k.GetHeight()) CORV_INTERNAL_ERROR(kSource, 178);
  const i32 limit = 2 * xHeight_;
  const double hA = MeanShortRunLength(a, limit), hK = MeanShortRunLength(k, limit);
  const double vA = MeanShortRunLength(a.Transpose(), limit), vK = MeanShortRunLength(k.Transpose(), limit);
  // A strip counts as changed only when the mean short runs grow by at least 0.3 in sum and
  // neither direction shrinks much. Means of 2.0 across and 2.0 down becoming 2.5 and 2.2 pass all
  // four tests, so the answer is false.
  return 0.95 > hK || vA + hA + 0.3 > vK + hK || hA > hK + 0.25 || vA > vK + 0.1;
}

std::vector<std::pair<i32, i32>> CFalseGrayFilter::Strips(i32 left, i32 right) {
  std::vector<std::pair<i32, i32>> strips;
  const i32 span = right - left;
  // A span of 100 stays one strip, as its half is under 60. A span of 301 gives [0,150) and
  // [150,301), the second taking the odd column.
  const i32 strip = span / 2 < 60 ? span : span / 2;
  if (strip <= 0) return strips;
  for (i32 x = left; x + strip <= right; x += strip) {
    // A strip after which less than a strip remains takes the rest.
    const i32 end = right - (x + strip) < strip ? right : x + strip;
    strips.push_back({x, end});
    if (end == right) break;
  }
  return strips;
}

bool CFalseGrayFilter::Run() {
  // Integer division makes blocks of 20 by 6 at resolution 300 and 13 by 4 at 200; below 200 the
  // height falls to 3 and Run gives up.
  blockHeight_ = 6 * resolution_ / 300;
  blockWidth_ = 20 * resolution_ / 300;
  if (blockHeight_ <= 3 || blockWidth_ <= 3 || image_.IsNull()) return false;
  const i32 width = image_.GetWidth(), height = image_.GetHeight();
  i32 top = 0, bottom = 0, left = 0, right = 0;
  FindRLEMargins(image_.GetRows(), top, bottom, left, right, height);
  if (top == height) return false;
  // The ink must be taller than 1.2 times xHeight_: with 20, a height of 24 is still refused.
  if (5 * (height - bottom - top) <= 6 * xHeight_) return false;
  top_ = std::max(top - blockHeight_ / 2, 0);
  bottom_ = std::max(bottom - blockHeight_ / 2, 0);
  left_ = std::max(left - 3 * blockWidth_ / 2, 0);
  right_ = std::min(right + 3 * blockWidth_ / 2, width);

  CountBlocks(image_);
  const i32 empty0 = empty_;
  if (!(5 * empty_ < mixed_ + full_ && 15 * full_ < mixed_ + empty_)) return false;

  const CRasterImage raster(image_);
  const CRasterImage filtered =
      FilterRasterByNeighbourMasks(FilterRasterByNeighbourMasks(raster, FIVE_NEIGHBOURS), FOUR_NEIGHBOURS);
  CRLEImage cleaned = filtered.CreateRLEImage();
  CountBlocks(cleaned);
  // Empty blocks must at least triple to go on: from 10, a rise to 29 is harmless. Beyond that, a
  // rise of up to tenfold is still harmless while the other blocks outnumber the empty ones more
  // than five to one and full ones stay rare.
  const bool harmless = 3 * empty0 > empty_ ||
                        (empty_ <= 10 * empty0 && full_ + mixed_ > 5 * empty_ && mixed_ + empty_ > 15 * full_);
  if (harmless) return false;
  if (!cleaned.IsNull()) cleaned.FillShortGaps(1);
  // Stored before the strips are compared, so cleaned_ is set even when Run then answers false.
  cleaned_ = cleaned;

  bool changed = false;
  for (const auto& [x, stripRight] : Strips(left_, right_)) {
    const Corv::CRect rect{x, top_, stripRight, height - bottom_};
    CRLEImage a = image_.ExtractRect(rect);
    if (!a.IsNull()) a.FillShortGaps(2);
    const CRLEImage k = cleaned_.IsNull() ? CRLEImage() : cleaned_.ExtractRect(rect);
    if (!IsStripUnchanged(a, k)) changed = true;
  }
  return changed;
}
