#include "support/GrayFixtures.h"

#include <algorithm>
#include <utility>

namespace Support {

namespace {

constexpr std::uint8_t kPaper = 12;

std::uint8_t TintAt(Tint tint, int x, int y, std::mt19937& rng) {
  switch (tint) {
  case Tint::None:
    return kPaper;
  case Tint::Dots: // a 2 x 2 dot every 6 pixels, rows shifted by half; dark enough to binarise as black
    return ((x + (y / 6 % 2) * 3) % 6 < 2 && y % 6 < 2) ? 170 : kPaper;
  case Tint::Hatch: // a fine hatch: one-pixel diagonal lines 4 pixels apart, dark enough to binarise as black
    return (x + y) % 4 == 0 ? 170 : kPaper;
  case Tint::Heavy:
    return ((x + (y / 5 % 2) * 2) % 5 < 2 && y % 5 < 2) ? 170 : 40;
  case Tint::Noise:
    return static_cast<std::uint8_t>(kPaper + std::uniform_int_distribution<int>(0, 40)(rng));
  }
  return kPaper;
}

} // namespace

void PaintTint(GrayPicture& picture, Tint tint, std::mt19937& rng) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (!picture.strokes.Get(x, y)) picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = TintAt(tint, x, y, rng);
}

GrayPicture TintedStrokes(std::mt19937& rng, int width, int height, Tint tint, int xTop, int xBottom, int left,
                          int right, int inkDarkness) {
  GrayPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * height, kPaper);
  picture.strokes = DenseBitmap(width, height);
  const int xh = std::max(xBottom - xTop, 4);
  const double radius = std::max(1.0, xh / 10.0);
  std::uniform_int_distribution<int> kind(0, 5);
  for (int x = left; x + xh < right; x += xh + xh / 3) {
    const double l = x, r = x + xh * 0.8, t = xTop, b = xBottom, m = (t + b) / 2;
    switch (kind(rng)) {
    case 0: // a loop
      DrawStroke(picture.strokes, l, t, r, t, radius);
      DrawStroke(picture.strokes, r, t, r, b, radius);
      DrawStroke(picture.strokes, r, b, l, b, radius);
      DrawStroke(picture.strokes, l, b, l, t, radius);
      break;
    case 1: // an ascender
      DrawStroke(picture.strokes, l, t - xh / 2.0, l, b, radius);
      DrawStroke(picture.strokes, l, m, r, b, radius);
      break;
    case 2: // a descender
      DrawStroke(picture.strokes, r, t, r, b + xh / 2.0, radius);
      DrawStroke(picture.strokes, l, t, r, m, radius);
      break;
    case 3:
      DrawStroke(picture.strokes, l, b, (l + r) / 2, t, radius);
      DrawStroke(picture.strokes, (l + r) / 2, t, r, b, radius);
      break;
    case 4:
      DrawStroke(picture.strokes, l, t, r, b, radius);
      DrawStroke(picture.strokes, r, t, l, b, radius);
      break;
    default:
      DrawStroke(picture.strokes, l, t, l, b, radius);
      DrawStroke(picture.strokes, l, t, r, m, radius);
      break;
    }
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (picture.strokes.Get(x, y)) picture.pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(inkDarkness);
  PaintTint(picture, tint, rng);
  return picture;
}

GrayPicture Doubled(const GrayPicture& picture) {
  GrayPicture out;
  out.width = 2 * picture.width;
  out.height = 2 * picture.height;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  out.strokes = DenseBitmap(out.width, out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      out.pixels[static_cast<std::size_t>(y) * out.width + x] = picture.At(x / 2, y / 2);
      out.strokes.Set(x, y, picture.strokes.Get(x / 2, y / 2));
    }
  return out;
}

StrokeCount CountStrokes(const GrayPicture& picture, const DenseBitmap& binary, int top, int bottom) {
  if (bottom < 0) bottom = picture.height;
  StrokeCount count;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const bool stroke = picture.strokes.Get(x, y), black = binary.Get(x, y);
      count.strokes += stroke;
      count.strokesKept += stroke && black;
      count.others += !stroke && black;
    }
  return count;
}

SpeckCount CountSpecks(const GrayPicture& picture, const DenseBitmap& binary, int top, int bottom) {
  if (bottom < 0) bottom = picture.height;
  const int w = picture.width;
  auto tint = [&](int x, int y) {
    return x >= 0 && x < w && y >= top && y < bottom && !picture.strokes.Get(x, y) && picture.At(x, y) > 100;
  };
  auto stroke = [&](int x, int y) {
    return x >= 0 && x < w && y >= 0 && y < picture.height && picture.strokes.Get(x, y);
  };
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  SpeckCount count;
  std::vector<bool> seen(static_cast<std::size_t>(w) * picture.height, false);
  std::vector<std::pair<int, int>> stack;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < w; ++x) {
      if (!tint(x, y) || seen[static_cast<std::size_t>(y) * w + x]) continue;
      bool touches = false;
      int black = 0;
      seen[static_cast<std::size_t>(y) * w + x] = true;
      stack.assign(1, {x, y});
      while (!stack.empty()) {
        const auto [u, v] = stack.back();
        stack.pop_back();
        black += binary.Get(u, v);
        for (const auto& step : kSteps) {
          const int a = u + step[0], b = v + step[1];
          touches = touches || stroke(a, b);
          if (!tint(a, b) || seen[static_cast<std::size_t>(b) * w + a]) continue;
          seen[static_cast<std::size_t>(b) * w + a] = true;
          stack.push_back({a, b});
        }
      }
      ++count.specks;
      count.specksKept += black > 0;
      count.touching += touches;
      count.touchingKept += touches && black > 0;
      if (touches) count.touchingPixelsKept += black;
    }
  return count;
}

} // namespace Support
