// The line base object: construction, space limits, gaps, baseline, pen width.
#include "Scriptor/Scriptor/Line.h"

#include "Scriptor/Scriptor/BaselineAdjuster.h"

#include "Shared/RecTools/RoundingHelpers.h"

#include <algorithm>
#include <atomic>

namespace {

// Holds the state that text lines share and the steps that fill it in. The constructor checks the
// metrics and sets starting values, and CreateDivision then builds the gaps that the mean space
// width is measured from. Setting new space limits discards that mean, so it has to be measured
// again afterwards.
constexpr const char* kSource = "Scriptor/LINE";

// Atomic, so that lines created on different threads still get different numbers.
std::atomic<Corv::i32> g_nextSerialNumber{0};

} // namespace

void CLine::CheckMetrics(const CLineDescription& d) {
  if (d.XHeight < 1 || d.BaselineRow < 1) CORV_INTERNAL_ERROR(kSource, 118);
}

CLine::CLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags, Corv::i32 mirrored)
    : serialNumber_(g_nextSerialNumber.fetch_add(1)), description_(description), image_(image), flags_(flags),
      baselineRow_(description.BaselineRow), spaceLimitHigh_(description.XHeight),
      spaceLimitLow_(description.XHeight), mirrored_(mirrored) {
  CheckMetrics(description);
  // An eighth of the x-height, but at least 3: 40 gives 5 and 16 gives 3.
  unit_ = std::max(3, RoundDiv(description.XHeight, 8));
}

CLine::~CLine() = default;

void CLine::SetSpaceLimits(Corv::i32 high, Corv::i32 low) {
  spaceLimitHigh_ = high;
  spaceLimitLow_ = low;
  meanSpaceWidth_ = -1;
  if (!(high >= low && low >= 0)) CORV_INTERNAL_ERROR(kSource, 185);
}

void CLine::CreateDivision() {
  if (gaps_) CORV_INTERNAL_ERROR(kSource, 144);
  gaps_.reset(new CGapFinder(image_, baselineRow_, description_.XHeight));
  if (flags_ & (LINE_MONOSPACE | LINE_COMB_REQUESTED)) gaps_->SetMinWidth(std::max(description_.XHeight / 8, 3));
  gaps_->FindGaps();
  CGapFinder& g = *gaps_;
  const Corv::i32 n = g.GetGapCount();
  if (g[0].Left != 0) CORV_INTERNAL_ERROR(kSource, 154);
  if (g[n - 1].Right != image_.GetWidth()) CORV_INTERNAL_ERROR(kSource, 155);
  // The line's margins count as spaces. With a single gap both pointers name the same record, and
  // the second pass changes nothing.
  for (CGapRecord* end : {&g[0], &g[n - 1]}) {
    end->Kind = 0;
    end->Flags = (end->Flags | 0x5u) & ~0xAu;
  }
}

void CLine::AdjustBaseline() {
  CBaselineAdjuster adjuster(&image_, gaps_.get(), description_.XHeight, description_.BaselineRow);
  adjuster.Adjust((description_.Flags & LINE_DESCRIPTION_MADE) != 0, baselineRow_);
  baselineAdjusted_ = true;
}

void CLine::CalculateMeanSpaceWidth() {
  meanSpaceWidth_ = -1;
  if (!gaps_) return;
  const CGapFinder& g = *gaps_;
  // Keeps one very wide gap from dominating the mean: at x-height 30 a gap of 200 counts as 54.
  const Corv::i32 cap = 18 * description_.XHeight / 10;
  Corv::i64 sum = 0;
  Corv::i32 count = 0;
  for (Corv::i32 i = 1; i < g.GetGapCount() - 1; ++i)
    if (g[i].Kind == 0) {
      sum += std::min<Corv::i32>(g[i].Width, cap);
      ++count;
    }
  if (count > 0) meanSpaceWidth_ = RoundDiv(static_cast<Corv::i32>(sum), count);
}

void CLine::EstimateStrokeWidth() { ratio_ = EstimatePenWidth(image_, description_.XHeight); }
