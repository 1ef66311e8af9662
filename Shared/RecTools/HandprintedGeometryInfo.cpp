// Geometry penalties, in this order:
//   Pct                 a length in percent of a fixed-point length, rounded
//   CGeometryInterval   the penalty of a measure against a fuzzy interval
//   the records, FillGeometryMap and the module's map
//   GetGeometryPenalty  the rules of ".", "blt", "arabic_0" and "-", then the
//                       record's measures and the aspect term
//   ApplyGeometryPenalties
#include "Shared/RecTools/HandprintedGeometryInfo.h"

#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/GridStr.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include <algorithm>
#include <cmath>

using Corv::i32;
using Corv::i64;

namespace {

// Scores how badly the size, position and proportions of an image fit a given grapheme, as a sum
// of interval penalties. BuildHandprintedGeometryMap must run first: it lets FillGeometryMap link
// grapheme codes to the static records, with accented forms found through the grid accent table.
// GetGeometryPenalty then measures the image with Pct and rates each measure against an interval,
// either a fixed one or one of the grapheme's record. ApplyGeometryPenalties subtracts the result
// from the quality of each variant once, marking it with a flag.
const char* const Source = "RecTools\\HandprintedGeometryInfo";

constexpr i32 MINUS_INF = CGeometryInterval::MINUS_INF;
constexpr i32 PLUS_INF = CGeometryInterval::PLUS_INF;

// round(100 n / D) for n pixels and a fixed-point length D: the quotient
// 102400 n / D taken to 10 fractional bits (truncated), then rounded to a
// whole number. The product is 64-bit; a quotient beyond 32 bits, and a
// division by D = 0, saturate to +-2147483647 by the sign of n (0 for n = 0),
// so the measure lies beyond every finite bound.
i32 Pct(i64 n, i64 D) {
  i64 q;
  if (D == 0) {
    q = n > 0 ? PLUS_INF : n < 0 ? MINUS_INF : 0;
  } else {
    const double v = std::trunc(static_cast<double>(102400 * n) / static_cast<double>(D) * 1024.0);
    q = v >= PLUS_INF ? PLUS_INF : v <= MINUS_INF ? MINUS_INF : static_cast<i64>(v);
  }
  // Adding 512 before the shift rounds to nearest: 30 pixels against D = 4608 (4.5 pixels) is
  // 666.67 and gives 667. A saturated q comes out as 2097152 or -2097152, still inside an interval
  // that is open on that side. The sum needs 64 bits, since PLUS_INF + 512 exceeds 32.
  return static_cast<i32>((q + 512) >> 10);
}

// 55 (num / den)^2, truncated; 0 < num <= den.
i32 Ramp(i64 num, i64 den) { return static_cast<i32>(55 * num * num / (den * den)); }

const CHandprintedGeometryInfo Records[] = {
#define GEOMETRY_RECORD(accentForms, text, ...) {text, accentForms, {__VA_ARGS__}},
#include "Shared/RecTools/HandprintedGeometryRecords.inc"
#undef GEOMETRY_RECORD
};

// Open on both sides in all seven measures, so each of them costs 0.
const CHandprintedGeometryInfo DefaultRecord = {
    "", false, {{MINUS_INF, MINUS_INF, PLUS_INF, PLUS_INF}, {MINUS_INF, MINUS_INF, PLUS_INF, PLUS_INF},
                {MINUS_INF, MINUS_INF, PLUS_INF, PLUS_INF}, {MINUS_INF, MINUS_INF, PLUS_INF, PLUS_INF},
                {MINUS_INF, MINUS_INF, PLUS_INF, PLUS_INF}, {MINUS_INF, MINUS_INF, PLUS_INF, PLUS_INF},
                {MINUS_INF, MINUS_INF, PLUS_INF, PLUS_INF}}};

// Points into Records rather than holding copies. Building and freeing take no lock, so neither
// may overlap with look-ups.
CGeometryMap* Map = nullptr;

// The intervals of the graphemes with rules of their own.
constexpr CGeometryInterval DotSize = {0, 0, 400, 500};
// Positions are in percent of the small-letter height, sizes in percent of the line thickness. An
// open lower end means that lying low costs nothing.
constexpr CGeometryInterval DotPosition = {MINUS_INF, MINUS_INF, 15, 75};
constexpr CGeometryInterval BulletSize = {0, 0, 500, 600};
constexpr CGeometryInterval BulletPosition = {0, 35, 65, 100};
constexpr CGeometryInterval ArabicZeroSize = {0, 0, 700, 1000};
constexpr CGeometryInterval DashAspect = {100, 250, PLUS_INF, PLUS_INF};
constexpr CGeometryInterval DashHeight = {MINUS_INF, MINUS_INF, 30, 50};
constexpr CGeometryInterval DashPosition = {10, 25, 75, 90};

// The codes of the rules, resolved once.
struct CRuleCodes {
  TGraphemeCode ArabicZero = GraphemeCodeByName("arabic_0");
};
const CRuleCodes& RuleCodes() {
  // Resolved on first use, so the name look-up does not run during static initialisation.
  static const CRuleCodes codes;
  return codes;
}

} // namespace

// Free from b to c, rising quadratically to 55 at a and d, and 55 beyond. For {0, 0, 400, 500}, x
// = 450 gives 55 * 50 * 50 / (100 * 100) = 13. When a equals b, or c equals d, the matching ramp
// is never reached, so its divisor is never zero.
i32 CGeometryInterval::Penalty(i32 x) const {
  if (x < a || x > d) return 55;
  if (x < b) return Ramp(i64(b) - x, i64(b) - a);
  if (x <= c) return 0;
  return Ramp(i64(x) - c, i64(d) - c);
}

void FillGeometryMap(CGeometryMap& map, const CHandprintedGeometryInfo* records, int count,
                     const CGridAccentTable& accents) {
  for (int r = 0; r < count; ++r) {
    const CHandprintedGeometryInfo& record = records[r];
    for (const CGeometryInterval& interval : record.R)
      if (!interval.IsValid()) CORV_INTERNAL_ERROR(Source, 111);
    const CGridStr codes(record.Text);
    for (int i = 0; i < codes.GetLength(); ++i) {
      const i32 g = codes[i];
      i32 c = g;
      do {
        if (c < 0 || c >= map.GetSize()) CORV_INTERNAL_ERROR(Source, 116);
        // A grapheme may belong to one record only. With AccentForms set, listing a base together
        // with one of its accented forms also fails, because the first has already claimed the
        // whole ring.
        if (map.Has(c)) CORV_INTERNAL_ERROR(Source, 119);
        map.Set(c, &record);
        if (!record.AccentForms) break;
        // Follows the ring until it is back at g, so the listed grapheme may be any member of it,
        // not just the base.
        c = accents.GetNext(static_cast<Corv::u16>(c));
      } while (c != g);
    }
  }
}

const CHandprintedGeometryInfo* HandprintedGeometryRecords(int& count) {
  count = static_cast<int>(sizeof(Records) / sizeof(Records[0]));
  return Records;
}

void BuildHandprintedGeometryMap() {
  FreeHandprintedGeometryMap();
  auto* map = new CGeometryMap(nullptr, GraphemeCodesCount);
  try {
    int count = 0;
    const CHandprintedGeometryInfo* records = HandprintedGeometryRecords(count);
    FillGeometryMap(*map, records, count, GetGridAccentTable());
  } catch (...) {
    delete map;
    throw;
  }
  // Published only when complete: if filling throws, Map stays null, the previous map having been
  // freed above.
  Map = map;
}

void FreeHandprintedGeometryMap() {
  delete Map;
  Map = nullptr;
}

const CHandprintedGeometryInfo& GetHandprintedGeometryInfo(TGraphemeCode code) {
  if (Map == nullptr) CORV_INTERNAL_ERROR(Source, __LINE__);
  const CHandprintedGeometryInfo* record = Map->Get(code);
  // Both results are static, so the reference outlives the map.
  return record ? *record : DefaultRecord;
}

Corv::i16 GetGeometryPenalty(TGraphemeCode g, const CImagesAndFeaturesHolder& holder, bool ignorePosition,
                             bool reduced) {
  const i64 T = holder.GetLineThickness().Raw();
  const CImageWithMetrics& metrics = holder.GetMetrImage();
  // Pct expects its divisor with 10 fractional bits, hence the factor 1024 on pixel lengths, here
  // and below.
  const i64 H = i64(1024) * metrics.SmallLetterHeight(); // small-letter height, fixed point
  const i64 B = metrics.AbsoluteBaseLine();
  const CImageRect& V = holder.GetVectorImage().Rect();
  const i64 strokesHeight = i64(V.bottom) - V.top;
  const i64 middle = (i64(V.top) + V.bottom) / 2;

  if (g == GraphemeDot || g == GraphemeBullet || g == RuleCodes().ArabicZero) {
    const Corv::CRect& rect = metrics.GetRect();
    // The longer side counts, so a long thin stroke is not taken for a small dot.
    const i32 S = Pct(std::max(rect.Width(), rect.Height()), T);
    if (g == RuleCodes().ArabicZero) return static_cast<Corv::i16>(ArabicZeroSize.Penalty(S));
    const bool dot = g == GraphemeDot;
    const i32 p = (dot ? DotSize : BulletSize).Penalty(S);
    if (ignorePosition) return static_cast<Corv::i16>(p);
    const i32 P = Pct(metrics.GetBaseLine() - rect.Height() / 2, H);
    return static_cast<Corv::i16>(p + (dot ? DotPosition : BulletPosition).Penalty(P));
  }

  const i32 HL = Pct(strokesHeight, H);
  if (g == GraphemeMinus) {
    // At least one pixel of height avoids a zero divisor. A stroke 20 wide and 10 high gives 200,
    // which DashAspect rates 55 * 50 * 50 / (150 * 150) = 6. The dash rule heeds neither
    // ignorePosition nor reduced.
    const i32 R = Pct(i64(V.right) - V.left, 1024 * std::max<i64>(strokesHeight, 1));
    return static_cast<Corv::i16>(DashAspect.Penalty(R) + DashHeight.Penalty(HL) +
                                  DashPosition.Penalty(Pct(B - middle, H)));
  }

  const CHandprintedGeometryInfo& record = GetHandprintedGeometryInfo(g);
  // Width and reach below the baseline are charged in every mode, both relative to line thickness.
  i32 sum = record.R[5].Penalty(Pct(i64(V.right) - V.left, T)) + record.R[4].Penalty(Pct(V.bottom - B, T));
  const i32 pA = record.R[3].Penalty(Pct(B - V.top, T));
  if (!reduced) {
    // In full mode ignorePosition has no effect on graphemes with a record; it matters only in the
    // reduced branch.
    sum += record.R[0].Penalty(Pct(strokesHeight, T)) + record.R[1].Penalty(HL) +
           record.R[2].Penalty(Pct(B - middle, T)) + pA;
  } else if (!ignorePosition || SharedGraphemeSets().QuoteAndDotGraphemes.Has(g)) {
    // Integer halving: a full 55 counts as 27.
    sum += pA / 2;
  }

  const i64 imageHeight = metrics.ImageHeight();
  const i32 aspect = record.R[6].Penalty(Pct(metrics.ImageWidth(), 1024 * imageHeight));
  // When the image is taller than its strokes by at least one line thickness, the proportions are
  // also tried with the height of the strokes, and the milder penalty counts. The + 1 keeps the
  // divisor above zero for flat strokes.
  if ((imageHeight - strokesHeight) * 1024 >= T) {
    const i32 strokesAspect = record.R[6].Penalty(Pct(metrics.ImageWidth(), 1024 * (strokesHeight + 1)));
    sum += std::min(strokesAspect, aspect);
  } else {
    sum += aspect;
  }
  // At most seven terms of 55 each, 385 in total, so the cast loses nothing.
  return static_cast<Corv::i16>(sum);
}

void ApplyGeometryPenalties(CRecVariants& alternatives, const CImagesAndFeaturesHolder& holder,
                            bool ignorePosition, bool reduced) {
  for (CRecVariant& v : alternatives) {
    // The flag makes repeated calls harmless: a variant is charged only once.
    if (v.Has(CRecVariant::RVF_GeometryPenalty)) continue;
    const Corv::i16 penalty = GetGeometryPenalty(v.Code, holder, ignorePosition, reduced);
    // Works modulo 65536 without clamping; as at most 385 is taken off, qualities from -32383
    // upwards give the exact difference.
    v.Quality = static_cast<Corv::i16>(static_cast<Corv::u16>(v.Quality) - static_cast<Corv::u16>(penalty));
    v.Flags |= CRecVariant::RVF_GeometryPenalty;
  }
}
