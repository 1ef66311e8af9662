#include "support/AreaReference.h"

#include <algorithm>

namespace Support {

std::vector<AreaStats> AreaReference::Sorted() const {
  std::vector<AreaStats> sorted = areas;
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

AreaReference FloodFillAreas(const DenseBitmap& bitmap) {
  const int w = bitmap.Width();
  const int h = bitmap.Height();
  AreaReference ref;
  ref.labels.assign(static_cast<std::size_t>(w) * h, -1);
  auto at = [&](int x, int y) -> int& { return ref.labels[static_cast<std::size_t>(y) * w + x]; };
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!bitmap.Get(x, y) || at(x, y) >= 0) continue;
      const int label = static_cast<int>(ref.areas.size());
      AreaStats s{x, y, x + 1, y + 1};
      stack.assign(1, {x, y});
      at(x, y) = label;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        s.left = std::min(s.left, px);
        s.top = std::min(s.top, py);
        s.right = std::max(s.right, px + 1);
        s.bottom = std::max(s.bottom, py + 1);
        ++s.pixelCount;
        if (!bitmap.Get(px - 1, py)) ++s.runCount;
        if (bitmap.Get(px, py - 1)) ++s.contactLength;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (bitmap.Get(nx, ny) && at(nx, ny) < 0) {
              at(nx, ny) = label;
              stack.push_back({nx, ny});
            }
          }
      }
      ref.areas.push_back(s);
    }
  return ref;
}

} // namespace Support
