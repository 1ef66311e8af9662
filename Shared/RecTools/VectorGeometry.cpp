/*
 * Implements the geometry operations that check their operands or results and raise an internal
 * error on failure. They return new values and leave their operands unchanged.
 */
#include "Shared/RecTools/VectorGeometry.h"

#include "corvel/Exception.h"

#include <cmath>

namespace {
constexpr const char* kUnit = "Shared\\RecTools\\VectorGeometry";
}

CImageLine::CImageLine(CImagePoint first, CImagePoint second) : point(first) {
  // Equal points would leave the line without a direction.
  if (first == second) CORV_INTERNAL_ERROR(kUnit, 14);
  direction = VectorDirection(second.x - first.x, second.y - first.y);
}

CImageSegment CImageSegment::Orient(TDirection d) const {
  if (d < -180 || d > 180) CORV_INTERNAL_ERROR(kUnit, 23);
  TAngle a = VecTools::NormalizeAngle(static_cast<Corv::i64>(Direction()) - d);
  // A difference of exactly 90 degrees also reverses the segment.
  return a < -89 || a > 89 ? Reversed() : *this;
}

CImageVector CImageVector::operator/(CFixedNumber f) const {
  // No caller divides by zero: the language's own division checks its divisor.
  if (f == 0) CORV_INTERNAL_ERROR(kUnit, 0);
  auto divide = [f](Corv::i32 c) {
    // f has 1024 as 1.0, so the first factor undoes its scale and the second keeps ten fraction
    // bits for rounding. Dividing 3 by 2048 gives 1536, then 2; -3 gives -1536, then -1.
    double q = std::trunc(static_cast<double>(c) * 1024.0 / f * 1024.0);
    return static_cast<Corv::i32>((512 + static_cast<Corv::i64>(q)) >> 10);
  };
  return {divide(x), divide(y)};
}

CImageSegment CImageRect::LeftSide() const {
  CImageSegment s{{left, top}, {left, bottom}};
  if (s.source.x != s.dest.x) CORV_INTERNAL_ERROR(kUnit, 342);
  return s;
}

CImageSegment CImageRect::RightSide() const {
  CImageSegment s{{right, top}, {right, bottom}};
  if (s.source.x != s.dest.x) CORV_INTERNAL_ERROR(kUnit, 351);
  return s;
}

CImageSegment CImageRect::TopSide() const {
  CImageSegment s{{left, top}, {right, top}};
  if (s.source.y != s.dest.y) CORV_INTERNAL_ERROR(kUnit, 360);
  return s;
}

CImageSegment CImageRect::BottomSide() const {
  CImageSegment s{{left, bottom}, {right, bottom}};
  if (s.source.y != s.dest.y) CORV_INTERNAL_ERROR(kUnit, 369);
  return s;
}
