/*
 * Morphology and rectangle operations on run-length images. They unpack an image with RowsOf into
 * one vector of runs per row, change the rows, and pack them with ImageOf into an image of
 * unchanged height and width. Every row must keep its end-of-row word in between, because the row
 * operations receive bare pointers without a length.
 */
#include "Scriptor/Scriptor/RLEMorphology.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>
#include <vector>

using Corv::i32;

namespace {

constexpr const char* kSource = "Scriptor/TextureExtractor";

// Rows of an image, each with its end-of-row word.
using CRow = std::vector<CRLERun>;

std::vector<CRow> RowsOf(const CRLEImage& image) {
  std::vector<CRow> rows(static_cast<std::size_t>(image.GetHeight()));
  const CRLERun* run = image.GetRows();
  for (CRow& row : rows) {
    for (; !IsEndOfRow(*run); ++run) row.push_back(*run);
    row.push_back(RLE_END_OF_ROW);
    // Steps over the end word, so the next row begins at its own first word.
    ++run;
  }
  return rows;
}

// The words are counted first because the body is allocated in one piece; at least one word is
// requested even for an image without rows.
CRLEImage ImageOf(const std::vector<CRow>& rows, i32 width) {
  std::size_t words = 0;
  for (const CRow& row : rows) words += row.size();
  CRLEImage image(CRLEImageData::Allocate(static_cast<i32>(std::max<std::size_t>(words, 1))));
  CRLEImageData* body = image.GetBody();
  body->Height = static_cast<i32>(rows.size());
  body->Width = width;
  CRLERun* out = body->Rows();
  for (const CRow& row : rows) out = std::copy(row.begin(), row.end(), out);
  return image;
}

// The buffer covers the worst case, in which no runs join: rows of 2 and 3 runs give at most 5
// runs and an end word, 6 words in a buffer of 3 + 4. It is then trimmed to what was written.
CRow Unite(const CRow& a, const CRow& b) {
  CRow out(a.size() + b.size());
  out.resize(static_cast<std::size_t>(UniteRLERows(a.data(), b.data(), out.data()) - out.data()));
  return out;
}

CRow Intersect(const CRow& a, const CRow& b) {
  CRow out(a.size() + b.size());
  out.resize(static_cast<std::size_t>(IntersectRLERows(a.data(), b.data(), out.data()) - out.data()));
  return out;
}

// Cropping shortens or drops runs and adds none, so the source size is enough.
CRow Crop(const CRow& row, i32 left, i32 right) {
  CRow out(row.size());
  out.resize(static_cast<std::size_t>(CropRLERows(row.data(), left, right, out.data(), 0, 1) - out.data()));
  return out;
}

const CRow kEmpty{RLE_END_OF_ROW};

} // namespace

// Each pass spreads ink one row down: with k 2, ink in row 3 also fills rows 4 and 5. Rows are
// updated from the bottom up so that rows[i - 1] still holds its old value; the other way round,
// one pass would carry ink to the bottom. Ink pushed past the last row is lost.
CRLEImage DilateRLEVertically(const CRLEImage& image, i32 k) {
  if (k < 0) CORV_INTERNAL_ERROR(kSource, 40);
  if (k == 0 || image.IsNull()) return image;
  std::vector<CRow> rows = RowsOf(image);
  for (i32 pass = 0; pass < k && rows.size() > 1; ++pass)
    for (std::size_t i = rows.size(); i-- > 1;) rows[i] = Unite(rows[i - 1], rows[i]);
  return ImageOf(rows, image.GetWidth());
}

// A pixel stays only if the k rows below it have ink too: ink in rows 3 to 6 with k 2 shrinks to
// rows 3 and 4. Going top down keeps rows[i + 1] unchanged until it has been used.
CRLEImage ErodeRLEVertically(const CRLEImage& image, i32 k) {
  if (k < 0) CORV_INTERNAL_ERROR(kSource, 60);
  if (k == 0 || image.IsNull()) return image;
  std::vector<CRow> rows = RowsOf(image);
  for (i32 pass = 0; pass < k && !rows.empty(); ++pass) {
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) rows[i] = Intersect(rows[i], rows[i + 1]);
    // What lies below the image counts as white, so each pass empties the last row.
    rows.back() = kEmpty;
  }
  return ImageOf(rows, image.GetWidth());
}

// Moves only the right ends of the runs; a negative delta shortens them.
void WidenRLERuns(CRLEImage& image, i32 delta) {
  if (delta == 0 || image.IsNull()) return;
  const i32 width = image.GetWidth();
  std::vector<CRow> rows = RowsOf(image);
  for (CRow& row : rows) {
    CRow out;
    const std::size_t n = row.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
      i32 start = row[i].Start, end = row[i].End + delta;
      // Runs that now touch or overlap are merged: with delta 2, runs 3-5 and 6-9 become 3-11,
      // since 7 reaches 6. Shortened runs cannot meet, so they need no merging.
      if (delta > 0) {
        while (i + 1 < n && end >= row[i + 1].Start) end = row[++i].End + delta;
        // The run is clipped at the right edge. Later runs would start beyond it, so the row is
        // finished.
        if (end >= width) {
          if (start < width) out.push_back({static_cast<Corv::i16>(start), static_cast<Corv::i16>(width)});
          break;
        }
      } else if (end <= start) {
        // A run no longer than the reduction disappears: 4-6 with delta -2 would end where it
        // starts.
        continue;
      }
      out.push_back({static_cast<Corv::i16>(start), static_cast<Corv::i16>(end)});
    }
    out.push_back(RLE_END_OF_ROW);
    row = std::move(out);
  }
  image = ImageOf(rows, width);
}

// Ink grows down and to the right only: with k 2 a single pixel becomes a 3 by 3 block with the
// pixel at its top left. A negative k already fails in the vertical step.
CRLEImage DilateRLE(const CRLEImage& image, i32 k) {
  CRLEImage result = DilateRLEVertically(image, k);
  WidenRLERuns(result, k);
  return result;
}

// Keeps a pixel only if the pixel directly above or below it is set. Neighbours come from the
// unchanged rows, so a removal does not trigger others. An image of one row comes out empty.
CRLEImage KeepVerticallySupported(const CRLEImage& image) {
  if (image.IsNull()) return image;
  const std::vector<CRow> rows = RowsOf(image);
  std::vector<CRow> out(rows.size(), kEmpty);
  const std::size_t h = rows.size();
  for (std::size_t i = 0; i < h && h > 1; ++i) {
    const CRow& above = i > 0 ? rows[i - 1] : kEmpty;
    const CRow& below = i + 1 < h ? rows[i + 1] : kEmpty;
    out[i] = Intersect(rows[i], Unite(above, below));
  }
  return ImageOf(out, image.GetWidth());
}

// The result keeps the full image size and the positions of the ink; everything outside the
// rectangle turns white. The rectangle is clipped to the image first.
CRLEImage CopyRLERect(const CRLEImage& image, const Corv::CRect& rect) {
  if (image.IsNull()) return image;
  const i32 width = image.GetWidth(), height = image.GetHeight();
  const i32 left = std::max(rect.left, 0), right = std::min(rect.right, width);
  const i32 top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height);
  std::vector<CRow> rows = RowsOf(image);
  for (i32 y = 0; y < height; ++y) {
    CRow& row = rows[static_cast<std::size_t>(y)];
    if (y < top || y >= bottom || left >= right) row = kEmpty;
    else if (left > 0 || right < width) row = Crop(row, left, right);
  }
  return ImageOf(rows, width);
}

// Takes inner inside the rectangle and outer elsewhere; both must have the same size. With width
// 100 and columns 20 to 50, a row is joined from outer 0-20, inner 20-50 and outer 50-100.
CRLEImage PasteRLERect(const CRLEImage& inner, const CRLEImage& outer, const Corv::CRect& rect) {
  if (inner.IsNull() || outer.IsNull() || inner.GetWidth() != outer.GetWidth() ||
      inner.GetHeight() != outer.GetHeight())
    CORV_INTERNAL_ERROR(kSource, 180);
  const i32 width = outer.GetWidth(), height = outer.GetHeight();
  const i32 left = std::max(rect.left, 0), right = std::min(rect.right, width);
  const i32 top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height);
  std::vector<CRow> rows = RowsOf(outer);
  // A rectangle that is empty after clipping leaves a plain copy of outer.
  if (left >= right || top >= bottom) return ImageOf(rows, width);
  const std::vector<CRow> innerRows = RowsOf(inner);
  for (i32 y = top; y < bottom; ++y) {
    const std::size_t k = static_cast<std::size_t>(y);
    // Disjoint parts united: runs that meet at left or right join.
    rows[k] = Unite(Unite(Crop(rows[k], 0, left), Crop(innerRows[k], left, right)), Crop(rows[k], right, width));
  }
  return ImageOf(rows, width);
}
