// The line base object and the line factory.
//
//   CLine               construction, space limits, gaps, baseline, pen width
//   FindMonospaceSlant  trial shears scored by the black between their gaps
//   CreateLine          cleaning, slant search, shear, the line object
#include "Scriptor/Scriptor/Line.h"

#include "Scriptor/Scriptor/BaselineAdjuster.h"

#include "Shared/RecTools/RoundingHelpers.h"
#include "Shared/RecTools/Vectorizer.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

constexpr const char* kSource = "Scriptor/LINE";

std::atomic<Corv::i32> g_nextSerialNumber{0};

// Every line measure divides by the x-height and reads the baseline row.
void CheckLineMetrics(const CLineDescription& d) {
  if (d.XHeight < 1 || d.BaselineRow < 1) CORV_INTERNAL_ERROR(kSource, 118);
}

} // namespace

const Corv::CCacheSetup<bool> CorrectSlant("Scribal\\Logs\\Options", "CorrectSlant", true);

CLine::CLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags, Corv::i32 mirrored)
    : serialNumber_(g_nextSerialNumber.fetch_add(1)), description_(description), image_(image), flags_(flags),
      baselineRow_(description.BaselineRow), spaceLimitHigh_(description.XHeight),
      spaceLimitLow_(description.XHeight), mirrored_(mirrored) {
  CheckLineMetrics(description);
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

Corv::rational FindMonospaceSlant(const CRLEImage& image, Corv::i32 xHeight, Corv::i32 baselineRow) {
  const Corv::i32 height = image.GetHeight();
  // k from round(-H / 5), halves upward, while 10k < 7H.
  const Corv::i32 a = 5 - 2 * height;
  const Corv::i32 first = a / 10 - (a % 10 < 0 ? 1 : 0);
  CGapFinder finder(image, baselineRow, xHeight);
  finder.SetMinWidth(std::max(xHeight / 3, 3));
  Corv::i32 bestK = 0;
  Corv::i32 bestBlack = -1;
  for (Corv::i32 k = first; 10 * k < 7 * height; ++k) {
    CRLEImage sheared = image;
    Corv::i32 offset = 0;
    sheared.Slant(-k, height, offset);
    const Corv::i32 runs = sheared.GetDataLength() - height;
    finder.SetMaxCorridors(std::clamp(3 * runs / xHeight, 20, 1000));
    finder.Reset(sheared);
    finder.FindGaps();
    const Corv::i32 black = finder.CalculateBlackWidth();
    if (bestBlack < 0 || black < bestBlack || (black == bestBlack && std::abs(k) < std::abs(bestK))) {
      bestBlack = black;
      bestK = k;
    }
  }
  return Corv::rational::make(bestK, height);
}

Corv::CPtr<CLine> CreateLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags,
                             Corv::i32 mirrored, const Corv::rational& baseSlant) {
  CORV_ASSERT(!image.IsNull(), "CorvelKit/inc/Object", 624);
  CheckLineMetrics(description);
  CLineDescription d(description);
  CRLEImage lineImage;
  {
    Corv::CPtr<CVectorImage> scratch(new CVectorImage());
    CVectorizer cleaner(image, d.XHeight, scratch.get(), true);
    cleaner.SetStageCount(1);
    cleaner.Vectorize(&lineImage);
  }
  // Cleaning that leaves no black keeps the image as it came.
  if (lineImage.IsNull()) lineImage = image;

  Corv::rational slant = 0;
  if (CorrectSlant) slant = FindMonospaceSlant(lineImage, d.XHeight, d.BaselineRow);
  Corv::i32 offset = 0;
  lineImage.Slant(-slant.num(), slant.den(), offset);
  d.OriginX += offset;
  d.Width -= offset;
  for (Corv::CRect& r : d.CellRects) {
    r.left -= offset;
    r.right -= offset;
  }

  // The dividing line classes come with the stroke division of a line;
  // until then every request, a comb field's too, makes the free form.
  Corv::CPtr<CLine> line(new CLine(lineImage, d, flags & ~LINE_MONOSPACE, mirrored));
  line->SetSlant(slant + baseSlant);
  if (!line->Prepare()) CORV_INTERNAL_ERROR(kSource, 93);
  return line;
}
