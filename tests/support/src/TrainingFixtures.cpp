/*
 * Draws random variants of a few digits as training samples. A digit's strokes are points in the
 * unit square; a random affine map places them on a square bitmap, and a round pen is moved along
 * the segments. The random generator is passed in, so a given seed and order of calls repeat the
 * same images.
 */
#include "support/TrainingFixtures.h"

#include "support/RleFixtures.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace Support {

namespace {

using CStroke = std::vector<std::pair<double, double>>; // points in the unit square

const std::map<char, std::vector<CStroke>>& Glyphs() {
  static const std::map<char, std::vector<CStroke>> glyphs{
      {'0', {{{0.5, 0.05}, {0.85, 0.25}, {0.85, 0.75}, {0.5, 0.95}, {0.15, 0.75}, {0.15, 0.25}, {0.5, 0.05}}}},
      {'1', {{{0.3, 0.25}, {0.55, 0.05}, {0.55, 0.95}}}},
      {'4', {{{0.65, 0.95}, {0.65, 0.05}, {0.1, 0.65}, {0.9, 0.65}}}},
      {'7', {{{0.1, 0.05}, {0.9, 0.05}, {0.4, 0.95}}}},
  };
  return glyphs;
}

// The draw 0 to 2000 is mapped to -1 to 1 in steps of 0.001, so 0 gives -amount, 1000 gives zero
// and 2000 gives +amount.
double Jitter(std::mt19937& rng, double amount) {
  return amount * (static_cast<double>(rng() % 2001) / 1000.0 - 1.0);
}

} // namespace

const std::vector<char>& SyntheticDigits() {
  static const std::vector<char> digits{'0', '1', '4', '7'};
  return digits;
}

CRLEImage SyntheticDigit(std::mt19937& rng, char digit, int size) {
  // x' = a x + b y + tx, y' = c x + d y + ty around the centre.
  const double a = 1 + Jitter(rng, 0.12), b = Jitter(rng, 0.15), c = Jitter(rng, 0.05), d = 1 + Jitter(rng, 0.1);
  const double tx = Jitter(rng, 0.05), ty = Jitter(rng, 0.05);
  // The pen is 7 to 11 percent of the size, for example 2.24 to 3.52 pixels at size 32.
  const double pen = size * (0.07 + 0.04 * static_cast<double>(rng() % 101) / 100.0);
  DenseBitmap bitmap(size, size);
  const auto place = [&](std::pair<double, double> p) {
    const double x = p.first - 0.5, y = p.second - 0.5;
    // The factor 0.8 leaves a margin for the distortion: without jitter, 0.05 at size 32 lands at
    // -0.45 * 0.8 * 32 + 16 = 4.48.
    return std::pair<double, double>{(a * x + b * y + tx) * 0.8 * size + size / 2.0,
                                     (c * x + d * y + ty) * 0.8 * size + size / 2.0};
  };
  // A digit without a glyph makes at() throw std::out_of_range.
  for (const CStroke& stroke : Glyphs().at(digit))
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      const auto [x0, y0] = place(stroke[i - 1]);
      const auto [x1, y1] = place(stroke[i]);
      // About two steps per pixel leave no gaps, and the added one avoids a division by zero for a
      // segment of no length.
      const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0) * 2) + 1;
      for (int s = 0; s <= steps; ++s) {
        const double x = x0 + (x1 - x0) * s / steps, y = y0 + (y1 - y0) * s / steps;
        for (int py = static_cast<int>(y - pen); py <= static_cast<int>(y + pen); ++py)
          for (int px = static_cast<int>(x - pen); px <= static_cast<int>(x + pen); ++px)
            if (px >= 0 && py >= 0 && px < size && py < size && std::hypot(px + 0.5 - x, py + 0.5 - y) <= pen / 2 + 0.5)
              bitmap.Set(px, py);
      }
    }
  return bitmap.ToImage();
}

PatternTraining::CTrainingSet SyntheticDigitSet(std::mt19937& rng, int perDigit, int size) {
  PatternTraining::CTrainingSet set;
  // Digits alternate within each round, so the samples are interleaved instead of grouped by
  // class.
  for (int i = 0; i < perDigit; ++i)
    for (char digit : SyntheticDigits())
      set.push_back({GraphemeCodeByName(std::string(1, digit).c_str()), SyntheticDigit(rng, digit, size)});
  return set;
}

// A path that cannot be opened gives an empty vector, not an error.
std::vector<Corv::u8> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace Support
