// Stroke pictures for vectoriser tests and a summary of a vector image's
// stroke graph.
#pragma once

#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/VectorImage.h"
#include "support/RleFixtures.h"

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Support {

// A ring: pixels whose distance from the ellipse through its axes rx, ry
// around (cx, cy) is within radius.
void DrawRing(DenseBitmap& bitmap, double cx, double cy, double rx, double ry, double radius);
// A random handwriting-like character of size x size: a few thick strokes.
DenseBitmap HandwrittenCharacter(std::mt19937& rng, int size);
// The same as an image with metrics over {0, 0, size, size}: baseline at
// 58/64 of the size, letter height 3/4 of it (the benchmarks' character).
std::unique_ptr<CImageWithMetrics> HandwrittenCharacterWithMetrics(std::mt19937& rng, int size);
// A width x height line of random handwriting-like characters of the given
// size, one at each left edge, their tops 10 rows down.
CRLEImage HandwrittenLine(std::mt19937& rng, int width, int height, int size, const std::vector<int>& lefts);

// An editable image of polylines, in order; chain ends at one point share
// one vertex, as the tracer leaves them.
Corv::CPtr<CVectorImage> PolylineImage(const std::vector<std::vector<CImagePoint>>& chains);

// The stroke graph of an image: live chains, closed chains, free ends and
// how many vertices have each degree.
struct StrokeGraph {
  int chains = 0;
  int loops = 0;
  int ends = 0;
  std::map<int, int> degrees;
  std::string ToString() const;
};
StrokeGraph SummarizeStrokes(const CVectorImage& image);

// The number of 8-connected components of the black pixels.
int CountComponents(const DenseBitmap& bitmap);

} // namespace Support
