/*
 * Walks the contours of an image step by step and records, for each step, the pixel it runs along
 * and a row or column key that tells the pixel's opposite sides apart. Steps 0 and 2 fill one
 * list, steps 1 and 3 the other. Both lists are then sorted and given a column index, and the sort
 * must come first because the index needs ascending columns. A query takes the slice of one column
 * from the index and searches it linearly for the pixel.
 */
#include "Shared/RecTools/RasterToContourMap.h"

using Corv::i16;
using Corv::i32;
using Element = CRasterToContourMapElement;

namespace {

constexpr const char* kUnit = "Shared/RecTools/RasterToContourMap";

// Fills index so that entry c is the position of the first element of column
// c (skipped columns take the next position); columns below 0 give no entry.
template <class Array, class Column>
void BuildColumnIndex(const Array& elements, Corv::CArray<i32>& index, Column column, int decreasingLine) {
  // Starting at -1 lets a column of -1 through but makes a lower one an internal error. Columns 0,
  // 0, 2 give the entries 0, 2, 2: the empty column 1 gets the position where column 2 starts, so
  // its slice is empty.
  i32 previous = -1;
  for (i32 pos = 0; pos < elements.GetSize(); ++pos) {
    i32 c = column(elements[pos]);
    if (c < previous) CORV_INTERNAL_ERROR(kUnit, decreasingLine);
    previous = c;
    while (index.GetSize() <= c) index.Add(pos);
  }
}

const Element* Search(const Element* begin, const Element* end, CImagePoint p, bool checkKey, i32 key) {
  for (const Element* e = begin; e < end; ++e)
    if (e->Pixel() == p && (!checkKey || e->key == key)) return e;
  return nullptr;
}

} // namespace

CRasterToContourMap::CRasterToContourMap(const CContourImage& image) {
  ForEachContour(image.OuterContours(), [this](CContour* contour) {
    const i32 count = contour->GetPixelCount();
    i32 pixel = -1;
    int previous = 0;
    for (i32 s = 0; s < contour->GetStepCount(); ++s) {
      int code = contour->GetStep(s);
      if (code > 3) CORV_INTERNAL_ERROR(kUnit, 186);
      // A right turn stays on the same pixel, so one pixel can own several elements. Any other
      // step moves to the next pixel, and past the end of the list it wraps to pixel 0.
      if (s == 0 || !ContourSteps::IsRightTurn(previous, code)) pixel = pixel + 1 >= count ? 0 : pixel + 1;
      previous = code;
      CImagePoint p = contour->GetPixel(pixel);
      Element e{contour, static_cast<i16>(pixel), 0};
      switch (code) {
      // The key is the row above the crack: y - 1 for the pixel's upper edge, y for its lower one.
      case 0: e.key = static_cast<i16>(p.y - 1); horizontal_.Add(e); break;
      case 2: e.key = p.y; horizontal_.Add(e); break;
      case 1: e.key = static_cast<i16>(p.x - 1); vertical_.Add(e); break;
      case 3: e.key = p.x; vertical_.Add(e); break;
      }
    }
  });
  const CCrackRect& box = image.GetBox();
  origin_ = box.left;
  const i32 w = box.right - box.left;

  Corv::QuickSort(horizontal_.Data(), horizontal_.GetSize(), [](const Element& a, const Element& b) {
    CImagePoint pa = a.Pixel(), pb = b.Pixel();
    return pa.x != pb.x ? pa.x < pb.x : a.key < b.key;
  });
  Corv::QuickSort(vertical_.Data(), vertical_.GetSize(), [](const Element& a, const Element& b) {
    return a.key != b.key ? a.key < b.key : a.Pixel().y < b.Pixel().y;
  });

  const i32 origin = origin_;
  BuildColumnIndex(horizontal_, horizontalIndex_, [origin](const Element& e) { return e.Pixel().x - origin; }, 215);
  if (horizontalIndex_.GetSize() != w) CORV_INTERNAL_ERROR(kUnit, 221);
  // The closing entry ends the slice of the last column, so a query can read entry c + 1 without a
  // special case.
  horizontalIndex_.Add(horizontal_.GetSize());

  BuildColumnIndex(vertical_, verticalIndex_, [origin](const Element& e) { return e.key - origin; }, 228);
  if (verticalIndex_.GetSize() != w - 1 && verticalIndex_.GetSize() != w) CORV_INTERNAL_ERROR(kUnit, 234);
  verticalIndex_.Add(vertical_.GetSize());
}

const Element* CRasterToContourMap::FindContourPixel(CImagePoint p, int d) const {
  if (d < 0 || d >= 4) CORV_INTERNAL_ERROR(kUnit, 137);
  const i32 c = p.x - origin_;
  if (d == 1 || d == 3) {
    if (c < 0 || c + 1 >= horizontalIndex_.GetSize()) return nullptr;
    const Element* base = horizontal_.Data();
    // A slice here holds both edges of each pixel in the column, so the key has to match too.
    return Search(base + horizontalIndex_[c], base + horizontalIndex_[c + 1], p, true,
                  d == 1 ? p.y : p.y - 1);
  }
  const Element* base = vertical_.Data();
  const i32 size = verticalIndex_.GetSize();
  if (d == 0) {
    // Elements of column -1 have no index entry of their own; they lie before entry 0.
    if (p.x <= origin_) return Search(base, base + (size > 0 ? verticalIndex_[0] : 0), p, false, 0);
    if (c >= size) return nullptr;
    return Search(base + verticalIndex_[c - 1], base + verticalIndex_[c], p, false, 0);
  }
  if (c < 0 || c + 1 >= size) return nullptr;
  return Search(base + verticalIndex_[c], base + verticalIndex_[c + 1], p, false, 0);
}
