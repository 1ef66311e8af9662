// The contour-pixel methods that raise interpreter errors. They live with the
// interpreter so that the geometry library stays free of it.
#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/VectorGeometry.h"

namespace {

constexpr char SOURCE[] = "Shared\\RecTools\\VectorGeometry";

// "неопределенная точка" (Windows-1251).
constexpr char UNDEFINED_CONTOUR_PIXEL_MESSAGE[] =
    "\xED\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED\xED\xE0\xFF \xF2\xEE\xF7\xEA\xE0";

// The point count of a defined pixel's contour.
Corv::i64 PointCount(const CContourPixel& pixel) {
  CheckInterpreterCondition(pixel.IsDefined(), UNDEFINED_CONTOUR_PIXEL_MESSAGE);
  Corv::i64 count = pixel.contour->GetPixelCount();
  if (count <= 0) CORV_INTERNAL_ERROR(SOURCE, 392);
  return count;
}

// The pixel delta points along the contour, reduced into 0..count - 1.
CContourPixel Step(const CContourPixel& pixel, Corv::i64 delta) {
  Corv::i64 count = PointCount(pixel);
  Corv::i64 index = (pixel.index % count + delta % count) % count;
  if (index < 0) index += count;
  return {pixel.contour, static_cast<Corv::i32>(index)};
}

} // namespace

CImagePoint CContourPixel::Point() const {
  Corv::i64 count = PointCount(*this);
  if (index < 0 || index >= count) CORV_INTERNAL_ERROR(SOURCE, 384);
  return contour->GetPixel(index);
}

CContourPixel CContourPixel::ForwardNPixels(Corv::i32 n) const { return Step(*this, n); }

CContourPixel CContourPixel::BackwardNPixels(Corv::i32 n) const { return Step(*this, -static_cast<Corv::i64>(n)); }
