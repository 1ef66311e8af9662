// Gray line binarisation.
//
//   Binarize                  ink search, library binarisation, texture
//                             removal, false-gray cleaning, empty line
//   column statistics         ColumnLevel, ColumnInk, band inks, Root
//   extremum trackers         windowed maximum and minimum over the columns
//   ComputeColumnProfiles     level and ink profiles, ink threshold
//   FindInkIntervals          ink columns -> intervals
//   level correction          pixel-doubling smoothing, levels, local
//                             contrast, stretch with dither noise
//   BinarizeWithImageLibrary  parameters, main binariser, run-length copy
#include "Scriptor/Scriptor/GrayImageBinarizer.h"

#include "Scriptor/Scriptor/FalseGrayFilter.h"
#include "Scriptor/Scriptor/TextureExtractor.h"
#include "Shared/RecTools/Histo.h"
#include "imagelib/Binarization.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

using Corv::i32;
using Corv::i64;
using Corv::u32;
using Corv::u8;

namespace {

constexpr const char* kSource = "Scriptor/GrayImageBinarizer";

// Raises ERR_BAD_ARGUMENT for faults in the image handed back by the library, while the module's
// own broken states go through CORV_INTERNAL_ERROR. Being noreturn, it lets the copy loop go on
// without a fallback path after each check.
[[noreturn]] void BadLibraryImage() { Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"binary image of the image library"); }

// The upper limit is applied last, so hi wins should lo ever exceed it.
i32 Clamp(i32 v, i32 lo, i32 hi) { return std::min(std::max(v, lo), hi); }

// ---------------------------------------------------------------- trackers

// The extremum of the last N samples of 0..255, with the all-time extremum
// and the extreme window value that was ever given up.
template <bool Maximum> class CExtremumTracker {
public:
  // The start value lies so far in the past that a level not yet added counts as outside any
  // window, and still leaves room for the subtraction in SeenInWindow.
  explicit CExtremumTracker(i32 window) : window_(std::max(window, 1)) { lastSeen_.fill(-0x40000000); }

  // Takes samples of 0..255 only, since v indexes the table. The window extremum is searched anew
  // only when the held one has not occurred for a whole window, so the scan over the levels is
  // rare.
  void Add(i32 v) {
    lastSeen_[static_cast<std::size_t>(v)] = time_;
    if (Maximum ? v > all_ : v < all_) all_ = v;
    if (Maximum ? v >= current_ : v <= current_) {
      current_ = v;
    } else if (!SeenInWindow(current_)) {
      const i32 replaced = current_;
      current_ = Maximum ? 1 : 255;
      if (Maximum) {
        for (i32 k = 255; k >= 2; --k)
          if (SeenInWindow(k)) {
            current_ = k;
            break;
          }
        // Keeps the weakest maximum that ever left the window, which tells how low the peaks fall
        // in the poorest stretch of the line.
        given_ = std::min(given_, replaced);
      } else {
        for (i32 k = 1; k <= 255; ++k)
          if (SeenInWindow(k)) {
            current_ = k;
            break;
          }
        given_ = std::max(given_, replaced);
      }
    }
    ++time_;
  }

  // Mixes three parts of the all-time extremum with one part of the weakest one given up. A
  // maximum of 200 with a given-up 100 yields (600 + 100) / 4 = 175. When nothing was given up,
  // the start value of given_ makes the result the all-time extremum itself.
  i32 Value() const {
    if (Maximum) return (3 * all_ + std::min(all_, std::max(given_, 1))) / 4;
    return (3 * all_ + std::max(std::min(given_, 255), all_)) / 4;
  }

private:
  bool SeenInWindow(i32 v) const { return lastSeen_[static_cast<std::size_t>(v)] > time_ - window_; }

  i32 window_;
  i32 time_ = 0;
  i32 all_ = Maximum ? 1 : 255;
  i32 current_ = Maximum ? 0 : 256;
  i32 given_ = Maximum ? 255 : 1;
  std::array<i32, 256> lastSeen_;
};

// ---------------------------------------------------------------- dither noise

// The module's own generator of 0..32767 (the runtime's belongs to the host).
class CNoiseGenerator {
public:
  explicit CNoiseGenerator(u32 seed) : state_(seed) {}
  i32 Next() {
    // The unsigned state wraps modulo 2^32 by definition, so the sequence is the same on every
    // platform.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<i32>((state_ >> 16) & 0x7FFF);
  }

private:
  u32 state_;
};

struct CDitherNoise {
  CDitherNoise() {
    CNoiseGenerator generator(1);
    // Scales 0..32767 down to 0..127, the index range of the 128-entry noise array in
    // StretchLevels.
    for (u8& b : bytes) b = static_cast<u8>(generator.Next() * 128 / 32768);
  }
  std::array<u8, DITHER_NOISE_SIZE> bytes;
};

// ---------------------------------------------------------------- level correction

// Smooths with 3 4 3 / 4 7 4 / 3 4 3; a neighbour outside counts as the centre.
void SmoothStripe(const u8* in, u8* out, i32 w, i32 h) {
  static constexpr i32 kWeight[3][3] = {{3, 4, 3}, {4, 7, 4}, {3, 4, 3}};
  for (i32 y = 0; y < h; ++y)
    for (i32 x = 0; x < w; ++x) {
      const i32 centre = in[static_cast<std::size_t>(y) * w + x];
      i32 sum = 0;
      for (i32 dy = -1; dy <= 1; ++dy)
        for (i32 dx = -1; dx <= 1; ++dx) {
          const i32 yy = y + dy, xx = x + dx;
          const i32 p = yy < 0 || yy >= h || xx < 0 || xx >= w ? centre : in[static_cast<std::size_t>(yy) * w + xx];
          sum += kWeight[dy + 1][dx + 1] * p;
        }
      // The nine weights add up to 35, so a flat area keeps its level.
      out[static_cast<std::size_t>(y) * w + x] = static_cast<u8>(std::min(sum / 35, 255));
    }
}

// Blends a pixel with the mean of its surroundings by how dark those are: at background level the
// mean replaces the pixel, at ink level the pixel stays. With background 20, ink 120, mean 70 and
// centre 90, a is 512 and the result is 80. Needs ink above background.
i32 CorrectPixelContrast(i32 background, i32 ink, const i32 window[9]) {
  i32 sum = 0, smallest = 256;
  for (i32 k = 0; k < 9; ++k) {
    sum += window[k];
    if (k != 4) smallest = std::min(smallest, window[k]);
  }
  // The lightest neighbour is left out, so eight values remain. The centre is never the one
  // dropped.
  const i32 m = (sum - smallest) / 8;
  if (ink - background < 1) CORV_INTERNAL_ERROR(kSource, 292);
  const i32 a = m < background ? 0 : m > ink ? 1024 : 1024 * (m - background) / (ink - background);
  const i32 out = (m * (1024 - a) + window[4] * a) / 1024;
  if (out < 0 || out > 255) CORV_INTERNAL_ERROR(kSource, 301);
  return out;
}

} // namespace

CRLEImage EmptyStripe(i32 width, i32 height) {
  // A row without black still takes one entry, its end mark, hence one entry per row. A height of
  // 0 still allocates one.
  CRLEImage empty(CRLEImageData::Allocate(std::max(height, 1)));
  CRLEImageData* body = empty.GetBody();
  body->Height = height;
  body->Width = width;
  for (i32 y = 0; y < height; ++y) body->Rows()[y] = RLE_END_OF_ROW;
  return empty;
}

const u8* DitherNoiseTable() {
  // A local static is built once, on the first call, even when several threads arrive together.
  static const CDitherNoise* noise = new CDitherNoise(); // kept until unload
  return noise->bytes.data();
}

// Converts the record's rows to stripe rows and clamps them, so that later loops can use them as
// pixel rows without further checks. The order 0 <= xRow_ <= bRow_ <= height_ holds from here on.
CGrayLineBinarizer::CGrayLineBinarizer(const CGrayImage& image, const CTextLineDescriptionExt& record, i32 stripeTop,
                                       i32 columnLeft, i32 columnTop)
    : image_(image), record_(record), stripeTop_(stripeTop), columnLeft_(columnLeft), columnTop_(columnTop) {
  if (image_.IsNull()) CORV_INTERNAL_ERROR(kSource, 221);
  width_ = image_->GetWidth();
  height_ = image_->GetHeight();
  resolution_ = std::max(image_->GetResolution(), 1);
  if (image_->GetResolution() != resolution_) {
    // The host's resolution is no dots per inch: the stripe goes on at 1.
    CGrayImage copy(CGrayImageBody::Create(width_, height_, resolution_));
    if (image_->GetDataSize() > 0)
      std::memcpy(copy.GetBody()->GetPixels(), image_->GetPixels(), static_cast<std::size_t>(image_->GetDataSize()));
    image_ = copy;
  }
  // About a quarter inch in columns, rounded up to a multiple of 8: 300 dpi gives 8 * (331 / 32) =
  // 80. Window sizes, margins and gap limits are all derived from it.
  step_ = 8 * ((resolution_ + 31) / 32);
  inkBox_ = {0, 0, width_, height_};
  xRow_ = Clamp(record_.MeanLine - stripeTop_, 0, height_);
  bRow_ = Clamp(record_.Baseline - stripeTop_, xRow_, height_);
  // Without a usable zone the space above and below the text band reaches to the stripe's edges.
  // With one it stops at the zone, but never inside the band.
  i32 u0 = 0, l0 = height_;
  if (IsStrictRect(record_.UpperZone)) u0 = Clamp(std::min(xRow_, record_.UpperZone.bottom - stripeTop_), 0, height_);
  if (IsStrictRect(record_.LowerZone)) l0 = Clamp(std::max(bRow_, record_.LowerZone.top - stripeTop_), 0, height_);
  // Band limits for the ink measures: r1_ and r2_ lie halfway into the space above and below, r3_
  // a third of the band above the baseline, r4_ up to one band height below it. With xRow_ 20,
  // bRow_ 50, u0 0 and l0 80 they are 10, 65, 40 and 80.
  r1_ = (xRow_ + u0) / 2;
  r2_ = (bRow_ + l0) / 2;
  r3_ = (2 * bRow_ + xRow_) / 3;
  r4_ = std::max(std::min(2 * bRow_ - xRow_, l0), r2_);
}

// ---------------------------------------------------------------- Binarize

CRLEImage CGrayLineBinarizer::Binarize() {
  if (!FindInk()) {
    CRLEImage empty = EmptyStripe(width_, height_);
    if (!empty.IsValid()) CORV_INTERNAL_ERROR(kSource, 165);
    return empty;
  }
  CRLEImage binary = BinarizeWithImageLibrary();
  // Leaving here means RemoveTexture compares against a black count above zero.
  if (!binary.HasBlack()) return binary;
  binary = RemoveTexture(binary);
  // A tint that came out as dots around the handwriting is cleaned away.
  CFalseGrayFilter filter(binary, resolution_, bRow_ - xRow_);
  // The cleaned line is taken only if some black survived; otherwise the line stays as it was
  // before the filter.
  if (filter.Run() && !filter.Cleaned().IsNull() && filter.Cleaned().HasBlack()) return filter.Cleaned();
  return binary;
}

// The order matters. Smoothing must precede the profiles, which are measured on the pixels, and
// both level steps read the ink profile that FindInkIntervals leaves behind. The profiles are not
// measured again after the levels change.
bool CGrayLineBinarizer::FindInk() {
  SmoothIfPixelDoubled();
  if (!FindInkIntervals()) return false;
  // One box spans all intervals, so the gaps between them are binarised too, but only the rows of
  // the text band.
  inkBox_ = {inkStarts_.front(), xRow_, inkEnds_.back(), bRow_};
  CorrectLocalContrast();
  StretchLevels();
  return true;
}

CRLEImage CGrayLineBinarizer::RemoveTexture(const CRLEImage& binary) const {
  // Below 5 dpi the texture grid has no cells.
  if (resolution_ < 5) return binary;
  CTextureExtractor extractor(binary, resolution_);
  std::vector<CTextureRegion> regions;
  extractor.FindTextures(regions);
  if (regions.empty()) return binary;
  CRLEImage removed;
  const CRLEImage cleaned = extractor.RemoveTextures(regions, removed);
  const CRLEImage result = extractor.RestoreZoneObjects(regions, {0, xRow_, width_, bRow_}, cleaned, removed);
  // A removal that took more than nine tenths of the black keeps the line.
  const i64 before = binary.CalculateBlackCount(), after = result.IsNull() ? 0 : result.CalculateBlackCount();
  // With 1000 black pixels before, 100 left are enough to accept the result, while 99 bring back
  // the untouched line. A null result counts as 0.
  return 10 * after >= before ? result : binary;
}

// ---------------------------------------------------------------- column statistics

i32 CGrayLineBinarizer::ColumnLevel(i32 x) const {
  const i32 xh = bRow_ - xRow_;
  // The sum of all row weights: 100 rows with a band of 30 give 3 * 70 + 30 = 240, which is 300 -
  // 60.
  const i32 total = 3 * height_ - 2 * xh;
  i32 buckets[64] = {};
  i64 sum = 0;
  for (i32 y = 0; y < height_; ++y) {
    const i32 weight = y >= xRow_ && y < bRow_ ? 1 : 3;
    const i32 p = Pixel(x, y);
    sum += weight * p;
    buckets[p / 4] += weight;
  }
  // Divides through a 15-bit reciprocal that is rounded down, so the mean may come out slightly
  // low but never above 255.
  i32 mean = static_cast<i32>((sum * (32768 / total)) >> 15) & 0xFF;
  if (mean == 1) mean = 2;
  // q1 is half the weight of the rows outside the band, q2 the total less half a band. For a total
  // of 240 and a band of 30 they are 105 and 225.
  const i32 q1 = std::min(std::max((total - xh) / 2, 0), total);
  const i32 q2 = std::min(total - xh / 2, total);
  auto percentile = [&](i32 q) {
    i32 cumulative = 0;
    for (i32 k = 0; k < 64; ++k) {
      cumulative += buckets[k];
      // A bucket covers four levels and answers with its middle, except that the two end buckets
      // answer 0 and 255.
      if (cumulative >= q) return k == 0 ? 0 : k == 63 ? 255 : 4 * k + 2;
    }
    return 255;
  };
  return std::max(mean, (percentile(q1) + percentile(q2)) / 2);
}

i32 CGrayLineBinarizer::Root(i64 m) {
  i32 lo = 0, hi = 256;
  while (hi - lo > 1) {
    const i32 mid = (lo + hi + 1) / 2;
    // The comparison is strict and the loop stops while two candidates remain, so the result stays
    // under the exact root for any positive m: 100 gives 8. Values beyond the range end at 255.
    if (static_cast<i64>(mid) * mid < m)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// Sums squared darkness above the level, so a few dark pixels outweigh many faint ones. Lighter
// pixels add nothing, and rows outside the stripe are skipped.
i64 CGrayLineBinarizer::Excess(i32 x, i32 level, i32 top, i32 bottom) const {
  i64 sum = 0;
  for (i32 y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    const i32 d = Pixel(x, y) - level;
    if (d > 0) sum += d * d;
  }
  return sum;
}

// Level plus the root mean square of the excess over all rows of the band. An empty band gives 0,
// so a caller that subtracts the level gets a value of at most 0, which cannot win against real
// ink.
i32 CGrayLineBinarizer::MeanExcessInk(i32 x, i32 level, i32 top, i32 bottom) const {
  if (bottom <= top) return 0;
  return level + Root(Excess(x, level, top, bottom) / (bottom - top));
}

i32 CGrayLineBinarizer::ColumnInk(i32 x, i32 level) const {
  const i32 xh = bRow_ - xRow_;
  // The divisor matches the weights of the sum below: rows of the text band count twice, those of
  // the half spaces above and below once.
  const i32 d = (xRow_ - r1_) + 2 * xh + (r2_ - bRow_);
  // A band without rows reports the bare level, which the caller turns into an ink of 0.
  if (d <= 0) return level;
  const i64 excess = Excess(x, level, r1_, xRow_) + 2 * Excess(x, level, xRow_, bRow_) + Excess(x, level, bRow_, r2_);
  return level + Root((excess * (32768 / d)) >> 15);
}

// Measures every column, takes robust extremes from the trackers, then corrects the ink profile
// for strokes that lie mostly under the baseline. Also sets minLevel_ and maxLevel_, which
// FindInkIntervals needs.
i32 CGrayLineBinarizer::ComputeColumnProfiles() {
  levelProfile_.assign(static_cast<std::size_t>(width_), 0);
  inkProfile_.assign(static_cast<std::size_t>(width_), 0);
  for (i32 x = 0; x < width_; ++x) {
    const i32 level = ColumnLevel(x);
    levelProfile_[static_cast<std::size_t>(x)] = static_cast<u8>(level);
    inkProfile_[static_cast<std::size_t>(x)] = static_cast<u8>(Clamp(ColumnInk(x, level) - level, 0, 255));
  }
  const i32 window = 5 * step_;
  CExtremumTracker<true> inkMax(window), levelMax(window);
  CExtremumTracker<false> levelMin(window);
  // The columns run through twice, so that an extremum near the right end can also leave the
  // window and be counted as given up. A single run would stop too early.
  for (i32 pass = 0; pass < 2; ++pass)
    for (i32 x = 0; x < width_; ++x) {
      inkMax.Add(inkProfile_[static_cast<std::size_t>(x)]);
      levelMax.Add(levelProfile_[static_cast<std::size_t>(x)]);
      levelMin.Add(levelProfile_[static_cast<std::size_t>(x)]);
    }
  minLevel_ = levelMin.Value();
  maxLevel_ = levelMax.Value();
  const i32 t = inkMax.Value();

  std::vector<bool> marked(static_cast<std::size_t>(width_), false);
  for (i32 x = 0; x < width_; ++x) {
    const std::size_t k = static_cast<std::size_t>(x);
    const i32 level = levelProfile_[k];
    const i32 e1 = MeanExcessInk(x, level, r3_, r2_) - level;
    const i32 e2 = MeanExcessInk(x, level, r2_, r4_) - level;
    // The column is marked when the rows from r2_ to r4_ are darker than those around the
    // baseline, more than twice as strong as the measured ink, and above a fifth of t.
    if (e1 < e2 && 2 * inkProfile_[k] < e2 && 5 * e2 > t) {
      marked[k] = true;
      // Only a placeholder: the run check below overwrites each marked column with t or 0.
      inkProfile_[k] = 255;
    } else {
      // Ink near the baseline may raise the profile, up to t, but never lowers it.
      inkProfile_[k] = static_cast<u8>(std::max<i32>(std::min(e1, t), inkProfile_[k]));
    }
  }
  // Ink only below the baseline band counts when it is wide enough.
  for (i32 x = 0; x < width_;) {
    if (!marked[static_cast<std::size_t>(x)]) {
      ++x;
      continue;
    }
    i32 end = x;
    while (end < width_ && marked[static_cast<std::size_t>(end)]) ++end;
    const i32 length = end - x;
    // A run touching the right edge may be cut off there, so half a step is enough. With a step of
    // 80 that means 40 columns at the edge and 80 elsewhere.
    const bool keep = end == width_ ? 2 * length >= step_ : length >= step_;
    for (i32 k = x; k < end; ++k) inkProfile_[static_cast<std::size_t>(k)] = static_cast<u8>(keep ? t : 0);
    x = end;
  }

  i32 threshold = std::min(t, 140);
  if (threshold < 30) {
    i32 m = 255;
    for (i32 x = 0; x < width_; x += 5) m = std::min<i32>(m, levelProfile_[static_cast<std::size_t>(x)]);
    // Weak ink gets a floor that depends on the lightest sampled paper level: 30 for a level of 0,
    // 15 for a level of 128.
    threshold = std::max(threshold, (256 - m) * 15 / 128);
  }
  return threshold;
}

// ---------------------------------------------------------------- ink intervals

bool CGrayLineBinarizer::FindInkIntervals() {
  inkStarts_.clear();
  inkEnds_.clear();
  const i32 t = ComputeColumnProfiles();
  if (t == 0) return false;

  // Columns holding a pixel of 2 or more.
  i32 first = -1, last = -1;
  for (i32 y = 0; y < height_; ++y) {
    const u8* row = image_->GetRow(y);
    for (i32 x = 0; x < width_; ++x)
      if (row[x] >= 2) {
        if (first < 0 || x < first) first = x;
        last = std::max(last, x);
      }
  }
  if (first < 0) return false;
  // The columns used run from c0 up to but not including c1, so the outermost columns with any
  // darkness are left out on both sides.
  const i32 c0 = std::max(first + 1, Clamp(record_.Left, 0, width_));
  const i32 c1 = std::min(Clamp(record_.Right, 0, width_), last);

  const i32 l1 = minLevel_ + (maxLevel_ - minLevel_) / 3;
  // On ground darker than a third of the level range, half the usual ink is enough. For t = 60 a
  // column needs more than 20, there more than 10.
  auto isInk = [&](i32 x) {
    const i32 ink = inkProfile_[static_cast<std::size_t>(x)];
    return ink > t / 3 || (levelProfile_[static_cast<std::size_t>(x)] > l1 && ink > t / 6);
  };

  // A stripe of 3/8 inch or taller is taken as a single interval without looking for gaps; at 300
  // dpi that starts at 113 rows.
  if (8 * height_ >= 3 * resolution_) {
    if (c0 < c1) {
      inkStarts_.push_back(c0);
      inkEnds_.push_back(c1);
    }
  } else {
    for (i32 x = c0; x < c1;) {
      if (!isInk(x)) {
        ++x;
        continue;
      }
      i32 b = x;
      while (b < c1 && isInk(b)) ++b;
      // Each ink run grows by half a step on both sides, and runs that then touch are merged.
      const i32 start = std::max(x - step_ / 2, c0), end = b + step_ / 2;
      if (!inkEnds_.empty() && start <= inkEnds_.back()) {
        inkEnds_.back() = std::max(inkEnds_.back(), end);
      } else {
        inkStarts_.push_back(start);
        inkEnds_.push_back(end);
      }
      x = b;
    }
    // Only the last interval can reach past c1, as every earlier one ends before the start of its
    // successor.
    if (!inkEnds_.empty()) inkEnds_.back() = std::min(inkEnds_.back(), c1);
  }

  // Intervals without a strong column go; close ones join.
  std::vector<i32> starts, ends;
  for (std::size_t k = 0; k < inkStarts_.size(); ++k) {
    bool strong = false;
    for (i32 x = inkStarts_[k]; x < inkEnds_[k] && !strong; ++x)
      strong = inkProfile_[static_cast<std::size_t>(x)] > t / 2;
    // An interval needs at least one column above t / 2, so stretches of merely faint ink are
    // dropped.
    if (strong && inkStarts_[k] < inkEnds_[k]) {
      starts.push_back(inkStarts_[k]);
      ends.push_back(inkEnds_[k]);
    }
  }
  // Going from right to left keeps the remaining indices valid while elements are erased. With a
  // step of 80, gaps under 20 columns close.
  for (std::size_t k = starts.size(); k-- > 1;)
    if (starts[k] - ends[k - 1] < step_ / 4) {
      ends[k - 1] = std::max(ends[k - 1], ends[k]);
      starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(k));
      ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(k));
    }
  inkStarts_ = std::move(starts);
  inkEnds_ = std::move(ends);
  return !inkStarts_.empty();
}

// ---------------------------------------------------------------- level correction

bool CGrayLineBinarizer::IsRowNotPixelDoubled(const u8* p, i32 w) {
  if (w > 2) {
    i64 a = 0, c = 0;
    // a adds the differences inside the pairs (0,1), (2,3) and so on, c those between the pairs.
    // In a doubled row one of them is zero while the other is large; which one depends on the
    // column where the pairs begin.
    for (i32 k = 0; k <= (w - 3) / 2; ++k) {
      a += std::abs(p[2 * k] - p[2 * k + 1]);
      c += std::abs(p[2 * k + 1] - p[2 * k + 2]);
    }
    if ((a != 0 && c == 0 && a >= 1001) || (a == 0 && c > 1000)) return false;
  }
  i32 singles = 0, doubles = 0;
  for (i32 x = 0; x < w;) {
    i32 end = x + 1;
    while (end < w && p[end] == p[x]) ++end;
    // The last run is not counted, since the row's end may have cut it.
    if (end < w) {
      if (end - x == 1) ++singles;
      if (end - x == 2) ++doubles;
    }
    x = end;
  }
  // More than ten runs of two per single run mean doubling. Without singles, 10 doubles still pass
  // as normal and 11 do not.
  return doubles <= 10 * std::max(singles, 1);
}

void CGrayLineBinarizer::SmoothIfPixelDoubled() {
  if (image_.IsNull()) CORV_INTERNAL_ERROR(kSource, 221);
  if (xRow_ >= bRow_) return;
  // Every row of the text band must look doubled. A single flat row, which has no runs to count,
  // is enough to leave the image alone.
  for (i32 y = xRow_; y < bRow_; ++y)
    if (IsRowNotPixelDoubled(image_->GetRow(y), width_)) return;
  CGrayImageBody* source = image_.GetBody();
  CGrayImage smoothed(CGrayImageBody::Create(width_, height_, source->GetResolution()));
  SmoothStripe(source->GetPixels(), smoothed.GetBody()->GetPixels(), width_, height_);
  image_ = smoothed;
}

// Averages the paper level over columns nearly free of ink, and takes the ink level from the
// darkest pixels of the strongest columns. Relies on inkProfile_ being filled. On return the
// background is never above the ink.
void CGrayLineBinarizer::ComputeLevels(i32& background, i32& ink) const {
  i64 sum = 0;
  i32 emptyColumns = 0, best = 20;
  bool reached = false;
  ink = 0;
  for (i32 x = 0; x < width_; ++x) {
    const i32 profile = inkProfile_[static_cast<std::size_t>(x)];
    if (profile < 5) {
      i32 v = 255;
      if (height_ >= 3) {
        for (i32 y = 1; y <= height_ - 2; ++y)
          v = std::min<i32>(v, std::max({Pixel(x, y - 1), Pixel(x, y), Pixel(x, y + 1)}));
      }
      sum += v;
      ++emptyColumns;
    }
    // The bar rises with each stronger column, so from left to right only columns at least as
    // strong as all before them contribute. Below a profile of 20 none does, and ink becomes 255.
    if (profile >= best) {
      best = profile;
      reached = true;
      i32 darkest = 0;
      for (i32 y = 0; y < height_; ++y) darkest = std::max<i32>(darkest, Pixel(x, y));
      ink = std::max(ink, darkest);
    }
  }
  if (!reached) ink = 255;
  background = emptyColumns > 0 ? static_cast<i32>(sum / emptyColumns) : 0;
  if (emptyColumns > 0 && background < ink) return;
  const u8* p = image_->GetPixels();
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  // Reached when the average is no use as a background: it drops to the lightest pixel of the
  // stripe, or to 0 once one under 10 turns up.
  for (std::size_t k = 0; k < n; ++k)
    if (p[k] < background) {
      background = p[k];
      if (p[k] < 10) {
        background = 0;
        return;
      }
    }
}

// Decides from the histogram curve whether the inkless columns carry grain. It wants one dominant
// peak, a large enough fall behind it, and a fall that ends well above the background.
bool CGrayLineBinarizer::IsNoisyBackground(i32* h, i32 background, i32 ink, i32 n) const {
  CHistogram histogram(0, 127);
  for (i32 k = 0; k < 128; ++k) histogram.Add(k, h[k]);
  histogram.Accumulate();
  histogram.Smooth();
  const i32 p1 = histogram.FindPeakAfterAscent(0);
  const i32 v = histogram.FindValleyAfterDescent(p1);
  const i32 p2 = histogram.FindPeakAfterAscent(v);
  const i32 top = histogram.GetCount(p1);
  if (histogram.GetCount(p2) > top / 2) return false;
  i32 e = p1;
  // Walks down the slope behind the peak and stops under a third of its height, or where the slope
  // flattens to less than half of the previous drop.
  while (e < 127) {
    if (histogram.GetCount(e) < top / 3) break;
    if (e > 0 && histogram.GetCount(e - 1) - histogram.GetCount(e) >
                     2 * (histogram.GetCount(e) - histogram.GetCount(e + 1)))
      break;
    ++e;
  }
  if (top - histogram.GetCount(e) <= height_ * n / 8) return false;
  // A bin covers two gray levels, hence 2 * e. With background 20 and ink 170 the end must lie
  // above level 70.
  return n > height_ && 2 * e > background + (ink - background) / 3;
}

// Collects inkless columns in batches of height_ + 1 and tests each batch. The first noisy one
// triggers a correction of the whole stripe and ends the search; an incomplete last batch is not
// tested.
void CGrayLineBinarizer::CorrectLocalContrast() {
  i32 background = 0, ink = 0;
  ComputeLevels(background, ink);
  i32 histogram[128] = {};
  i32 n = 0;
  for (i32 x = 1; x <= width_ - 2; ++x) {
    const std::size_t k = static_cast<std::size_t>(x);
    // The neighbours are checked too, because the differences below read the columns on both
    // sides.
    if (inkProfile_[k] >= 15 || inkProfile_[k - 1] >= 20 || inkProfile_[k + 1] >= 20) continue;
    for (i32 y = 1; y <= height_ - 2; ++y) {
      const i32 p = Pixel(x, y);
      const i32 laplace = Pixel(x, y - 1) + Pixel(x, y + 1) + Pixel(x - 1, y) + Pixel(x + 1, y) - 4 * p;
      // Pixels lighter than their surroundings count up at their level, darker ones count down,
      // and flat spots leave the histogram unchanged.
      histogram[std::min(p / 2, 127)] += (laplace > 0) - (laplace < 0);
    }
    if (++n <= height_) continue;
    if (!IsNoisyBackground(histogram, background, ink, n)) {
      std::fill(std::begin(histogram), std::end(histogram), 0);
      n = 0;
      continue;
    }
    // Levels without an ink range above the background leave nothing to correct.
    if (height_ < 5 || width_ < 10 || ink <= background) return;
    const CGrayImageBody* source = image_.GetBody();
    CGrayImage corrected(CGrayImageBody::Create(width_, height_, source->GetResolution()));
    u8* out = corrected.GetBody()->GetPixels();
    for (i32 yy = 0; yy < height_; ++yy)
      for (i32 xx = 0; xx < width_; ++xx) {
        const i32 centre = Pixel(xx, yy);
        i32 window[9];
        for (i32 dy = -1; dy <= 1; ++dy)
          for (i32 dx = -1; dx <= 1; ++dx) {
            const i32 sy = yy + dy, sx = xx + dx;
            window[(dy + 1) * 3 + dx + 1] = sy < 0 || sy >= height_ || sx < 0 || sx >= width_ ? centre : Pixel(sx, sy);
          }
        out[static_cast<std::size_t>(yy) * width_ + xx] = static_cast<u8>(CorrectPixelContrast(background, ink, window));
      }
    // Swapped in only after the loop, since Pixel reads image_ and each result needs uncorrected
    // neighbours.
    image_ = corrected;
    return;
  }
}

void CGrayLineBinarizer::StretchLevels() {
  i32 background = 0, ink = 0;
  // Measured again, because the contrast correction may have changed the pixels.
  ComputeLevels(background, ink);
  if (ink < background) CORV_INTERNAL_ERROR(kSource, 551);
  const i32 d = ink - background;
  // A range under 10 is too narrow to stretch, and one over 180 already fills most of the scale.
  if (d < 10 || d > 180) return;
  i32 lut[256];
  const i32 scale = 32640 / d;
  // Works in 1/128 of a gray level, where 32640 is 255 * 128. With a range of 100, a pixel 50
  // above the background becomes 50 * 326 = 16300, or level 127.
  for (i32 v = 0; v < 256; ++v) lut[v] = v <= background ? 0 : v <= ink ? (v - background) * scale : 32640;
  i32 noise[128];
  // The noise stays just below the distance between two stretched levels, so it fills the gaps
  // that stretching opens. For a range of 100 it reaches 324 against a distance of 326, and paper
  // rises to 2 at most.
  for (i32 k = 0; k < 128; ++k) noise[k] = (2 * 255 * k + d) / (2 * d);
  const u8* table = DitherNoiseTable();
  const CGrayImageBody* source = image_.GetBody();
  CGrayImage stretched(CGrayImageBody::Create(width_, height_, source->GetResolution()));
  const u8* in = source->GetPixels();
  u8* out = stretched.GetBody()->GetPixels();
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  std::size_t index = 0;
  for (std::size_t k = 0; k < n; ++k) {
    out[k] = static_cast<u8>(std::min((lut[in[k]] + noise[table[index]]) / 128, 255));
    if (++index == DITHER_NOISE_SIZE) index = 0;
  }
  image_ = stretched;
}

// ---------------------------------------------------------------- image library

Corv::CArray<Corv::CRect> CGrayLineBinarizer::ExcludedAreas() const {
  Corv::CArray<Corv::CRect> areas;
  auto add = [&](Corv::CRect r) {
    r = IntersectRects(r, {0, 0, width_, height_});
    if (IsStrictRect(r)) areas.Add(r);
  };
  for (const Corv::CRect* zone : {&record_.UpperZone, &record_.LowerZone})
    if (IsStrictRect(*zone)) add({zone->left, zone->top - stripeTop_, zone->right, zone->bottom - stripeTop_});
  // Cells lie in page coordinates and need both the column's corner and the stripe's row taken
  // off, the zones above only the latter. With columnTop_ 200 and stripeTop_ 50, a cell top of 260
  // becomes row 10.
  const i32 dy = -columnTop_ - stripeTop_;
  for (const CLineCell& cell : record_.ZoneCells) {
    const Corv::CRect& a = cell.Area;
    const i32 left = a.left - columnLeft_;
    // A cell whose left edge is outside the stripe is skipped entirely, not clipped.
    if (left >= 0 && left < width_) add({left, a.top + dy, a.right - columnLeft_, a.bottom + dy});
  }
  return areas;
}

CRLEImage CGrayLineBinarizer::BinarizeWithImageLibrary() const {
  Corv::CPtr<Corv::IObject> gray = CreateImageLibraryGrayImage(image_);
  auto services = Corv::CreateObject<Image::IImageTransformationServices>(Image::IMAGE_TRANSFORMATION_SERVICES_CLASS);
  auto params = Corv::CreateObject<Image::IBinarizationParams>(Image::BINARIZATION_PARAMS_CLASS);
  // The box is the whole stripe until FindInk narrows it, so FindInk has to run first.
  params->SetRegion(inkBox_);
  params->SetExcludedAreas(ExcludedAreas());
  params->SetReserved(13, 0);
  params->SetMethod(Image::BINARIZE_GLOBAL);
  params->SetReserved(11, 0);
  params->SetReserved(7, 0);

  Corv::CPtr<Image::IImage> binary;
  Corv::CPtr<Image::ITransformationResult> ready = services->Transform(gray.get(), params.get(), "");
  // A null result means the service did not deliver, and the main binariser is then run directly
  // with the same parameters.
  if (ready) {
    binary = ready->GetImage();
  } else {
    auto algorithm = Corv::CreateObject<Image::IAlgorithm>(Image::ALGORITHM_CLASS);
    algorithm->SetAlgorithm(Image::MAIN_BINARIZER);
    algorithm->SetParams(params.get());
    auto transformer = Corv::CreateObject<Image::IImageTransformer>(algorithm->GetTransformerClass());
    transformer->Transform(binary, gray.get(), algorithm->GetParams().get(), 0);
  }
  if (!binary || binary->GetKind() != Image::IMAGE_KIND_BINARY) CORV_INTERNAL_ERROR(kSource, 133);

  // The library's image is outside input: its size and rows are checked
  // before they are written.
  Corv::CPtr<Image::IImageDescription> size = binary->GetDescription();
  if (!size || size->GetWidth() != width_ || size->GetHeight() != height_) BadLibraryImage();
  Corv::CPtr<Image::IRLEImageReader> reader = binary->GetReader(0);
  if (!reader) CORV_INTERNAL_ERROR(kSource, 133);
  // Runs are separated by at least one white pixel, so a row of width 5 has at most 3 runs plus
  // its end mark, which is (5 + 3) / 2 = 4 entries. Computed in 64 bits, as the product may pass
  // the 32-bit range.
  const i64 capacity = static_cast<i64>((width_ + 3) / 2) * height_;
  if (capacity >= 0x7FFFFFFF) BadLibraryImage();
  CRLEImage result(CRLEImageData::Allocate(static_cast<i32>(std::max<i64>(capacity, 1))));
  CRLEImageData* body = result.GetBody();
  body->Height = height_;
  body->Width = width_;
  CRLERun* out = body->Rows();
  const CRLERun* const limit = out + capacity;
  for (i32 y = 0; y < height_; ++y) {
    const u32* words = reader->GetRow(y);
    if (!words) BadLibraryImage();
    // Lets the first run start at column 0. Later runs must start beyond the previous end, so
    // touching runs are refused as well.
    i32 previousEnd = -1;
    for (;; ++words) {
      if (*words == RLE_END_OF_ROW_WORD) break;
      const CRLERun run = RLERunFromWord(*words);
      // One word is left for the row end.
      if (out + 1 >= limit || run.Start <= previousEnd || run.Start < 0 || run.End <= run.Start || run.End > width_)
        BadLibraryImage();
      *out++ = run;
      previousEnd = run.End;
    }
    if (out >= limit) BadLibraryImage();
    *out++ = RLE_END_OF_ROW;
    // The words belong to the reader, so the row is released only after its runs have been copied.
    reader->ReleaseRow(y);
  }
  if (!result.IsValid()) BadLibraryImage();
  return result;
}
