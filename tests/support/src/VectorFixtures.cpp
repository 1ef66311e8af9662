/*
 * Makes images for vectorisation tests and measures their structure. Random characters are chains
 * of strokes drawn on a dense bitmap, alone, set in a line or wrapped with metrics; PolylineImage
 * builds a vector image directly from point lists. SummarizeStrokes reduces a vector image to
 * counts of chains, loops, ends and vertex degrees, and CountComponents counts connected parts of
 * a bitmap, so that tests can compare shapes without comparing coordinates.
 */
#include "support/VectorFixtures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace Support {

// Sets the pixels within radius of the ellipse outline, measuring the distance to 720 sample
// points on it, half a degree apart. The radius is thus half the thickness of the line.
void DrawRing(DenseBitmap& b, double cx, double cy, double rx, double ry, double radius) {
  const int steps = 720;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      double best = 1e9;
      for (int k = 0; k < steps; ++k) {
        const double a = 2 * M_PI * k / steps;
        best = std::min(best, std::hypot(x - (cx + rx * std::cos(a)), y - (cy + ry * std::sin(a))));
      }
      if (best <= radius) b.Set(x, y);
    }
}

DenseBitmap HandwrittenCharacter(std::mt19937& rng, int size) {
  DenseBitmap b(size, size);
  std::uniform_real_distribution<double> coord(size * 0.1, size * 0.9);
  std::uniform_real_distribution<double> pen(size * 0.03, size * 0.07);
  std::uniform_int_distribution<int> strokes(2, 4);
  const int n = strokes(rng);
  double x = coord(rng), y = coord(rng);
  for (int i = 0; i < n; ++i) {
    const double nx = coord(rng), ny = coord(rng);
    DrawStroke(b, x, y, nx, ny, pen(rng));
    // The next stroke starts where this one ended, so the strokes form one continuous path.
    x = nx;
    y = ny;
  }
  return b;
}

CRLEImage HandwrittenLine(std::mt19937& rng, int width, int height, int size, const std::vector<int>& lefts) {
  DenseBitmap line(width, height);
  for (int left : lefts) {
    const DenseBitmap c = HandwrittenCharacter(rng, size);
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x)
        if (c.Get(x, y)) line.Set(left + x, 10 + y);
  }
  return line.ToImage();
}

// Chain ends with equal coordinates share one vertex. The chains (0,0)-(5,0) and (5,0)-(5,5) have
// four ends but get three vertices.
Corv::CPtr<CVectorImage> PolylineImage(const std::vector<std::vector<CImagePoint>>& chains) {
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  for (const std::vector<CImagePoint>& p : chains) {
    CChain* c = image->AddChain(static_cast<int>(p.size()));
    for (const CImagePoint& q : p) c->AppendPoint(q.x, q.y);
    c->CalculateBoundingBox();
  }
  std::map<std::pair<int, int>, CChainVertex*> vertexAt;
  for (int i = 0; i < image->GetChainCount(); ++i) {
    CChain* c = image->GetChain(i);
    for (int end : {0, 1}) {
      const CImagePoint p = *c->GetEndPoint(end);
      // A new map entry starts as null, and assigning through the reference stores the vertex for
      // later ends at this point. A closed chain finds its own vertex again at its second end.
      CChainVertex*& v = vertexAt[{p.x, p.y}];
      if (!v) {
        v = image->AddVertex();
        v->Point = p;
      }
      c->AttachEnd(v, end);
    }
  }
  return image;
}

std::string StrokeGraph::ToString() const {
  std::ostringstream s;
  s << "chains " << chains << ", loops " << loops << ", ends " << ends << ", degrees {";
  for (auto [d, n] : degrees) s << " " << d << ":" << n;
  s << " }";
  return s.str();
}

// Deleted chains are left out, and so are vertices of degree 0, which no longer join anything.
StrokeGraph SummarizeStrokes(const CVectorImage& image) {
  StrokeGraph g;
  for (int i = 0; i < image.GetChainCount(); ++i) {
    const CChain* c = image.GetChain(i);
    if (c->Deleted) continue;
    ++g.chains;
    if (c->StartVertex && c->StartVertex == c->EndVertex) ++g.loops;
  }
  for (int i = 0; i < image.GetVertexCount(); ++i) {
    const int d = image.GetVertex(i)->Degree();
    if (d == 0) continue;
    ++g.degrees[d];
    if (d == 1) ++g.ends;
  }
  return g;
}

// Flood fill with 8 neighbours, so pixels touching at a corner belong together. An explicit stack
// is used in place of recursion, which could go very deep on large shapes.
int CountComponents(const DenseBitmap& b) {
  std::vector<int> label(static_cast<std::size_t>(b.Width()) * b.Height(), 0);
  int count = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      if (!b.Get(x, y) || label[static_cast<std::size_t>(y) * b.Width() + x]) continue;
      ++count;
      stack.push_back({x, y});
      label[static_cast<std::size_t>(y) * b.Width() + x] = count;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int qx = px + dx, qy = py + dy;
            // Neighbours may lie at -1 or past the far edge, so Get has to come before the label
            // is indexed and must answer false there.
            if (!b.Get(qx, qy)) continue;
            int& l = label[static_cast<std::size_t>(qy) * b.Width() + qx];
            if (l) continue;
            // Labelling on push, not on pop, puts a pixel on the stack just once.
            l = count;
            stack.push_back({qx, qy});
          }
      }
    }
  return count;
}

std::unique_ptr<CImageWithMetrics> HandwrittenCharacterWithMetrics(std::mt19937& rng, int size) {
  CRLEImage image = HandwrittenCharacter(rng, size).ToImage();
  // The metrics scale with the size in integer arithmetic: size 32 gives 29 and 24.
  return std::make_unique<CImageWithMetrics>(image, Corv::CRect{0, 0, size, size}, size * 58 / 64, size * 3 / 4,
                                             0x7FFFFFFF, -1);
}

} // namespace Support
