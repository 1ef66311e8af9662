/*
 * Scales a line description by powers of two and shifts it when margins are cut, so that it keeps
 * matching its image. The member functions apply the free functions, or plain offsets, to each
 * affected field.
 */
#include "Scriptor/Scriptor/LineDescription.h"

Corv::i32 ScaleByPowerOfTwo(Corv::i32 value, int n) {
  if (n >= 0) return static_cast<Corv::i32>(static_cast<Corv::u32>(value) << n);
  // Division gives -2 for -5 with n = -1, where an arithmetic right shift would give -3.
  return value / (Corv::i32{1} << -n); // truncates toward zero
}

Corv::rational ScaleByPowerOfTwo(const Corv::rational& value, int n) {
  if (n >= 0) return Corv::rational::safeMake(static_cast<Corv::i64>(value.num()) << n, value.den());
  return Corv::rational::safeMake(value.num(), static_cast<Corv::i64>(value.den()) << -n);
}

Corv::CRect ScaleByPowerOfTwo(const Corv::CRect& rect, int n) {
  return {ScaleByPowerOfTwo(rect.left, n), ScaleByPowerOfTwo(rect.top, n), ScaleByPowerOfTwo(rect.right, n),
          ScaleByPowerOfTwo(rect.bottom, n)};
}

void CLineDescription::ScaleByPowerOfTwo(int n) {
  ScaleShift += n;
  for (Corv::i32* v : {&OriginX, &OriginY, &BaselineRow, &XHeight, &ZoneTop, &ZoneBottom, &Height, &Width})
    *v = ::ScaleByPowerOfTwo(*v, n);
  // -1 means no grid and must survive the scaling.
  if (GridValue != -1) GridValue = ::ScaleByPowerOfTwo(GridValue, n);
  Resolution = ::ScaleByPowerOfTwo(Resolution, n);
  Scale = ::ScaleByPowerOfTwo(Scale, n);
  for (Corv::CRect& r : CellRects)
    if (r.left < r.right && r.top < r.bottom) r = ::ScaleByPowerOfTwo(r, n);
}

// Page positions stay put: after cutting 10 columns, origin 100 and cell edge 30 become 110 and
// 20, both meaning page column 130.
void CLineDescription::CutMargins(Corv::i32 top, Corv::i32 left) {
  OriginX += left;
  OriginY += top;
  ZoneTop -= top;
  ZoneBottom -= top;
  Width -= left;
  BaselineRow -= top;
  for (Corv::CRect& r : CellRects) {
    r.left -= left;
    r.right -= left;
    r.top -= top;
    r.bottom -= top;
  }
}
