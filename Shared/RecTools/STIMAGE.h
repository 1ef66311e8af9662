// Size normalisation: the standard image the raster classifier compares with
// its patterns of one fixed size. The character is cut to its black, may be
// deslanted, small writing is doubled, strokes are corrected towards three
// pixels at the target size, very narrow characters are padded, and each
// axis is scaled in turn.
//
// The result is transposed: T1 rows (one per target column) of T2 columns
// (one per target row). Callers that want the upright image transpose it.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/METRIMAG.h"

#include "corvel/Rational.h"

struct CNormalizationParameters {
  // Scale each axis in two pieces around the centre of mass.
  static constexpr Corv::u32 AROUND_CENTRE = 1;
  // Remove the slant first.
  static constexpr Corv::u32 REMOVE_SLANT = 2;
  // Fade the stroke correction out for elongated images, pad narrow ones.
  static constexpr Corv::u32 ASPECT = 4;

  Corv::i32 Width = 0;  // T1
  Corv::i32 Height = 0; // T2
  Corv::u32 Flags = 0;
};

// The standard image of m: T1 rows of T2 columns; null when m's image is
// null. T1 or T2 below 1 is an internal error (target sizes come from
// pattern files, whose readers refuse them).
CRLEImage CreateStandardImage(const CImageWithMetrics& m, const CNormalizationParameters& p);

// Slope of the character's main axis in x per row, clamped to [-2/3, 2/3];
// 0 when it cannot be measured (height outside 2 .. 1,024, width above
// 1,024, or a half without black).
Corv::rational EstimateSlant(const CRLEImage& image);

// Stroke correction and padding, then the plain scaling to width t. s is the
// reference size, r the aspect width / height.
void ScaleWidthWithStrokeCorrection(CRLEImage& image, Corv::i32 t, Corv::i32 s, Corv::rational r,
                                    Corv::u32 flags);
// The same, keeping the column xc as the seam of a two-piece scaling whose
// left piece becomes tl columns wide.
void ScaleWidthAroundCentre(CRLEImage& image, Corv::i32 t, Corv::i32 tl, Corv::i32 s, Corv::i32 xc,
                            Corv::rational r, Corv::u32 flags);
// Columns [0, xc) become [0, tl) and [xc, width) become [tl, t).
void ScaleWidthInTwoPieces(CRLEImage& image, Corv::i32 xc, Corv::i32 t, Corv::i32 tl);
// Centres the image in a box at least newWidth wide: the width grows by
// d = newWidth - width made even, every run moves right by d / 2, offset
// grows by d / 2. d below 1 is an internal error.
void PadWidth(CRLEImage& image, Corv::i32 newWidth, Corv::i32& offset);

// The larger of two rationals; a x b / c; all by 64-bit cross products.
Corv::rational MaxRational(Corv::rational a, Corv::rational b);
Corv::rational MakeRationalProduct(Corv::rational a, Corv::rational b, Corv::rational c);
