// The reference for connected areas: a flood fill over a dense bitmap that
// labels every black pixel with its 8-connected component and gives each
// component the counters the run-length extractors keep.
#pragma once

#include "support/RleFixtures.h"

#include <tuple>
#include <vector>

namespace Support {

struct AreaStats {
  int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
  int pixelCount = 0;
  // Maximal horizontal black stretches of the component.
  int runCount = 0;
  // Black pixels of the component whose upper neighbour is black: the
  // columns each run shares with the runs of the row above.
  int contactLength = 0;

  auto Key() const { return std::tie(top, left, bottom, right, pixelCount, runCount, contactLength); }
  bool operator==(const AreaStats& o) const { return Key() == o.Key(); }
  bool operator<(const AreaStats& o) const { return Key() < o.Key(); }
};

struct AreaReference {
  // Per pixel, row after row: -1 for white, else the index of the component.
  std::vector<int> labels;
  // Components in the raster order of their first pixel.
  std::vector<AreaStats> areas;

  int Label(int x, int y, int width) const { return labels[static_cast<std::size_t>(y) * width + x]; }
  // The components sorted, for comparisons that do not depend on order.
  std::vector<AreaStats> Sorted() const;
};

AreaReference FloodFillAreas(const DenseBitmap& bitmap);

} // namespace Support
