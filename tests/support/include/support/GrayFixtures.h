// Gray test pictures: hand-print strokes on paper tints (dots, a hatch, heavy
// dots, speckle noise), with the mask of the stroke pixels, and pixel
// doubling. Darkness bytes: 0 paper, 255 ink.
#pragma once

#include "support/RleFixtures.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Support {

enum class Tint { None, Dots, Hatch, Heavy, Noise };

struct GrayPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels; // row by row
  DenseBitmap strokes;              // the pixels of the hand-print
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A picture of width x height: the tint, then random hand-print strokes of
// the given darkness whose letters fill rows [xTop, xBottom) and rise and fall
// by half of that into the ascender and descender rows, over columns
// [left, right).
GrayPicture TintedStrokes(std::mt19937& rng, int width, int height, Tint tint, int xTop, int xBottom, int left,
                          int right, int inkDarkness = 230);

// Paints the tint over every pixel that is not a stroke.
void PaintTint(GrayPicture& picture, Tint tint, std::mt19937& rng);

// Every pixel doubled across and down (twice the width and height).
GrayPicture Doubled(const GrayPicture& picture);

// The black pixels of an image in rows [top, bottom) that are strokes of the
// picture, and the black pixels there that are not.
struct StrokeCount {
  int strokesKept = 0;
  int strokes = 0;
  int others = 0;
};
StrokeCount CountStrokes(const GrayPicture& picture, const DenseBitmap& binary, int top = 0, int bottom = -1);

// The tint's specks in rows [top, bottom): 4-connected pieces of the pixels
// darker than 100 that are not strokes (each pixel of a one-pixel diagonal
// hatch is a piece of its own). A speck touches a stroke when one of
// its pixels is a 4-neighbour of a stroke pixel; binarised, it is one piece
// with the stroke. A speck is kept when some pixel of it is black.
struct SpeckCount {
  int specks = 0;
  int specksKept = 0;
  int touching = 0;
  int touchingKept = 0;
  int touchingPixelsKept = 0; // the black pixels of the kept touching specks
  int Free() const { return specks - touching; }
  int FreeKept() const { return specksKept - touchingKept; }
};
SpeckCount CountSpecks(const GrayPicture& picture, const DenseBitmap& binary, int top = 0, int bottom = -1);

} // namespace Support
