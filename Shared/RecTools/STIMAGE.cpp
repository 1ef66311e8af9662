// Size normalisation to standard images.
//
//   CreateStandardImage              the whole road, one axis at a time
//   EstimateSlant, CentreOfMass      the measures it takes
//   CorrectStrokes                   stroke correction of both scalings
//   ScaleWidthWithStrokeCorrection   plain scaling of one axis
//   ScaleWidthAroundCentre           two-piece scaling of one axis
//   ScaleWidthInTwoPieces, PadWidth  the column maps
//   MaxRational, MakeRationalProduct rationals by 64-bit cross products
#include "Shared/RecTools/STIMAGE.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>

using Corv::i32;
using Corv::i64;
using Corv::rational;
using Corv::u32;

namespace {

constexpr const char* kSource = "Shared/RecTools/STIMAGE";

const rational kSlantLimit = rational::make(2, 3);
// Between these two aspects the stroke correction fades out linearly: at 17/4 its factor is (6 -
// 17/4) / (6 - 5/2) = 1/2.
const rational kFadeFrom = rational::make(5, 2);
const rational kNoCorrectionFrom = rational(6);
const rational kPadBelow = rational::make(1, 4);
constexpr i32 kSmallWriting = 14;

// The centre of mass of count rows starting at row r0 (rows points to it);
// false without black.
bool CentreOfMass(const CRLERun* rows, i32 r0, i32 count, i32& cx, i32& cy) {
  i64 mass = 0, sumX = 0, sumY = 0;
  const CRLERun* p = rows;
  for (i32 y = r0; y < r0 + count; ++y, ++p)
    for (; !IsEndOfRow(*p); ++p) {
      const i64 n = p->End - p->Start;
      mass += n;
      sumY += y * n;
      // The sum of the pixel columns of a run whose End is exclusive: a run 3 to 6 gives (3 + 6 -
      // 1) * 3 / 2 = 12 = 3 + 4 + 5. The product is always even, so the halving loses nothing.
      sumX += (static_cast<i64>(p->Start) + p->End - 1) * n / 2;
    }
  if (mass == 0) return false;
  cx = static_cast<i32>((sumX + mass / 2) / mass);
  cy = static_cast<i32>((sumY + mass / 2) / mass);
  return true;
}

// Every x coordinate doubled, the width with it.
void DoubleWidth(CRLEImage& image) {
  CRLEImageData* body = image.CopyOnWrite();
  // Coordinates are 16-bit: a width that cannot double is refused.
  if (2 * static_cast<i64>(body->Width) >= RLE_MAX_SIZE) CORV_INTERNAL_ERROR(kSource, 118);
  DoubleRLECoordinates(body->Rows(), body->Rows(), body->Height);
  body->Width *= 2;
}

// floor(n / d + 1/2) for d > 0.
i64 RoundHalfUp(i64 n, i64 d) {
  const i64 twice = 2 * n + d, d2 = 2 * d;
  // Integer division truncates toward zero, so a negative value needs its own branch to get the
  // floor: -7 / 4 gives -2.
  return twice >= 0 ? twice / d2 : -((-twice + d2 - 1) / d2);
}

// Corrects the width of the short runs towards three pixels at target size
// t; xc (when given) moves with the runs.
void CorrectStrokes(CRLEImage& image, i32 t, i32 s, rational r, u32 flags, i32* xc, int nullLine) {
  i32 c, sum, dataLength;
  image.CountShortRuns(static_cast<Corv::i16>(s / 2), c, sum, dataLength);
  if (c >= 2) {
    // The total width the short runs lack, in source pixels, for each to be three wide after
    // scaling from s to t. Ten runs with s = 60, t = 20 and a sum of 50 give 90 - 50 = 40; a
    // negative result means they are too wide.
    const i64 plain = static_cast<i64>(c) * s * 3 / t - sum;
    // The rational takes a 32-bit numerator, so the 64-bit result is clamped first. INT32_MIN is
    // left out because its negation does not fit.
    rational delta(static_cast<i32>(std::clamp<i64>(plain, INT32_MIN + 1, INT32_MAX)));
    // Both callers skip the correction from aspect 6 on when ASPECT is set, so the fading factor
    // stays above 0 here.
    if ((flags & CNormalizationParameters::ASPECT) && r > kFadeFrom)
      delta = MakeRationalProduct(delta, kNoCorrectionFrom - r, kNoCorrectionFrom - kFadeFrom);
    // k = round((c / 2 -+ delta) / c) over the exact rational.
    const i64 half = c / 2, q = delta.den(), pnum = delta.num();
    if (pnum < 0) {
      const i64 k = RoundHalfUp(half * q - pnum, q * c);
      if (k > 0) {
        image.ShrinkRight(static_cast<i32>(k));
        if (xc) *xc = std::max<i32>(*xc - static_cast<i32>(k / 2), 0);
      }
    } else if (pnum > 0) {
      const i64 k = RoundHalfUp(half * q + pnum, q * c);
      if (k > 0) {
        image.WidenRight(static_cast<i32>(k));
        // Widening to the right shifts the middle of a run by half the amount, and the centre
        // follows it.
        if (xc) *xc += static_cast<i32>(k / 2);
      }
    }
  }
  if (!image) CORV_INTERNAL_ERROR(kSource, nullLine);
}

// Pads an image narrower than round(s / 2) when the aspect is below 1/4.
void PadNarrow(CRLEImage& image, i32 s, rational r, u32 flags, i32& offset) {
  if (!(flags & CNormalizationParameters::ASPECT) || !(r < kPadBelow)) return;
  const i32 n = (s + 1) / 2;
  if (n > image.GetWidth()) PadWidth(image, n, offset);
}

} // namespace

rational MaxRational(rational a, rational b) { return a >= b ? a : b; }

rational MakeRationalProduct(rational a, rational b, rational c) { return a * b / c; }

rational EstimateSlant(const CRLEImage& image) {
  const i32 h = image.GetHeight();
  if (h < 2 || h > 1024 || image.GetWidth() > 1024) return rational();
  // Compares the centres of the upper and lower halves; an odd height leaves out the middle row.
  // For h = 9 these are rows 0 to 3 and 5 to 8. A half without black gives slant 0.
  const i32 k = h / 2;
  const CRLERun* rows = image.GetRows();
  i32 x1, y1, x2, y2;
  if (!CentreOfMass(rows, 0, k, x1, y1)) return rational();
  const i32 lowerTop = k + h % 2;
  if (!CentreOfMass(SkipRLERows(rows, lowerTop), lowerTop, k, x2, y2)) return rational();
  // The halves share no row, so the lower centre must lie below the upper one; this also keeps the
  // divisor of the slope positive.
  if (y2 <= y1) CORV_INTERNAL_ERROR(kSource, 264);
  // Positive when the upper half lies to the right. Centres (12, 2) and (8, 7) give 4/5, which is
  // cut to 2/3.
  const rational slope = rational::make(x1 - x2, y2 - y1);
  if (slope > kSlantLimit) return kSlantLimit;
  if (slope < rational() - kSlantLimit) return rational() - kSlantLimit;
  return slope;
}

void PadWidth(CRLEImage& image, i32 newWidth, i32& offset) {
  i32 d = newWidth - image.GetWidth();
  if (d < 1) CORV_INTERNAL_ERROR(kSource, 345);
  // An odd difference is rounded up so that both sides get the same margin; the result can be one
  // wider than asked. Padding 5 to 10 gives width 11 and moves the offset by 3.
  if (d % 2) ++d;
  CRLEImageData* body = image.CopyOnWrite();
  ShiftRLERows(body->Rows(), body->Rows(), d / 2, body->Height);
  body->Width += d;
  offset += d / 2;
}

void ScaleWidthInTwoPieces(CRLEImage& image, i32 xc, i32 t, i32 tl) {
  if (t < 1 || xc < 1 || tl <= 0) CORV_INTERNAL_ERROR(kSource, 170);
  const i32 width = image.GetWidth();
  if (tl >= t || xc >= width) CORV_INTERNAL_ERROR(kSource, 175);
  Corv::CFastArray<i32, 512> map;
  // One entry more than there are columns, because the exclusive end of a run can equal the width.
  map.SetSize(width + 1);
  BuildRLEScaleMap(tl, xc, map.Data(), xc / 2);
  // The second map is written from entry xc on, so the seam must be read before that call. Adding
  // it then places the right piece directly after the left one.
  const i32 seam = map[xc];
  BuildRLEScaleMap(t - tl, width - xc, map.Data() + xc, (width - xc) / 2);
  for (i32 i = xc; i <= width; ++i) map[i] += seam;
  CRLEImageData* body = image.CopyOnWrite();
  MapRLERows(body->Rows(), body->Rows(), map.Data(), map.Data(), body->Height);
  body->Width = t;
}

void ScaleWidthWithStrokeCorrection(CRLEImage& image, i32 t, i32 s, rational r, u32 flags) {
  if (!(flags & CNormalizationParameters::ASPECT) || r < kNoCorrectionFrom)
    CorrectStrokes(image, t, s, r, flags, nullptr, 407);
  i32 offset = 0;
  // Padding comes after the correction, which can change the width it tests, and before the
  // scaling, which would otherwise stretch the narrow image over the whole target.
  PadNarrow(image, s, r, flags, offset);
  image.ScaleWidth(t);
}

void ScaleWidthAroundCentre(CRLEImage& image, i32 t, i32 tl, i32 s, i32 xc, rational r, u32 flags) {
  if ((flags & CNormalizationParameters::ASPECT) && r >= kNoCorrectionFrom) {
    // A centre on either border leaves one piece empty, which the two-piece scaling refuses, so
    // the image is scaled as one.
    if (xc != 0 && xc != image.GetWidth())
      ScaleWidthInTwoPieces(image, xc, t, tl);
    else
      image.ScaleWidth(t);
    return;
  }
  CorrectStrokes(image, t, s, r, flags, &xc, 466);
  // The centre is passed as the offset, so it moves with the image when a left margin is added.
  PadNarrow(image, s, r, flags, xc);
  if (xc != 0 && xc < image.GetWidth())
    ScaleWidthInTwoPieces(image, xc, t, tl);
  else
    image.ScaleWidth(t);
}

CRLEImage CreateStandardImage(const CImageWithMetrics& m, const CNormalizationParameters& p) {
  if (p.Width < 1 || p.Height < 1) CORV_INTERNAL_ERROR(kSource, 170);
  CRLEImage image = m.GetImage();
  if (!image) return image;
  i32 top, left;
  image.CutWhiteMargins(top, left);
  if (!image) return image;
  if (p.Flags & CNormalizationParameters::REMOVE_SLANT) {
    const rational s = EstimateSlant(image);
    if (s != rational()) {
      i32 offset = 0;
      image.Slant(-s.num(), s.den(), offset);
      // Slanting changes the extent of the black, so the margins are cut again before width and
      // height are read.
      image.CutWhiteMargins(top, left);
    }
  }
  i32 w = image.GetWidth(), h = image.GetHeight();
  const rational r = rational::make(w, h);
  const bool small = m.GetLetterHeight() < kSmallWriting;
  if (small) {
    // Both sizes are doubled at once, but the image only in width: its height is doubled after the
    // transposition, when the rows have become columns.
    w *= 2;
    h *= 2;
    DoubleWidth(image);
  }
  // The reference size of each axis is at least half the other axis, so a thin image is not
  // treated as full size. For 10 by 100, a is 50 and b is 100; with ASPECT set, the width is then
  // padded to at least 25.
  const i32 a = std::max(h / 2, w), b = std::max(w / 2, h);
  const rational inverse = rational(1) / r;
  if (p.Flags & CNormalizationParameters::AROUND_CENTRE) {
    i32 cx, cy;
    if (!CentreOfMass(image.GetRows(), 0, image.GetHeight(), cx, cy)) CORV_INTERNAL_ERROR(kSource, 326);
    // The centre is kept within the middle half of the width, so neither piece starts from less
    // than about a quarter of it: w = 80 with cx = 70 uses 60.
    ScaleWidthAroundCentre(image, p.Width, p.Width / 2, a, std::min(3 * w / 4, std::max(w / 4, cx)), r,
                           p.Flags);
    image = image.Transpose();
    if (small) {
      DoubleWidth(image);
      // The centre was measured before the height was doubled, so it has to be doubled along with
      // the image.
      cy *= 2;
    }
    ScaleWidthAroundCentre(image, p.Height, p.Height / 2, b, std::min(3 * h / 4, std::max(h / 4, cy)),
                           inverse, p.Flags);
  } else {
    ScaleWidthWithStrokeCorrection(image, p.Width, a, r, p.Flags);
    image = image.Transpose();
    if (small) DoubleWidth(image);
    // The second pass gets the inverse aspect, so the limits for fading and padding apply to the
    // height just as they did to the width.
    ScaleWidthWithStrokeCorrection(image, p.Height, b, inverse, p.Flags);
  }
  return image;
}
