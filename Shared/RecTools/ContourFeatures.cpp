// The contour features.
//
//   zones            Split of a range into two (overlapping) zones, Bands
//                    of a range into three
//   quadrant pass    point counts, chord directions and boundary sums of
//                    every contour; the 56 quadrant features
//   profile passes   margins and runs per row and per column, median
//                    smoothing, the 18 band features
//   Calculate        the order of the passes, the computed flag, the routine
//
// Every sum is an integer; divisions truncate and have denominators of at
// least 1.
#include "Shared/RecTools/ContourFeatures.h"

#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cstring>
#include <vector>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "RecTools\\ContourFeatures";

// Indexed by the chord's dx and dy, each plus 8. A negative entry makes Visit skip the chord; any
// other entry is used as an index into the 16 counters D.
constexpr Corv::i8 kChordDirection[16][16] = {
#include "Shared/RecTools/ContourChordDirections.inc"
};

struct CZone {
  i32 Begin = 0;
  i32 End = 0;
  bool Holds(i64 v) const { return Begin <= v && v < End; }
  i32 Length() const { return End - Begin; }
  // Can return End itself, because it clamps corner heights rather than pixels: the lower edge of
  // rows [0, 4) is at height 4.
  i64 Clamp(i64 v) const { return std::min<i64>(std::max<i64>(Begin, v), End); }
};

// Two zones of [a, b): the whole range when it is shorter than 5, else its
// first and last max(4, d / 2) values.
void Split(i32 a, i32 b, CZone (&zones)[2]) {
  const i32 d = b - a;
  if (d < 5) {
    zones[0] = zones[1] = {a, b};
    return;
  }
  // For 7 values from 0 the zones are [0, 4) and [3, 7), so value 3 belongs to both. From 8 values
  // on they no longer overlap.
  const i32 e = std::max(4, d / 2);
  zones[0] = {a, a + e};
  zones[1] = {b - e, b};
}

// Three bands of [a, b) for the profile passes.
void Bands(i32 a, i32 b, i32 num, i32 den, CZone (&bands)[3]) {
  const i32 d = b - a;
  if (d < 5) {
    bands[0] = bands[1] = bands[2] = {a, b};
    return;
  }
  // With 1/4 of 16 values, v is 4 and the bands are [0, 4), [4, 12), [12, 16). With 1/4 of 8, v is
  // only 2, so the outer bands widen to 4 and the bands overlap: [0, 4), [2, 6), [4, 8).
  const i32 v = d * num / den;
  const i32 e = std::max(v, 4);
  const i32 half = d / 2;
  bands[0] = {a, a + e};
  // Reaches at least two values to each side of the middle, so this band never has fewer than 4
  // values.
  bands[1] = {a + std::min(v, half - 2), a + std::max(half + 2, d - v)};
  bands[2] = {b - e, b};
}

Corv::u8 Clip(i64 v) { return static_cast<Corv::u8>(std::clamp<i64>(v, 0, CContourFeatures::MaxValue)); }
i64 AtLeastOne(i64 v) { return std::max<i64>(v, 1); }

// M0 is the signed black area, M1 the area weighted by pixel column, and M2 twice the area
// weighted by height, since the heights are summed as squares. Hc and Vc count boundary steps, V
// contour pixels, D chords per direction.
struct CQuadrantSums {
  i64 M0 = 0, M1 = 0, M2 = 0;
  i64 Hc = 0, Vc = 0, V = 0;
  i64 D[16] = {};
};

class CQuadrantPass {
public:
  CQuadrantPass(const Corv::CRect& rect) {
    Split(rect.top, rect.bottom, rows_);
    Split(rect.left, rect.right, columns_);
  }

  // The pixel list must be built beforehand: with an empty one only the step sums below grow.
  void Visit(const CContour& contour) {
    const i32 n = contour.GetPixelCount();
    points_ += n;
    // With 4 pixels the chord's far end would wrap onto pixel i itself, and with fewer the index i
    // + n - 4 could be negative.
    if (n >= 5) {
      for (i32 i = 0; i < n; ++i) {
        const CImagePoint p = contour.GetPixel(i);
        const CImagePoint q = contour.GetPixel((i + n - 4) % n);
        const i32 dx = p.x - q.x;
        const i32 dy = p.y - q.y;
        if (dx < -8 || dx > 7 || dy < -8 || dy > 7) continue;
        const i32 j = kChordDirection[dx + 8][dy + 8];
        if (j < 0) continue;
        // A chord is credited to the quadrants of its middle pixel. For i = 0 and n = 10 it runs
        // from pixel 6 to pixel 0 and counts at pixel 8.
        const CImagePoint middle = contour.GetPixel((i + n - 2) % n);
        ForQuadrantsOf(middle.x, middle.y, [&](CQuadrantSums& s) { ++s.D[j]; });
      }
    }
    for (i32 i = 0; i < n; ++i) {
      const CImagePoint p = contour.GetPixel(i);
      ForQuadrantsOf(p.x, p.y, [](CQuadrantSums& s) { ++s.V; });
    }
    // Walks the corners and sums area column by column. A single pixel at (2, 3) adds -3 on its
    // top edge and +4 on its bottom edge, so M0 is 1, M1 is 2 and M2 is 16 - 9 = 7. Holes run the
    // other way round and subtract themselves.
    i64 x = contour.GetStartPoint().x;
    i64 y = contour.GetStartPoint().y;
    const Corv::u8* steps = contour.Steps();
    for (i32 i = 0; i < contour.GetStepCount(); ++i) {
      switch (steps[i]) {
      case 0: Horizontal(x, x, y, -1); ++x; break;
      case 1: Vertical(x, y); ++y; break;
      case 2: Horizontal(x - 1, x - 1, y, 1); --x; break;
      case 3: Vertical(x, y - 1); --y; break;
      default: CORV_INTERNAL_ERROR(kSource, 603);
      }
    }
  }

  void Finish(i64 area, i64 directionScale, Corv::u8* out) const {
    const i64 halfArea = area / 2;
    for (int cz = 0; cz < 2; ++cz) {
      for (int rz = 0; rz < 2; ++rz) {
        const int q = 2 * cz + rz;
        const CQuadrantSums& s = sums_[q];
        const CZone& c = columns_[cz];
        const CZone& r = rows_[rz];
        const i64 a = AtLeastOne(static_cast<i64>(c.Length()) * r.Length());
        Corv::u8* f = out + 18 + 14 * q;
        // Reaches 30 when half of the quadrant is black. In a 10 x 20 rectangle a 5 x 10 quadrant
        // gives the divisor 100 * 50 / 200 = 25, so 10 black pixels yield 12.
        f[0] = Clip(s.M0 * 30 / AtLeastOne(halfArea * a / area));
        // Points spread evenly over the rectangle give 15, since the divisor is twice the
        // quadrant's proportional share.
        f[1] = Clip(s.V * 30 / AtLeastOne(2 * points_ * a / area));
        f[2] = Clip(s.Hc * 30 / AtLeastOne(6 * static_cast<i64>(c.Length())));
        f[3] = Clip(s.Vc * 30 / AtLeastOne(6 * static_cast<i64>(r.Length())));
        // Mean height inside the zone, measured from its top. One column black over [2, 4) in rows
        // [0, 5) has M0 = 2 and M2 = 12, giving 12 * 30 / 20 = 18.
        f[4] = Clip((s.M2 - 2 * r.Begin * s.M0) * 30 / AtLeastOne(2 * r.Length() * s.M0));
        f[5] = Clip((s.M1 - c.Begin * s.M0) * 30 / AtLeastOne(c.Length() * s.M0));
        for (int i = 0; i < 8; ++i) {
          // Each sum takes three neighbouring counters and shares its end ones with the adjacent
          // sums; the last takes 14, 15 and, by the modulo, 0.
          const i64 d = s.D[2 * i] + s.D[2 * i + 1] + s.D[(2 * i + 2) % 16];
          f[6 + i] = Clip(d * 30 / AtLeastOne(directionScale * a / area));
        }
      }
    }
  }

private:
  template <class F> void ForQuadrantsOf(i64 x, i64 y, F&& f) {
    for (int cz = 0; cz < 2; ++cz)
      if (columns_[cz].Holds(x))
        for (int rz = 0; rz < 2; ++rz)
          if (rows_[rz].Holds(y)) f(sums_[2 * cz + rz]);
  }
  // A horizontal step at row y over the pixel column px; sign -1 for +x.
  void Horizontal(i64 px, i64 xWeight, i64 y, i64 sign) {
    for (int cz = 0; cz < 2; ++cz) {
      if (!columns_[cz].Holds(px)) continue;
      for (int rz = 0; rz < 2; ++rz) {
        CQuadrantSums& s = sums_[2 * cz + rz];
        // Edges above or below the zone still count at the clamped height. A column black over [2,
        // 9) adds -2 + 5 = 3 to rows [0, 5), and one wholly outside the zone cancels to 0.
        const i64 yc = rows_[rz].Clamp(y);
        s.M0 += sign * yc;
        s.M2 += sign * yc * yc;
        s.M1 += sign * xWeight * yc;
        if (rows_[rz].Holds(y)) ++s.Hc;
      }
    }
  }
  void Vertical(i64 x, i64 row) {
    ForQuadrantsOf(x, row, [](CQuadrantSums& s) { ++s.Vc; });
  }

  CZone rows_[2];
  CZone columns_[2];
  CQuadrantSums sums_[4];
  i64 points_ = 0;
};

struct CProfileRecord {
  i32 Leading;
  i32 Trailing;
  i32 Runs;
};

// One profile pass over the records of image (rows of I, or of its transpose).
void ProfilePass(const CRLEImage& image, i32 w, const CZone& range, i32 num, i32 den, Corv::u8* out) {
  const i32 records = image.IsNull() ? 0 : image.GetHeight();
  const i32 rowLength = image.IsNull() ? 0 : image.GetWidth();
  std::vector<CProfileRecord> profile;
  profile.reserve(static_cast<std::size_t>(std::max(records, 150)));
  if (records > 0) {
    const CRLERun* run = image.GetRows();
    for (i32 r = 0; r < records; ++r, ++run) {
      CProfileRecord p{w, w, 0};
      if (!IsEndOfRow(*run)) {
        p.Leading = std::min(w, static_cast<i32>(run->Start));
        i32 count = 0;
        i32 end = 0;
        // Stops on the row's end marker, which the outer loop's increment then steps over. An
        // empty row consists of the marker alone and keeps full margins.
        for (; !IsEndOfRow(*run); ++run, ++count) end = run->End;
        p.Trailing = std::min(w, w - end);
        p.Runs = std::min(count, 6);
      }
      profile.push_back(p);
    }
  }
  // Three-point median of the unsmoothed neighbours, column by column.
  if (profile.size() >= 3) {
    // The medians read this copy, so a smoothed record never feeds the next one. The first and
    // last records stay as they are.
    const std::vector<CProfileRecord> raw = profile;
    auto median = [](i32 a, i32 b, i32 c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); };
    for (std::size_t r = 1; r + 1 < raw.size(); ++r) {
      profile[r].Leading = median(raw[r - 1].Leading, raw[r].Leading, raw[r + 1].Leading);
      profile[r].Trailing = median(raw[r - 1].Trailing, raw[r].Trailing, raw[r + 1].Trailing);
      profile[r].Runs = median(raw[r - 1].Runs, raw[r].Runs, raw[r + 1].Runs);
    }
  }
  i32 a = range.Begin;
  i32 b = range.End;
  // Longer ranges lose their first and last record; at least 4 remain for the bands.
  if (b - a >= 6) {
    ++a;
    --b;
  }
  CZone bands[3];
  Bands(a, b, num, den, bands);
  // A shape over three times as long as wide is treated as centred in a third of its length. With
  // 60 records of length 10, k is 20 and shift adds 5 per record to either margin.
  const i64 k = std::max(records / 3, rowLength);
  for (int band = 0; band < 3; ++band) {
    const i64 len = bands[band].Length();
    i64 lsum = 0, rsum = 0, csum = 0;
    for (i32 pos = bands[band].Begin; pos < bands[band].End; ++pos) {
      // Positions are in the rectangle's frame, while profile records count from 0 at its edge.
      const i32 r = pos - range.Begin;
      // The rectangle and the image share a frame: a band past the image is an internal fault.
      if (r < 0 || r >= records) CORV_INTERNAL_ERROR(kSource, __LINE__);
      lsum += profile[static_cast<std::size_t>(r)].Leading;
      rsum += profile[static_cast<std::size_t>(r)].Trailing;
      csum += profile[static_cast<std::size_t>(r)].Runs;
    }
    lsum -= len;
    rsum -= len;
    const i64 shift = (k - rowLength) * len / 2;
    const i64 denominator = AtLeastOne((k - 1) * len);
    out[3 * band] = Clip((std::max<i64>(lsum, 0) + shift) * 30 / denominator);
    out[3 * band + 1] = Clip((std::max<i64>(rsum, 0) + shift) * 30 / denominator);
    out[3 * band + 2] = Clip(csum * 30 / AtLeastOne(6 * len));
  }
}

} // namespace

CContourFeatures::~CContourFeatures() {
  ReleaseJitCode(routine_);
}

void CContourFeatures::SetRoutine(const Corv::u8* routine) {
  // Without this test, setting the same pointer again would release the chunk and then keep it.
  if (routine == routine_) return;
  ReleaseJitCode(routine_);
  routine_ = routine;
}

void CContourFeatures::SetValues(const Corv::u8 (&values)[Count]) {
  // All values are checked before the first write, so a rejected array leaves the object
  // unchanged.
  for (Corv::u8 v : values)
    if (v > MaxValue) CORV_INTERNAL_ERROR(kSource, __LINE__);
  std::memcpy(values_, values, Count);
  computed_ = true;
  SetRoutine(nullptr);
}

void CContourFeatures::Calculate(const CImageWithMetrics& image, const CContourImage& contours) {
  const Corv::CRect& rect = image.GetRect();
  const CRLEImage& rows = image.GetImage();
  const i32 w = rows.IsNull() ? 0 : rows.GetWidth();
  const i32 h = rows.IsNull() ? 0 : rows.GetHeight();
  // Finish divides by the area directly, so an empty image must not make it 0.
  const i64 area = std::max<i64>(static_cast<i64>(w) * h, 1);
  const i64 directionScale = 3 * static_cast<i64>(image.GetLetterHeight());

  // Results collect in a local array and reach the members only after the last pass, so an error
  // on the way cannot leave a mixture of old and new.
  Corv::u8 values[Count] = {};
  CQuadrantPass quadrants(rect);
  ForEachContour(contours.OuterContours(), [&](const CContour* c) { quadrants.Visit(*c); });
  quadrants.Finish(area, directionScale, values);

  ProfilePass(rows, w, {rect.top, rect.bottom}, 1, 4, values + 9);
  const CRLEImage columns = rows.IsNull() ? CRLEImage() : rows.Transpose();
  ProfilePass(columns, w, {rect.left, rect.right}, 3, 8, values);

  std::memcpy(values_, values, Count);
  computed_ = true;
  // The old routine was made for the previous values and must not outlive them.
  SetRoutine(nullptr);
}
