// Run-length test fixtures: a dense reference bitmap, image builders from
// text pictures and run lists, and random images.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Support {

// One bool per pixel; the reference the run-length code is checked against.
class DenseBitmap {
public:
  DenseBitmap() = default;
  DenseBitmap(int width, int height) : width_(width), height_(height), bits_(Size(width, height)) {}
  // The pixels of an image; a null image gives an empty bitmap of the size given.
  static DenseBitmap FromImage(const CRLEImage& image, int width = 0, int height = 0);
  // Rows as '#' (black) and any other character (white); all rows one width.
  static DenseBitmap FromText(const std::vector<std::string>& rows);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Get(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[Index(x, y)];
  }
  void Set(int x, int y, bool black = true) { bits_[Index(x, y)] = black; }
  int BlackCount() const;
  bool HasBlack() const { return BlackCount() > 0; }

  // A run-length image written run by run from the pixels (valid, not null).
  CRLEImage ToImage() const;
  std::string ToText() const;
  bool operator==(const DenseBitmap& other) const = default;

private:
  static std::size_t Size(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_ = 0;
  int height_ = 0;
  std::vector<char> bits_;
};

using RunList = std::vector<std::pair<int, int>>;
// An image of the given width from the runs of each row ([start, end) pairs,
// taken as given: invalid rows make invalid images on purpose).
CRLEImage MakeImage(int width, const std::vector<RunList>& rows);
CRLEImage MakeImageFromText(const std::vector<std::string>& rows);
// The runs of each row of an image.
std::vector<RunList> RunsOf(const CRLEImage& image);

// Dense references of run-length operations, written pixel by pixel.
// The maximal black stretches [start, end) of row y.
RunList Stretches(const DenseBitmap& bitmap, int y);
DenseBitmap Inverted(const DenseBitmap& bitmap);
// Each row reversed.
DenseBitmap Mirrored(const DenseBitmap& bitmap);
// Without the stretches of maxLength pixels or fewer.
DenseBitmap WithoutShortRuns(const DenseBitmap& bitmap, int maxLength);
// With the white gaps of maxGap pixels or fewer between two stretches filled.
DenseBitmap WithShortGapsFilled(const DenseBitmap& bitmap, int maxGap);
// Every stretch `by` pixels longer to the right, in a bitmap `by` wider.
DenseBitmap WidenedRight(const DenseBitmap& bitmap, int by);
// Stretch ends x mapped to (x * newWidth + width / 2) / width.
DenseBitmap ScaledToWidth(const DenseBitmap& bitmap, int newWidth);
// The half-resolution rule for the pair of rows ya, yb of src, written into
// row yo of out: a stretch [s, e) of their union keeps floor(s / 2) when both
// rows start a run at s (else ceil) and ceil(e / 2) when both end one at e
// (else floor).
void ReducePairReference(const DenseBitmap& src, int ya, int yb, DenseBitmap& out, int yo);

// A random bitmap made of runs: each row alternates white and black stretches
// of random length, so images hold touching-free runs, empty rows, runs at
// both edges and single pixels.
DenseBitmap RandomBitmap(std::mt19937& rng, int width, int height, int meanRun = 3);

// A text line picture: character-like blobs on a baseline, separated
// by white columns, over width x height; roughly what a line image holds.
DenseBitmap LineBitmap(std::mt19937& rng, int width, int height);

// A pen stroke from (x0, y0) to (x1, y1): every pixel within radius of the
// segment is set.
void DrawStroke(DenseBitmap& bitmap, double x0, double y0, double x1, double y1, double radius);

// A random accented character of size x size: a body of thick strokes in the
// lower three fifths and, above a white gap, a short mark (a dot, an acute or
// a bar) in the top fifth; the body reaches the bottom row.
DenseBitmap AccentedCharacter(std::mt19937& rng, int size);

} // namespace Support
