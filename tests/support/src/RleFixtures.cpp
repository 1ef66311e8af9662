/*
 * Converts between dense bitmaps and run-length images, draws random test pictures and applies
 * simple pixel operations to them. A run is a half-open pair of columns, start included and end
 * excluded, and each image row ends with an end-of-row mark. The operations on runs get them from
 * Stretches and write the outcome to a separate bitmap. The random pictures depend on the order in
 * which values are drawn from the caller's generator.
 */
#include "support/RleFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Support {

namespace {
// Projects the point onto the segment and clamps the position t to its ends. From (0,0) to (10,0),
// the point (13,4) gives t = 1.3, clamped to 1, and the distance 5. A segment of zero length keeps
// t = 0, so it acts as a single point.
double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}
} // namespace

void DrawStroke(DenseBitmap& b, double x0, double y0, double x1, double y1, double radius) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (SegmentDistance(x, y, x0, y0, x1, y1) <= radius) b.Set(x, y);
}


// The width and height arguments count only for a null image, which becomes a bitmap of that size;
// otherwise the image's own size is used.
DenseBitmap DenseBitmap::FromImage(const CRLEImage& image, int width, int height) {
  if (!image) return DenseBitmap(width, height);
  DenseBitmap bitmap(image.GetWidth(), image.GetHeight());
  const CRLERun* p = image.GetRows();
  // The inner loop stops on the end-of-row mark, and the outer ++p steps over it to the next row's
  // first run.
  for (int y = 0; y < bitmap.height_; ++y, ++p)
    for (; !IsEndOfRow(*p); ++p)
      for (int x = p->Start; x < p->End; ++x) bitmap.Set(x, y);
  return bitmap;
}

// The first row sets the width. Later rows must be at least as long, and what they have beyond it
// is ignored.
DenseBitmap DenseBitmap::FromText(const std::vector<std::string>& rows) {
  DenseBitmap bitmap(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < bitmap.height_; ++y)
    for (int x = 0; x < bitmap.width_; ++x) bitmap.Set(x, y, rows[y][x] == '#');
  return bitmap;
}

int DenseBitmap::BlackCount() const {
  return static_cast<int>(std::count(bits_.begin(), bits_.end(), 1));
}

CRLEImage DenseBitmap::ToImage() const {
  std::vector<RunList> rows(static_cast<std::size_t>(height_));
  // The inner loop has no step of its own: x moves by one over white and jumps to the end of a
  // black run. The row ".##." yields the run (1, 3).
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_;) {
      if (!Get(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < width_ && Get(end, y)) ++end;
      rows[y].emplace_back(x, end);
      x = end;
    }
  return MakeImage(width_, rows);
}

std::string DenseBitmap::ToText() const {
  std::string text;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) text += Get(x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

CRLEImage MakeImage(int width, const std::vector<RunList>& rows) {
  int words = 0;
  // Each row takes one word per run and one for its end mark, so two rows with 2 and 0 runs need 4
  // words. The filling loop below writes exactly that many.
  for (const RunList& row : rows) words += static_cast<int>(row.size()) + 1;
  CRLEImageData* body = CRLEImageData::Allocate(words);
  body->Width = width;
  body->Height = static_cast<Corv::i32>(rows.size());
  CRLERun* p = body->Rows();
  for (const RunList& row : rows) {
    // Run ends are stored in 16 bits, so columns have to fit into that range.
    for (auto [s, e] : row) *p++ = CRLERun{static_cast<Corv::i16>(s), static_cast<Corv::i16>(e)};
    *p++ = RLE_END_OF_ROW;
  }
  return CRLEImage(body);
}

CRLEImage MakeImageFromText(const std::vector<std::string>& rows) {
  return DenseBitmap::FromText(rows).ToImage();
}

std::vector<RunList> RunsOf(const CRLEImage& image) {
  std::vector<RunList> rows;
  if (!image) return rows;
  const CRLERun* p = image.GetRows();
  for (int y = 0; y < image.GetHeight(); ++y, ++p) {
    rows.emplace_back();
    for (; !IsEndOfRow(*p); ++p) rows.back().emplace_back(p->Start, p->End);
  }
  return rows;
}

// Finds the black runs of one row. The scan reads column -1 and column Width(), so it depends on
// Get reporting white there; otherwise a run at an edge would be missed or would not end.
RunList Stretches(const DenseBitmap& b, int y) {
  RunList runs;
  for (int x = 0; x < b.Width(); ++x)
    if (b.Get(x, y) && !b.Get(x - 1, y)) {
      int e = x;
      while (b.Get(e, y)) ++e;
      runs.emplace_back(x, e);
    }
  return runs;
}

DenseBitmap Inverted(const DenseBitmap& b) {
  DenseBitmap r(b.Width(), b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) r.Set(x, y, !b.Get(x, y));
  return r;
}

DenseBitmap Mirrored(const DenseBitmap& b) {
  DenseBitmap r(b.Width(), b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) r.Set(b.Width() - 1 - x, y, b.Get(x, y));
  return r;
}

// Only runs strictly longer than maxLength survive: with maxLength 2, the run (3, 5) goes and (3,
// 6) stays.
DenseBitmap WithoutShortRuns(const DenseBitmap& b, int maxLength) {
  DenseBitmap r(b.Width(), b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (auto [s, e] : Stretches(b, y))
      if (e - s > maxLength)
        for (int x = s; x < e; ++x) r.Set(x, y);
  return r;
}

DenseBitmap WithShortGapsFilled(const DenseBitmap& b, int maxGap) {
  DenseBitmap r = b;
  for (int y = 0; y < b.Height(); ++y) {
    const RunList runs = Stretches(b, y);
    // Starting at 1 pairs each run with the one before it, so white at the row's margins is never
    // filled. Runs (1, 3) and (5, 8) have a gap of 2 and join when maxGap is at least 2.
    for (std::size_t k = 1; k < runs.size(); ++k)
      if (runs[k].first - runs[k - 1].second <= maxGap)
        for (int x = runs[k - 1].second; x < runs[k].first; ++x) r.Set(x, y);
  }
  return r;
}

DenseBitmap WidenedRight(const DenseBitmap& b, int by) {
  // The bitmap grows by the same amount, so a run that touches the right edge still fits after
  // widening.
  DenseBitmap r(b.Width() + by, b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (auto [s, e] : Stretches(b, y))
      for (int x = s; x < e + by; ++x) r.Set(x, y);
  return r;
}

DenseBitmap ScaledToWidth(const DenseBitmap& b, int newWidth) {
  const int width = b.Width();
  // Rounds a run edge to the nearest new column. From width 10 to 5, the run (3, 6) becomes (2,
  // 3), while (1, 2) maps to (1, 1) and vanishes.
  auto map = [&](int x) { return (x * newWidth + width / 2) / width; };
  DenseBitmap r(newWidth, b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (auto [s, e] : Stretches(b, y))
      for (int x = map(s); x < map(e); ++x) r.Set(x, y);
  return r;
}

// Joins two rows into one and halves the width. An odd edge is rounded outwards when both rows
// have it and inwards otherwise; even edges are simply halved. If both rows hold the run (3, 5),
// the result is (1, 3); if only one does, it is (2, 2), so nothing is drawn. Pixels already set in
// the output row are not cleared.
void ReducePairReference(const DenseBitmap& src, int ya, int yb, DenseBitmap& out, int yo) {
  DenseBitmap both(src.Width(), 1);
  for (int x = 0; x < src.Width(); ++x) both.Set(x, 0, src.Get(x, ya) || src.Get(x, yb));
  auto startsAt = [&](int y, int x) { return src.Get(x, y) && !src.Get(x - 1, y); };
  auto endsAt = [&](int y, int x) { return src.Get(x - 1, y) && !src.Get(x, y); };
  for (auto [s, e] : Stretches(both, 0)) {
    const int s2 = startsAt(ya, s) && startsAt(yb, s) ? s / 2 : (s + 1) / 2;
    const int e2 = endsAt(ya, e) && endsAt(yb, e) ? (e + 1) / 2 : e / 2;
    for (int x = s2; x < e2; ++x) out.Set(x, yo);
  }
}

DenseBitmap RandomBitmap(std::mt19937& rng, int width, int height, int meanRun) {
  DenseBitmap bitmap(width, height);
  // Lengths from 1 to 2 * meanRun - 1 average meanRun, which has to be at least 1.
  std::uniform_int_distribution<int> length(1, 2 * meanRun - 1);
  std::bernoulli_distribution emptyRow(0.15), startBlack(0.3);
  for (int y = 0; y < height; ++y) {
    if (emptyRow(rng)) continue;
    bool black = startBlack(rng);
    for (int x = 0; x < width;) {
      // The last run is cut at the right edge, so the row is filled exactly.
      const int n = std::min(length(rng), width - x);
      if (black)
        for (int i = 0; i < n; ++i) bitmap.Set(x + i, y);
      x += n;
      black = !black;
    }
  }
  return bitmap;
}

// Draws a row of character-like shapes, from a fifth to four fifths of the height, with random
// widths, gaps and pen thickness.
DenseBitmap LineBitmap(std::mt19937& rng, int width, int height) {
  DenseBitmap bitmap(width, height);
  std::uniform_int_distribution<int> charWidth(height / 3, height * 2 / 3);
  std::uniform_int_distribution<int> gap(2, height / 4 + 2);
  std::uniform_int_distribution<int> pen(2, std::max(2, height / 12));
  std::uniform_int_distribution<int> shape(0, 3);
  const int top = height / 5, bottom = height * 4 / 5;
  for (int x0 = gap(rng); x0 + 4 < width;) {
    // The cut leaves at least the last column white, so no shape touches the right edge.
    const int w = std::min(charWidth(rng), width - x0 - 1);
    const int t = pen(rng);
    const int kind = shape(rng);
    for (int y = top; y < bottom; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const bool leftStroke = x < x0 + t;
        const bool rightStroke = x >= x0 + w - t;
        const bool bar = y < top + t || y >= bottom - t;
        // Compares slopes by cross-multiplying, which avoids a division. With w = 20, 36 rows and
        // t = 2, the row 18 below top is black in columns 9 to 11 of the shape.
        const bool diagonal = std::abs((x - x0) * (bottom - top) - (y - top) * w) < t * (bottom - top);
        bool black = false;
        switch (kind) {
        case 0: black = leftStroke || rightStroke || bar; break; // a ring
        case 1: black = leftStroke || diagonal; break;
        case 2: black = bar || diagonal; break;
        default: black = rightStroke || (y >= (top + bottom) / 2 - t / 2 && y < (top + bottom) / 2 + t); break;
        }
        if (black) bitmap.Set(x, y);
      }
    x0 += w + gap(rng);
  }
  return bitmap;
}

// Draws a body of connected strokes with an accent above it. The accent reaches down to about
// 0.225 of the size at most, while the body starts no higher than 0.38, which keeps the two apart.
DenseBitmap AccentedCharacter(std::mt19937& rng, int size) {
  DenseBitmap b(size, size);
  std::uniform_real_distribution<double> x(size * 0.15, size * 0.85);
  std::uniform_real_distribution<double> bodyY(size * 0.45, size * 0.9);
  std::uniform_real_distribution<double> pen(size * 0.04, size * 0.07);
  const double r = pen(rng);
  double px = x(rng), py = bodyY(rng);
  for (int i = 0; i < 3; ++i) {
    // The coordinates are drawn in separate initializers to fix their order; as arguments of one
    // call their order would be unspecified, and a seed could give different pictures.
    const double nx = x(rng), ny = bodyY(rng);
    DrawStroke(b, px, py, nx, ny, r);
    px = nx;
    py = ny;
  }
  DrawStroke(b, px, py, px, size - 1.0, r); // down to the bottom row
  const double mx = x(rng), my = size * 0.12;
  const double len = size * 0.12;
  switch (rng() % 3) {
  case 0: DrawStroke(b, mx, my, mx, my, r * 1.5); break;             // dot
  case 1: DrawStroke(b, mx - len / 2, my + len / 3, mx + len / 2, my - len / 3, r * 0.8); break; // acute
  default: DrawStroke(b, mx - len, my, mx + len, my, r * 0.8); break;    // bar
  }
  return b;
}

} // namespace Support
