// Images with metrics: the cut of strays above and below empty bands, the
// crop of white rows and columns, and the body-line steps of the row-margin
// profile.
//
//   CalculateMetrics / RecalculateMetrics  the two cleaning passes
//   Cut -> FindCutRows -> CanCutAbove      which rows to keep
//   CropRows -> CheckCrop                  the crop and its shape check
//   CalculateBodyLines                     profile, upper and lower steps
#include "Shared/RecTools/METRIMAG.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "Shared/RecTools/METRIMAG";

CImageMetricsCalculation& State() {
  static CImageMetricsCalculation state;
  return state;
}

} // namespace

const CImageMetricsCalculation& CImageWithMetrics::LastCalculation() { return State(); }

CImageWithMetrics::CImageWithMetrics(const CRLEImage& image, const Corv::CRect& rect, i32 baseLine,
                                     i32 letterHeight, i32 topCutLimit, i32 bottomCutLimit)
    : image_(image), baseLine_(baseLine), letterHeight_(letterHeight), rect_(rect) {
  // The limits arrive in line coordinates and become image rows: with rect.top 40 a limit of 100
  // is row 60. The subtraction runs in 64 bits so that it cannot overflow before the cast.
  CalculateMetrics(static_cast<i32>(static_cast<i64>(topCutLimit) - rect.top),
                   static_cast<i32>(static_cast<i64>(bottomCutLimit) - rect.top));
}

bool CImageWithMetrics::CalculateRowCounts() {
  CImageMetricsCalculation& st = State();
  const i32 height = image_.GetHeight();
  if (height > MAX_ROWS) return false;
  const CRLERun* row = image_.GetRows();
  i32 total = 0;
  for (i32 y = 0; y < height; ++y) {
    i32 count = 0;
    // End is the first column after the run, so a run from 3 to 7 counts 4.
    for (; !IsEndOfRow(*row); ++row) count += row->End - row->Start;
    ++row;
    st.rowCounts_[y] = count;
    total += count;
  }
  st.total_ = total;
  return true;
}

void CImageWithMetrics::CalculateMetrics(i32 topCutLimit, i32 bottomCutLimit) {
  if (!image_) CORV_INTERNAL_ERROR(kSource, 93);
  if (image_.GetHeight() > MAX_ROWS) CORV_INTERNAL_ERROR(kSource, 94);
  flags_ = 0;
  upperMetric_ = lowerMetric_ = NO_METRIC;
  if (!image_.HasBlack()) {
    image_ = CRLEImage();
    return;
  }
  CImageMetricsCalculation& st = State();
  st.massFactor_ = 5;
  st.givenRow_ = -1;
  st.switchA_ = false;
  st.switchB_ = false;
  // An image more than four times as high as wide gets the stricter limit 3: a stray must then be
  // smaller, or its gap wider, to be cut.
  st.ratioLimit_ = image_.GetHeight() > 4 * image_.GetWidth() ? 3 : 5;
  // When the cut changes nothing, only the white margins go, without the shape check.
  if (CalculateRowCounts() && !Cut(topCutLimit, bottomCutLimit))
    CropRows(0, image_.GetHeight(), false);
  CalculateBodyLines();
}

bool CImageWithMetrics::RecalculateMetrics(i32 givenRow, bool switchA, bool switchB) {
  if (!image_) CORV_INTERNAL_ERROR(kSource, 135);
  if (!CalculateRowCounts()) return false;
  CImageMetricsCalculation& st = State();
  st.givenRow_ = givenRow;
  st.switchA_ = switchA;
  st.switchB_ = switchB;
  // Without an empty row in the last profile there is no band to cut at.
  if (GetFlagField(0) == 0) return false;
  st.massFactor_ = 3;
  st.ratioLimit_ = 500;
  // These limits exclude no band, since s is less than the height and e at least 1 for each band
  // tested.
  if (!Cut(image_.GetHeight(), 0)) return false;
  CalculateBodyLines();
  return true;
}

bool CImageWithMetrics::Cut(i32 topCutLimit, i32 bottomCutLimit) {
  i32 cutTop, cutBottom;
  if (!FindCutRows(topCutLimit, bottomCutLimit, cutTop, cutBottom)) return false;
  const CImageMetricsCalculation& st = State();
  const i32 g = st.givenRow_;
  // True when the given row's rule applies to a side that is cut; the crop then skips CheckCrop.
  // With given row 50 and rectangle rows 0 to 50, a bottom cut at 42 with switch A off sets it.
  const bool keepShape = g > 0 && ((!st.switchB_ && rect_.top == 0 && cutTop > 0) ||
                                   (!st.switchA_ && rect_.bottom == g && cutBottom < g));
  const bool cut = CropRows(cutTop, cutBottom, !keepShape);
  if (!image_) CORV_INTERNAL_ERROR(kSource, 173);
  return cut;
}

// Walks the empty bands between black rows downwards; a band covers rows e to s - 1. The lowest
// band accepted for the top sets cutTop, the first accepted for the bottom sets cutBottom. A band
// taken for the top is not tried for the bottom.
bool CImageWithMetrics::FindCutRows(i32 topCutLimit, i32 bottomCutLimit, i32& cutTop,
                                    i32& cutBottom) const {
  const CImageMetricsCalculation& st = State();
  const i32 h = image_.GetHeight();
  const i32* p = st.rowCounts_;
  const i32 total = st.total_;
  cutTop = 0;
  cutBottom = h;
  i32 massCut = 0;
  if (h < 0 || h > MAX_ROWS) return false;
  if (total < 1) CORV_INTERNAL_ERROR(kSource, 270);
  // The quotient of the bottom cut divides by the letter height: below 1 it
  // counts as 1, which host letter heights can reach.
  const i64 letterHeight = std::max(letterHeight_, 1);
  i32 y = 0;
  while (y < h && p[y] == 0) ++y;
  i32 mass = 0;
  while (y < h) {
    while (y < h && p[y] != 0) mass += p[y++];
    const i32 e = y;
    while (y < h && p[y] == 0) ++y;
    const i32 s = y;
    if (s >= h) break;
    if (CanCutAbove(e, s, mass, total - mass) && s < topCutLimit) {
      cutTop = s;
      massCut = mass;
      continue;
    }
    const i64 below = total - mass;
    bool take;
    if (rect_.bottom != st.givenRow_ || st.switchA_) {
      // The black between the cuts must outweigh the black below, and the gap must be wide for
      // what it drops. With 100 between, 10 below, nothing removed and both limits 5, 100 >= 50
      // holds. At letter height 20 a gap of 12 rows gives 1000 / 240 = 4 and passes, a gap of 4
      // gives 12 and fails.
      take = static_cast<i64>(mass) - massCut >= (removedBlack_ + below) * st.massFactor_ &&
             below * 100 / ((s - e) * letterHeight) < st.ratioLimit_;
    } else {
      take = s >= baseLine_ * 3 / 4;
    }
    if (take && e > bottomCutLimit) cutBottom = std::min(cutBottom, e);
  }
  // A top cut found under an earlier bottom cut leaves no rows between them, so nothing is cut.
  if (cutTop > 0) return cutTop < cutBottom;
  return cutBottom < h && cutTop < cutBottom;
}

bool CImageWithMetrics::CanCutAbove(i32 e, i32 s, i32 massAbove, i32 massBelow) const {
  const CImageMetricsCalculation& st = State();
  if (st.givenRow_ >= 1 && !st.switchB_ && rect_.top == 0) return e < baseLine_ / 2;
  if (massBelow < (static_cast<i64>(removedBlack_) + massAbove) * st.massFactor_) return false;
  // Mean run length m in 1/1024 pixel, truncated from a double; every run
  // holds a pixel, so m >= 1024 and the divisor below is at least 1.
  const i32 runs = image_.GetDataLength() - image_.GetHeight();
  const i64 m = static_cast<i32>(static_cast<double>(st.total_) / runs * 1024.0);
  const i64 m2 = (m * m) >> 10;
  // The gap is weighed by the square of the mean run length. With mean 4, letter height 20 and 10
  // black above, a gap of 2 rows gives 1000 / 32 = 31 and fails limit 5, a gap of 20 gives 1000 /
  // 320 = 3 and passes.
  const i64 divisor = ((s - e) * m2 + 512) >> 10;
  return 5 * static_cast<i64>(letterHeight_) * massAbove / divisor < st.ratioLimit_;
}

// Returns true when the image changed, also when it became null; false leaves image, rectangle and
// counts as they were.
bool CImageWithMetrics::CropRows(i32 top, i32 bottom, bool check) {
  CImageMetricsCalculation& st = State();
  const i32 height = image_.GetHeight();
  const i32 width = image_.GetWidth();
  if (height > MAX_ROWS) {
    image_ = CRLEImage();
    return true;
  }
  if (st.total_ < 1) CORV_INTERNAL_ERROR(kSource, 305);
  i32 topEmpty, bottomEmpty, minStart, maxEnd;
  FindRLEMargins(SkipRLERows(image_.GetRows(), top), topEmpty, bottomEmpty, minStart, maxEnd,
                 bottom - top);
  if (topEmpty == bottom - top) {
    image_ = CRLEImage();
    return true;
  }
  const i32 newTop = top + topEmpty;
  const i32 newBottom = bottom - bottomEmpty;
  const i32 left = minStart;
  const i32 right = maxEnd;
  if (newTop == 0 && newBottom == height && left == 0 && right == width) return false;
  if (newTop >= newBottom) {
    image_ = CRLEImage();
    return true;
  }
  if (check && !CheckCrop(left, right)) return false;

  const i32 newHeight = newBottom - newTop;
  // Copies of this object can share the body, so it is detached before its rows are moved.
  CRLEImageData* body = image_.CopyOnWrite();
  const CRLERun* src = SkipRLERows(body->Rows(), newTop);
  if (left > 0)
    ShiftRLERows(src, body->Rows(), -left, newHeight);
  else
    CopyRLERows(src, body->Rows(), newHeight);
  body->Height = newHeight;
  body->Width = right - left;
  // The removed rows are summed while the counts are still indexed by the old rows; the copy
  // further down overwrites them.
  for (i32 y = 0; y < newTop; ++y) removedBlack_ += st.rowCounts_[y];
  for (i32 y = newBottom; y < height; ++y) removedBlack_ += st.rowCounts_[y];

  // The baseline drops by what rect_.top gains, so its place in the line stays: 100 + 30 becomes
  // 104 + 26 when four rows go.
  baseLine_ -= newTop;
  rect_.left += left;
  rect_.top += newTop;
  rect_.right = rect_.left + body->Width;
  rect_.bottom = rect_.top + body->Height;

  if (newHeight + newTop > MAX_ROWS) CORV_INTERNAL_ERROR(kSource, 374);
  std::copy(st.rowCounts_ + newTop, st.rowCounts_ + newBottom, st.rowCounts_);
  i32 total = 0;
  for (i32 y = 0; y < newHeight; ++y) total += st.rowCounts_[y];
  st.total_ = total;
  if (total <= 0) CORV_INTERNAL_ERROR(kSource, 368);
  return true;
}

bool CImageWithMetrics::CheckCrop(i32 left, i32 right) const {
  const i64 width = image_.GetWidth();
  const i64 newWidth = right - left;
  if (newWidth < 0) CORV_INTERNAL_ERROR(kSource, 353);
  // Both quotients compared as fractions; the letter height counts as at
  // least 1, as in the bottom cut.
  const i64 letterHeight = std::max(letterHeight_, 1);
  // At most three tenths of a letter height may go in columns: 6 for a letter height of 20.
  if ((width - newWidth) * 10 > 3 * letterHeight) return false;
  const i64 span = std::max<i64>(right, width - left);
  // A quarter of the letter height is the floor, which lets thin strokes through. Width 8 cropped
  // to columns 4 to 7 at letter height 20 has span 7 and reference 5, and 14 <= 15 passes; the new
  // width 3 alone would fail.
  const i64 reference = std::max<i64>(newWidth, letterHeight_ / 4);
  return span * 2 <= 3 * reference;
}

void CImageWithMetrics::CalculateRowMarginProfile(i32* profile) {
  SetFlagField(0, 0);
  const i32 width = image_.GetWidth();
  const i32 height = image_.GetHeight();
  const CRLERun* row = image_.GetRows();
  for (i32 y = 0; y < height; ++y) {
    if (IsEndOfRow(*row)) {
      profile[y] = width;
      SetFlagField(0, 1);
      ++row;
      continue;
    }
    const i32 first = row->Start;
    while (!IsEndOfRow(row[1])) ++row;
    // Runs 3 to 6 and 10 to 15 in a width of 20 give 3 + 5 = 8; white between runs does not count.
    profile[y] = first + (width - row->End);
    row += 2;
  }
}

i32 CImageWithMetrics::StepWidth() const { return std::max(letterHeight_ / 10, 2); }

void CImageWithMetrics::FindUpperStep(const i32* profile) {
  const i32 w = StepWidth();
  const i32 height = image_.GetHeight();
  // Keeps y + w inside the image. With height 40, baseline 30 and letter height 20, w is 2 and the
  // search ends at row 15, three quarters of a letter height above the baseline.
  const i32 last =
      std::min(height - 2, std::min(2 * height / 3, baseLine_ - 3 * letterHeight_ / 4) + w) - w;
  i32 threshold = std::max(image_.GetWidth() / 4, 3);
  for (i32 y = w / 2; y <= last; ++y) {
    const i32 d = profile[y] - profile[y + w];
    // A fall in white marks the top of the body. Only a larger fall replaces the one held, so the
    // upper of equal steps wins. With baseline 30 and w 2, row 9 gives the metric 30 - 1 - 9 = 20.
    if (d > threshold) {
      threshold = d;
      upperMetric_ = baseLine_ - w / 2 - y;
    }
  }
}

void CImageWithMetrics::FindLowerStep(const i32* profile) {
  const i32 w = StepWidth();
  const i32 height = image_.GetHeight();
  const i32 first = std::max(baseLine_ - std::max(baseLine_, letterHeight_) / 4, 1);
  i32 threshold = std::max(image_.GetWidth() / 4, 3);
  for (i32 y = first; y <= height - 2 * w; ++y) {
    // White growing downwards marks the bottom of the body. The metric is negative for a step
    // above the baseline: y 25 with w 2 and baseline 30 gives -4.
    const i32 d = profile[y + w] - profile[y];
    if (d > threshold) {
      threshold = d;
      lowerMetric_ = y + w / 2 - baseLine_;
    }
  }
}

void CImageWithMetrics::CalculateBodyLines() {
  Corv::CFastArray<i32, 200> profile;
  profile.SetSize(image_.GetHeight());
  // Also sets flag field 0, which RecalculateMetrics reads before it tries a second cut.
  CalculateRowMarginProfile(profile.Data());
  FindUpperStep(profile.Data());
  FindLowerStep(profile.Data());
}

bool CImageWithMetrics::LooksLikeErasure() const {
  if (image_.IsNull()) return false;
  const Corv::i32 rows = image_.GetHeight();
  const Corv::i32 width = image_.GetWidth();
  return rows >= letterHeight_ && width >= 3 * rows && image_.CalculateBlackCount() > rows * width / 2;
}
