// Geometry values of the recogniser: image point, line, segment, vector and
// rectangle, the index of a vector-image point and the pixel of a contour.
// All are plain copyable data in whole pixels of the character image, x to the
// right and y downwards. Methods compute with the marker values of undefined
// operands; the checked forms belong to the callers.
#pragma once

#include "Shared/RecTools/GeometryTypes.h"
#include "Shared/RecTools/VectorTables.h"

class CContour;
struct CImageVector;
struct CImageRect;

namespace VectorGeometryDetail {
// Sum and difference wrapping in 16 bits.
constexpr Corv::i16 Add16(Corv::i16 a, Corv::i32 b) {
  return static_cast<Corv::i16>(static_cast<Corv::u16>(static_cast<Corv::u16>(a) + static_cast<Corv::u16>(b)));
}
constexpr Corv::i16 Sub16(Corv::i16 a, Corv::i32 b) {
  return static_cast<Corv::i16>(static_cast<Corv::u16>(static_cast<Corv::u16>(a) - static_cast<Corv::u16>(b)));
}
// ((v * f) + 512) >> 10 with a 32-bit product that wraps instead of overflowing.
constexpr Corv::i32 MulFixed32(Corv::i32 v, CFixedNumber f) {
  Corv::u32 p = static_cast<Corv::u32>(v) * static_cast<Corv::u32>(f) + 512u;
  return static_cast<Corv::i32>(p) >> 10;
}
} // namespace VectorGeometryDetail

// {i16 x, i16 y}; x = -32768 marks the undefined point. A new point is not
// initialised.
struct CImagePoint {
  Corv::i16 x;
  Corv::i16 y;

  CImagePoint() = default;
  constexpr CImagePoint(Corv::i32 px, Corv::i32 py)
      : x(static_cast<Corv::i16>(px)), y(static_cast<Corv::i16>(py)) {}

  constexpr TCoordX GetX() const { return x; }
  constexpr TCoordY GetY() const { return y; }
  constexpr bool IsDefined() const { return x != -32768; }
  // The one-pixel rectangle of the point.
  constexpr CImageRect Rect() const;

  constexpr CImagePoint operator+(const CImageVector& v) const;
  constexpr CImagePoint operator-(const CImageVector& v) const;
  constexpr CImagePoint& operator+=(const CImageVector& v);
  constexpr CImagePoint& operator-=(const CImageVector& v);

  constexpr bool operator==(const CImagePoint& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const CImagePoint& o) const { return !(*this == o); }
};

inline constexpr CImagePoint UNDEFINED_POINT{-32768, -32768};

// {i32 x, i32 y} in whole pixels; a new vector is {0, 0}.
struct CImageVector {
  Corv::i32 x = 0;
  Corv::i32 y = 0;

  constexpr CImageVector() = default;
  constexpr CImageVector(Corv::i32 vx, Corv::i32 vy) : x(vx), y(vy) {}

  constexpr TCoordX GetX() const { return x; }
  constexpr TCoordY GetY() const { return y; }
  // Length in 1/1024 pixel (whole-pixel length times 1024).
  TDistance Length() const { return VectorLength(x, y) * 1024; }
  TDirection Direction() const { return VectorDirection(x, y); }

  constexpr CImageVector operator+(const CImageVector& o) const {
    return {static_cast<Corv::i32>(static_cast<Corv::u32>(x) + static_cast<Corv::u32>(o.x)),
            static_cast<Corv::i32>(static_cast<Corv::u32>(y) + static_cast<Corv::u32>(o.y))};
  }
  constexpr CImageVector operator-(const CImageVector& o) const {
    return {static_cast<Corv::i32>(static_cast<Corv::u32>(x) - static_cast<Corv::u32>(o.x)),
            static_cast<Corv::i32>(static_cast<Corv::u32>(y) - static_cast<Corv::u32>(o.y))};
  }
  // Each component (c * f + 512) >> 10.
  constexpr CImageVector operator*(CFixedNumber f) const {
    return {VectorGeometryDetail::MulFixed32(x, f), VectorGeometryDetail::MulFixed32(y, f)};
  }
  // Each component c / f rounded to whole pixels, halves up. A zero divisor is
  // an internal error.
  CImageVector operator/(CFixedNumber f) const;

  // Bitwise, as two 32-bit words.
  constexpr bool operator==(const CImageVector& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const CImageVector& o) const { return !(*this == o); }
};

constexpr CImageVector operator*(CFixedNumber f, const CImageVector& v) { return v * f; }

// The vector from b to a, in 32 bits.
constexpr CImageVector operator-(const CImagePoint& a, const CImagePoint& b) {
  return {a.x - b.x, a.y - b.y};
}

constexpr CImagePoint CImagePoint::operator+(const CImageVector& v) const {
  CImagePoint p{};
  p.x = VectorGeometryDetail::Add16(x, v.x);
  p.y = VectorGeometryDetail::Add16(y, v.y);
  return p;
}
constexpr CImagePoint CImagePoint::operator-(const CImageVector& v) const {
  CImagePoint p{};
  p.x = VectorGeometryDetail::Sub16(x, v.x);
  p.y = VectorGeometryDetail::Sub16(y, v.y);
  return p;
}
constexpr CImagePoint& CImagePoint::operator+=(const CImageVector& v) { return *this = *this + v; }
constexpr CImagePoint& CImagePoint::operator-=(const CImageVector& v) { return *this = *this - v; }

// {point, direction}; undefined when its point is undefined.
struct CImageLine {
  CImagePoint point;
  Corv::i32 direction;

  CImageLine() = default;
  constexpr CImageLine(CImagePoint p, TDirection d) : point(p), direction(d) {}
  // The line from first towards second; equal points are an internal error.
  CImageLine(CImagePoint first, CImagePoint second);

  constexpr CImagePoint GetPoint() const { return point; }
  constexpr TDirection GetAngle() const { return direction; }
  constexpr bool IsDefined() const { return point.IsDefined(); }

  // Bitwise, as two 32-bit words.
  constexpr bool operator==(const CImageLine& o) const {
    return point == o.point && direction == o.direction;
  }
  constexpr bool operator!=(const CImageLine& o) const { return !(*this == o); }
};

inline constexpr CImageLine UNDEFINED_LINE{UNDEFINED_POINT, 0};

// {source, destination}; undefined when the source is undefined.
struct CImageSegment {
  CImagePoint source;
  CImagePoint dest;

  CImageSegment() = default;
  constexpr CImageSegment(CImagePoint s, CImagePoint d) : source(s), dest(d) {}

  constexpr CImagePoint GetSource() const { return source; }
  constexpr CImagePoint GetDest() const { return dest; }
  constexpr bool IsDefined() const { return source.IsDefined(); }

  // The line through the segment (internal error for equal ends).
  CImageLine Line() const { return CImageLine(source, dest); }

  // {x0 + ((x1 - x0 + 1) >> 1), y0 + ((y1 - y0 + 1) >> 1)}.
  constexpr CImagePoint Middle() const {
    return {source.x + ((dest.x - source.x + 1) >> 1), source.y + ((dest.y - source.y + 1) >> 1)};
  }
  constexpr CImageRect Rect() const;

  constexpr Corv::i32 Width() const { return Abs(source.x - dest.x); }
  constexpr Corv::i32 Height() const { return Abs(source.y - dest.y); }
  constexpr TCoordX Left() const { return source.x < dest.x ? source.x : dest.x; }
  constexpr TCoordY Bottom() const { return source.y > dest.y ? source.y : dest.y; }

  // Extreme ends; ties give the source for left and top, the destination for
  // right and bottom.
  constexpr CImagePoint LeftPoint() const { return dest.x < source.x ? dest : source; }
  constexpr CImagePoint RightPoint() const { return source.x > dest.x ? source : dest; }
  constexpr CImagePoint TopPoint() const { return dest.y < source.y ? dest : source; }
  constexpr CImagePoint BottomPoint() const { return source.y > dest.y ? source : dest; }

  constexpr CImageSegment Reversed() const { return {dest, source}; }
  // Whole pixels.
  Corv::i32 Length() const { return VectorLength(dest.x - source.x, dest.y - source.y); }
  TDirection Direction() const { return VectorDirection(dest.x - source.x, dest.y - source.y); }
  // The segment turned to point within 89 degrees of the direction, which must
  // lie in [-180, 180] (internal error otherwise).
  CImageSegment Orient(TDirection direction) const;

  constexpr CImageSegment operator+(const CImageVector& v) const { return {source + v, dest + v}; }
  constexpr CImageSegment operator-(const CImageVector& v) const { return {source - v, dest - v}; }
  constexpr CImageSegment& operator+=(const CImageVector& v) { return *this = *this + v; }
  constexpr CImageSegment& operator-=(const CImageVector& v) { return *this = *this - v; }

  // Bitwise, four 16-bit halves.
  constexpr bool operator==(const CImageSegment& o) const {
    return source == o.source && dest == o.dest;
  }
  constexpr bool operator!=(const CImageSegment& o) const { return !(*this == o); }

private:
  static constexpr Corv::i32 Abs(Corv::i32 v) { return v < 0 ? -v : v; }
};

inline constexpr CImageSegment UNDEFINED_SEGMENT{UNDEFINED_POINT, UNDEFINED_POINT};

// {left, top, right, bottom}, all inclusive. The empty rectangle is
// {32767, 32767, -32768, -32768}; a rectangle is undefined when left = 32767.
struct CImageRect {
  Corv::i16 left;
  Corv::i16 top;
  Corv::i16 right;
  Corv::i16 bottom;

  CImageRect() = default;
  constexpr CImageRect(Corv::i32 l, Corv::i32 t, Corv::i32 r, Corv::i32 b)
      : left(static_cast<Corv::i16>(l)), top(static_cast<Corv::i16>(t)),
        right(static_cast<Corv::i16>(r)), bottom(static_cast<Corv::i16>(b)) {}

  constexpr CImageRect& operator=(const CImagePoint& p) { return *this = p.Rect(); }

  constexpr TCoordX GetLeft() const { return left; }
  constexpr TCoordY GetTop() const { return top; }
  constexpr TCoordX GetRight() const { return right; }
  constexpr TCoordY GetBottom() const { return bottom; }
  // No plus one: a one-pixel rectangle has width and height 0.
  constexpr Corv::i32 Width() const { return right - left; }
  constexpr Corv::i32 Height() const { return bottom - top; }

  constexpr bool IsDefined() const { return left != 32767; }
  constexpr bool IsEmpty() const { return left > right || top > bottom; }
  constexpr bool PtInRect(const CImagePoint& p) const {
    return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
  }

  // In place; the empty rectangle is the neutral element.
  constexpr CImageRect& Union(const CImageRect& o) {
    if (o.left < left) left = o.left;
    if (o.top < top) top = o.top;
    if (o.right > right) right = o.right;
    if (o.bottom > bottom) bottom = o.bottom;
    return *this;
  }
  static constexpr CImageRect Union(const CImageRect& a, const CImageRect& b) {
    CImageRect r = a;
    r.Union(b);
    return r;
  }

  constexpr CImageRect operator+(const CImageVector& v) const {
    CImageRect r = *this;
    r.left = VectorGeometryDetail::Add16(left, v.x);
    r.right = VectorGeometryDetail::Add16(right, v.x);
    r.top = VectorGeometryDetail::Add16(top, v.y);
    r.bottom = VectorGeometryDetail::Add16(bottom, v.y);
    return r;
  }
  constexpr CImageRect operator-(const CImageVector& v) const {
    CImageRect r = *this;
    r.left = VectorGeometryDetail::Sub16(left, v.x);
    r.right = VectorGeometryDetail::Sub16(right, v.x);
    r.top = VectorGeometryDetail::Sub16(top, v.y);
    r.bottom = VectorGeometryDetail::Sub16(bottom, v.y);
    return r;
  }
  constexpr CImageRect& operator+=(const CImageVector& v) { return *this = *this + v; }
  constexpr CImageRect& operator-=(const CImageVector& v) { return *this = *this - v; }

  constexpr CImagePoint LeftTop() const { return {left, top}; }
  constexpr CImagePoint RightTop() const { return {right, top}; }
  constexpr CImagePoint LeftBottom() const { return {left, bottom}; }
  constexpr CImagePoint RightBottom() const { return {right, bottom}; }
  // Divisions truncate toward zero.
  constexpr CImagePoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }

  // The point at the fractions fx, fy (1024 = 1.0) of the rectangle.
  constexpr CImagePoint GetMiddlePoint(CFixedNumber fx, CFixedNumber fy) const {
    return {left + VectorGeometryDetail::MulFixed32(right - left, fx),
            top + VectorGeometryDetail::MulFixed32(bottom - top, fy)};
  }
  // The part between the fractions (fx1, fy1) and (fx2, fy2); an empty
  // rectangle comes back unchanged.
  constexpr CImageRect RelativeRect(CFixedNumber fx1, CFixedNumber fy1, CFixedNumber fx2,
                                    CFixedNumber fy2) const {
    if (IsEmpty()) return *this;
    Corv::i32 w = right - left, h = bottom - top;
    return {left + VectorGeometryDetail::MulFixed32(w, fx1), top + VectorGeometryDetail::MulFixed32(h, fy1),
            left + VectorGeometryDetail::MulFixed32(w, fx2), top + VectorGeometryDetail::MulFixed32(h, fy2)};
  }

  CImageSegment LeftSide() const;
  CImageSegment RightSide() const;
  CImageSegment TopSide() const;
  CImageSegment BottomSide() const;

  // Halves that share the middle column or row on an odd count.
  constexpr CImageRect LeftHalf() const { return {left, top, left + (right - left) / 2, bottom}; }
  constexpr CImageRect TopHalf() const { return {left, top, right, top + (bottom - top) / 2}; }
  constexpr CImageRect RightHalf() const { return {left + (right - left + 1) / 2, top, right, bottom}; }
  constexpr CImageRect BottomHalf() const { return {left, top + (bottom - top + 1) / 2, right, bottom}; }

  // Bitwise, four 16-bit halves.
  constexpr bool operator==(const CImageRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  constexpr bool operator!=(const CImageRect& o) const { return !(*this == o); }
};

inline constexpr CImageRect EMPTY_RECT{32767, 32767, -32768, -32768};

constexpr CImageRect CImagePoint::Rect() const { return {x, y, x, y}; }
constexpr CImageRect CImageSegment::Rect() const {
  return {source.x < dest.x ? source.x : dest.x, source.y < dest.y ? source.y : dest.y,
          source.x > dest.x ? source.x : dest.x, source.y > dest.y ? source.y : dest.y};
}

// Length of the diagonal, 1/1024 pixel; no emptiness check.
inline TDistance DiagonalLength(const CImageRect& r) {
  return VectorLength(r.right - r.left, r.bottom - r.top) * 1024;
}

// The angle brought into [0, 360) by whole turns, in constant time.
inline TAngle NormalizeAngle360(Corv::i64 angle) {
  Corv::i64 r = angle % 360;
  return static_cast<TAngle>(r < 0 ? r + 360 : r);
}

// Index of a point of the vector image; NOT_FOUND for none.
using TVectorImagePointIndex = Corv::i32;
inline constexpr TVectorImagePointIndex NOT_FOUND = -1;

// A pixel of a contour: the contour (not owned) and the index of the pixel in
// its pixel list; undefined without a contour.
struct CContourPixel {
  CContour* contour = nullptr;
  Corv::i32 index;

  CContourPixel() = default;
  constexpr CContourPixel(CContour* c, Corv::i32 i) : contour(c), index(i) {}

  constexpr bool IsDefined() const { return contour != nullptr; }

  // The contour's point at the index. These three raise the interpreter error
  // "неопределенная точка" for an undefined pixel; they are defined with the
  // interpreter (library interpreter), which raises its errors.
  CImagePoint Point() const;
  // The pixel n points further on / back along the same closed contour; the
  // index wraps around the contour's point count (any n gives a valid index).
  CContourPixel ForwardNPixels(Corv::i32 n) const;
  CContourPixel BackwardNPixels(Corv::i32 n) const;
};
