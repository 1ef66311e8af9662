/*
 * Finds the baseline by turning an image into a row profile, smoothing it, taking the lowest row
 * rich in runs and, where asked, refining it. Adjust tries this on a stretch cut out between two
 * gaps and otherwise falls back to the whole image or the given row; Calculate uses the whole
 * image directly. The steps share profile_, so it must be filled before it is smoothed or
 * searched. nextGap_ persists, so a later Adjust continues from the last stretch found.
 */
#include "Scriptor/Scriptor/BaselineAdjuster.h"

#include "Shared/RecTools/RLEBound.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "Scriptor/BLINEADJ";
constexpr Corv::i32 kNoLimit = 0x7FFFFFFF;
} // namespace

CBaselineAdjuster::CBaselineAdjuster(const CRLEImage* image, const CGapFinder* gaps, Corv::i32 xHeight,
                                     Corv::i32 baselineRow, Corv::i32 maxLeft)
    : image_(image), gaps_(gaps), xHeight_(xHeight), baselineRow_(baselineRow), maxLeft_(maxLeft) {
  CORV_ASSERT(image_ != nullptr && !image_->IsNull(), "CorvelKit/inc/Object", 624);
}

// For example, 47 gives 1, 48 gives 2 and 100 gives 4.
Corv::i32 CBaselineAdjuster::FilterDepth(Corv::i32 xHeight) {
  if (xHeight < 48) return 1;
  Corv::i32 p = 1;
  while (p <= xHeight / 48) p *= 2;
  return p;
}

// Each step is preceded by the full sequence of its half: depth 2 gives 1, 2, 1 and depth 4 gives
// 1, 2, 1, 4, 1, 2, 1.
std::vector<Corv::i32> CBaselineAdjuster::FilterSteps(Corv::i32 depth, Corv::i32 rows) {
  std::vector<Corv::i32> steps;
  for (Corv::i32 s = depth; s >= 1; s /= 2) {
    for (Corv::i32 inner : FilterSteps(s / 2, rows)) steps.push_back(inner);
    // Smooth reads rows up to 2 * s - 1, so a larger step would leave the profile. With 6 rows,
    // depth 4 yields just 1, 2, 1.
    if (rows < 2 * s) break;
    steps.push_back(s);
  }
  return steps;
}

void CBaselineAdjuster::SetProfile(const CRLERowProfile* rows, Corv::i32 count) {
  profile_.SetSize(count);
  std::copy(rows, rows + count, profile_.begin());
}

void CBaselineAdjuster::BuildProfile(const CRLEImage& image) {
  profile_.SetSize(image.GetHeight());
  CalculateRLERowProfiles(image.GetRows(), profile_.Data(), image.GetWidth(), image.GetHeight());
}

// Lowers a count to the larger of its neighbours s rows away and never raises one: 2, 2, 9, 2, 2
// becomes all 2 at step 1. It works in place, so upper neighbours are already filtered.
void CBaselineAdjuster::Smooth(Corv::i32 depth) {
  const Corv::i32 n = profile_.GetSize();
  CRLERowProfile* p = profile_.Data();
  auto pass = [&](Corv::i32 CRLERowProfile::*field, Corv::i32 s) {
    for (Corv::i32 i = 0; i < n; ++i) {
      Corv::i32& v = p[i].*field;
      if (i < s)
        v = std::min(v, p[i + s].*field);
      else if (i < n - s)
        v = std::min(v, std::max(p[i - s].*field, p[i + s].*field));
      else
        v = std::min(v, p[i - s].*field);
    }
  };
  for (Corv::i32 s : FilterSteps(depth, n)) {
    pass(&CRLERowProfile::RunCount, s);
    pass(&CRLERowProfile::BlackCount, s);
  }
}

Corv::i32 CBaselineAdjuster::MaxRuns() const {
  Corv::i32 m = 0;
  for (const CRLERowProfile& row : profile_) m = std::max(m, row.RunCount);
  return m;
}

Corv::i32 CBaselineAdjuster::FindBaseRow() const {
  // A maximum of 10 runs asks for 4; the floor of 1 keeps blank rows from qualifying.
  const Corv::i32 t = std::max(MaxRuns() * 40 / 100, 1);
  for (Corv::i32 y = profile_.GetSize() - 1; y >= 0; --y)
    if (profile_[y].RunCount >= t) return y + 1;
  return 0;
}

Corv::i32 CBaselineAdjuster::Refine(Corv::i32 r, Corv::i32 b) const {
  // Nothing to compare above the first two rows (nor below the profile).
  if (r < 2 || r > profile_.GetSize()) return r;
  const Corv::i32 lower = std::max(std::min(r, b) - xHeight_ * 30 / 100, 0);
  Corv::i32 best = r;
  // Row r may lie just past the profile, so its own black is taken as zero. Equal drops keep the
  // lower row.
  Corv::i32 bestDrop = profile_[r - 2].BlackCount;
  for (Corv::i32 i = r - 1; i >= lower + 2; --i) {
    const Corv::i32 drop = profile_[i - 2].BlackCount - profile_[i].BlackCount;
    if (drop > bestDrop) {
      best = i;
      bestDrop = drop;
    }
  }
  return best;
}

bool CBaselineAdjuster::FindStretch(CRLEImage& strip, Corv::i32& top) {
  if (gaps_ == nullptr) CORV_INTERNAL_ERROR(kSource, 138);
  const CGapFinder& g = *gaps_;
  const Corv::i32 count = g.GetGapCount();
  if (count < 2) return false;
  // Ink narrower than a quarter x-height is skipped; the stretch begins after the gap that follows
  // the first wider piece.
  const Corv::i32 t = xHeight_ * 25 / 100;
  Corv::i32 i = nextGap_;
  while (i < count - 1 && g[i + 1].Left - g[i].Right < t) ++i;
  const Corv::i32 start = i + 1;
  if (start >= count - 1) return false;

  const Corv::i64 h = xHeight_;
  Corv::i64 white = 0;
  Corv::i32 j = start + 1;
  auto span = [&](Corv::i32 k) { return static_cast<Corv::i64>(g[k].Left) - g[start].Right; };
  for (; j < count; ++j) {
    const Corv::i64 black = span(j) - white;
    if (!(g[j].Left < maxLeft_ && span(j) <= 12 * h && black <= 4 * h)) break;
    white += std::max(g[j].Extent(), 0);
  }
  // With x-height 20, the stretch needs over 80 columns between its gaps' white and may span at
  // most 300.
  if (j >= count || g[j].Left >= maxLeft_ || span(j) - white <= 4 * h || span(j) > 15 * h) return false;
  // Advanced before the strip is measured, so a stretch that Measure rejects is not tried again.
  nextGap_ = j;

  CRLEBound left(*image_), right(*image_);
  left.CopyOnWrite()->SetGap(g[start].Left, g[start].Right);
  right.CopyOnWrite()->SetGap(g[j].Left, g[j].Right);
  CImagePoint position;
  strip = left.ExtractImage(right, position, true, kNoLimit);
  top = position.GetY();
  return !strip.IsNull();
}

bool CBaselineAdjuster::Measure(Corv::i32& result) {
  CRLEImage strip;
  Corv::i32 top = 0;
  if (!FindStretch(strip, top)) return false;
  BuildProfile(strip);
  Smooth(FilterDepth(xHeight_));
  Corv::i64 black = 0;
  for (const CRLERowProfile& row : profile_) black += row.BlackCount;
  // At least 5% black is required: a 300 by 40 strip needs 600 pixels after smoothing.
  if (20 * black < static_cast<Corv::i64>(strip.GetWidth()) * strip.GetHeight() || MaxRuns() < 6) return false;
  // The expected baseline is moved into strip rows for the search, and the answer back into image
  // rows.
  result = top + Refine(FindBaseRow(), baselineRow_ - top);
  return true;
}

Corv::i32 CBaselineAdjuster::MeasureWhole(bool refine) {
  BuildProfile(*image_);
  Smooth(FilterDepth(xHeight_));
  if (MaxRuns() < 3) return baselineRow_;
  const Corv::i32 row = FindBaseRow();
  return refine ? Refine(row, baselineRow_) : row;
}

void CBaselineAdjuster::Adjust(bool fallbackAllowed, Corv::i32& result) {
  if (Measure(result)) return;
  // A column limit inside the image rules out the whole-image measure, which would also count ink
  // beyond that limit.
  if (fallbackAllowed && maxLeft_ > image_->GetWidth())
    result = MeasureWhole(false);
  else
    result = baselineRow_;
}

Corv::i32 CBaselineAdjuster::Calculate() {
  return MeasureWhole(static_cast<Corv::i64>(image_->GetWidth()) >= 6 * static_cast<Corv::i64>(xHeight_));
}
