// Morphology for texture work, straight on run-length rows: dilation and
// erosion with a square anchored at its top-left pixel (k pixels right and k
// rows down), vertical support, and copying and pasting rectangles. Every
// operation keeps the image's width and height; an erosion followed by a
// dilation with the same k opens with a (k + 1) x (k + 1) square.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Rect.h"

// Black where some pixel within k to the left and k rows up is black.
CRLEImage DilateRLE(const CRLEImage& image, Corv::i32 k);
// k passes of row i = rows i - 1 OR i (row 0 kept); k = 0 shares the image,
// k < 0 is an internal error.
CRLEImage DilateRLEVertically(const CRLEImage& image, Corv::i32 k);
// k passes of row i = rows i AND i + 1 (the last row empty).
CRLEImage ErodeRLEVertically(const CRLEImage& image, Corv::i32 k);
// Moves every run end by delta: right, merging runs that meet and clipping
// at the width; or left, dropping runs that vanish. In place.
void WidenRLERuns(CRLEImage& image, Corv::i32 delta);
// The black pixels with a black pixel directly above or below.
CRLEImage KeepVerticallySupported(const CRLEImage& image);
// The part of the image inside rect (clipped), everything else white.
CRLEImage CopyRLERect(const CRLEImage& image, const Corv::CRect& rect);
// The outer image with rect (clipped) replaced by the inner image's content;
// images of different sizes are an internal error.
CRLEImage PasteRLERect(const CRLEImage& inner, const CRLEImage& outer, const Corv::CRect& rect);
