// The contour representation of a run-length image: a tree of closed
// 4-direction crack paths. Outer contours of black components form the first
// level, their holes the second, components inside holes the third, and so
// on. Built once by the contourizer and then only read; derived values are
// computed on first use and cached.
//
// Coordinates: pixel (x, y) covers the square from corner (x, y) to corner
// (x + 1, y + 1). Steps: 0 = +x, 1 = +y, 2 = -x, 3 = -y; every step has its
// black pixel on the right-hand side (screen coordinates, y down).
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/VectorGeometry.h"

#include "corvel/Corvel.h"

class CContour;
class CContourImage;
class CRasterToContourMap;
struct CRasterToContourMapElement;

// Moves of the four step codes and the offset of each step's black pixel
// from the corner where the step starts.
namespace ContourSteps {
inline constexpr int DX[4] = {1, 0, -1, 0};
inline constexpr int DY[4] = {0, 1, 0, -1};
inline constexpr int BLACK_DX[4] = {0, -1, -1, 0};
inline constexpr int BLACK_DY[4] = {0, 0, -1, -1};
// Whether step b turns right around the same pixel after step a.
constexpr bool IsRightTurn(int a, int b) { return ((b - a) & 3) == 1; }
} // namespace ContourSteps

// A crack rectangle: right and bottom exclusive in pixel terms. Empty when
// left >= right or top >= bottom; the empty rectangle is stored as zeros.
struct CCrackRect {
  Corv::i16 left = 0;
  Corv::i16 top = 0;
  Corv::i16 right = 0;
  Corv::i16 bottom = 0;

  constexpr CCrackRect() = default;
  constexpr CCrackRect(Corv::i32 l, Corv::i32 t, Corv::i32 r, Corv::i32 b)
      : left(static_cast<Corv::i16>(l)), top(static_cast<Corv::i16>(t)),
        right(static_cast<Corv::i16>(r)), bottom(static_cast<Corv::i16>(b)) {}

  constexpr Corv::i32 Width() const { return right - left; }
  constexpr Corv::i32 Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return left >= right || top >= bottom; }
  constexpr bool Contains(Corv::i32 x, Corv::i32 y) const {
    return left <= x && x < right && top <= y && y < bottom;
  }
  // Union ignoring empty operands.
  void Union(const CCrackRect& o);
  // Intersection; zeros when empty.
  static CCrackRect Intersection(const CCrackRect& a, const CCrackRect& b);
  bool Meets(const CCrackRect& o) const { return !Intersection(*this, o).IsEmpty(); }
  void Shift(Corv::i32 dx, Corv::i32 dy);
  // Grown by dx on the left and right and by dy on the top and bottom.
  CCrackRect Inflated(Corv::i32 dx, Corv::i32 dy) const;

  constexpr bool operator==(const CCrackRect&) const = default;
};

// An ordered list of sibling contours (the children of a contour, the outer
// contours of an image, the contours a contourizer piece has collected).
// Lists are spliced in constant time; parents are assigned when a list
// becomes the children of a contour.
class CContourList {
public:
  CContour* First() const { return first_; }
  CContour* Last() const { return last_; }
  Corv::i32 Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  void Append(CContour* contour);
  // Moves every contour of other to the end of this list.
  void AppendList(CContourList& other);
  void Remove(CContour* contour);
  // Deletes every contour of the list (and their subtrees).
  void DeleteAll();
  // Points every contour of the tree at its list and parent (after splices).
  void FixLinks(CContour* parent);

private:
  CContour* first_ = nullptr;
  CContour* last_ = nullptr;
  Corv::i32 count_ = 0;
};

class CContour {
public:
  // A contour of steps codes (each 0..3), allocated with room for its steps
  // through the current memory manager. Computes its box.
  static CContour* Create(CImagePoint start, CContourImage* owner, const Corv::u8* steps,
                          Corv::i32 stepCount);
  // Unlinks the contour from its list and deletes its subtree.
  virtual ~CContour();
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

  CContour(const CContour&) = delete;
  CContour& operator=(const CContour&) = delete;

  // Readers.
  CImagePoint GetStartPoint() const { return start_; }
  CContourImage* GetOwner() const { return owner_; }
  const CCrackRect& GetBox() const { return box_; }
  Corv::i32 GetArea() const { return area_; }
  Corv::i32 GetStepCount() const { return stepCount_; }
  Corv::u8 GetStep(Corv::i32 i) const { return Steps()[i]; }
  const Corv::u8* Steps() const { return reinterpret_cast<const Corv::u8*>(this + 1); }
  Corv::i32 GetPixelCount() const { return pixels_.GetSize(); }
  CImagePoint GetPixel(Corv::i32 i) const { return pixels_[i]; }
  CImagePoint GetLastPixel() const { return pixels_.Last(); }
  const Corv::CArray<CImagePoint>& Pixels() const { return pixels_; }
  const CImageSegment& GetDiameter() const { return diameter_; }

  // Tree.
  CContour* GetParent() const { return parent_; }
  CContour* GetNext() const { return next_; }
  CContour* GetPrev() const { return prev_; }
  const CContourList& Children() const { return children_; }
  CContourList& Children() { return children_; }
  CContour* GetFirstChild() const { return children_.First(); }
  Corv::i32 GetChildCount() const { return children_.Count(); }

  void CalculateBox();
  // Pixel rectangle (inclusive): the black pixels of an outer contour; the
  // white pixels and the ring of black around them for a hole.
  CImageRect GetPixelRect() const;
  Corv::i32 CalculateTotalArea() const;
  Corv::i32 GetPerimeter();
  Corv::i32 GetTotalPerimeter();
  Corv::i32 CalculateLengthBetween(Corv::i32 i, Corv::i32 j) const;
  void CalculateDiameter();
  CFixedNumber CalculateHillArea(Corv::i32 i, Corv::i32 j) const;
  bool IsPointInside(CImagePoint pixel) const;
  bool IsAncestorOf(const CContour* other) const;
  bool HasLargeInside(TDistance t) const;
  Corv::i32 NumberOfLargeInside(TDistance t) const;
  Corv::i32 CountTurnsInRect(const CImageRect& rect) const;
  bool IntersectsRect(const CCrackRect& rect) const;
  bool IsNear(const CContour* other, Corv::i32 dx, Corv::i32 dy) const;

  // Per-contour parts of the image operations (recursive ones visit the
  // children in list order).
  void BuildPixelList();
  void BuildPixelLists();
  void Shift(Corv::i32 dx, Corv::i32 dy);
  void CalculateAreas(Corv::i32& total);
  // Step area of steps first .. last - 1 starting at height startY; 0 for an
  // empty run.
  Corv::i32 CalculateStepArea(Corv::i32 first, Corv::i32 last, Corv::i32 startY) const;
  // Polyline length from pixel i to pixel j in 1/32 pixel.
  Corv::i32 CalculatePolylineLength(Corv::i32 i, Corv::i32 j) const;

private:
  friend class CContourList;
  CContour(CImagePoint start, CContourImage* owner, Corv::i32 stepCount);
  Corv::u8* MutableSteps() { return reinterpret_cast<Corv::u8*>(this + 1); }
  // Step area with a running y kept by the caller.
  Corv::i32 StepAreaRun(Corv::i32 first, Corv::i32 last, Corv::i32& y) const;

  // Tree links.
  CContour* parent_ = nullptr;
  CContour* prev_ = nullptr;
  CContour* next_ = nullptr;
  CContourList* list_ = nullptr; // the list holding this contour
  CContourList children_;

  CImagePoint start_;
  CContourImage* owner_;
  CCrackRect box_;
  Corv::i32 area_ = 0;
  Corv::i32 stepCount_;
  Corv::CArray<CImagePoint> pixels_;
  CImageSegment diameter_ = UNDEFINED_SEGMENT;
  Corv::i32 perimeter_ = -1;
  // The step bytes follow the object in its allocation.
};

class CContourImage : public Corv::IObject {
public:
  // Builds the tree of the image (a null handle is an internal error), moves
  // it by (dx, dy) and builds the pixel lists on request.
  CContourImage(const CRLEImage& image, bool buildPixelLists, Corv::i32 dx = 0, Corv::i32 dy = 0);
  ~CContourImage() override;
  CContourImage(const CContourImage&) = delete;
  CContourImage& operator=(const CContourImage&) = delete;

  const CCrackRect& GetBox() const { return box_; }
  Corv::i32 GetTotalArea() const { return totalArea_; }
  CContour* GetFirstContour() const { return outer_.First(); }
  const CContourList& OuterContours() const { return outer_; }
  CContourList& OuterContours() { return outer_; }

  TDistance LineThickness();
  Corv::i32 GetTotalPerimeter();
  const CRasterToContourMapElement* FindContourPixel(CImagePoint point, int direction);
  void CreateRasterToContourMap();
  const CRasterToContourMap* GetRasterToContourMap() const { return map_; }
  void Shift(Corv::i32 dx, Corv::i32 dy);
  void BuildPixelLists();
  void CalculateAreas();
  void CalculateBox();
  Corv::i32 CountTurnsInRect(const CImageRect& rect) const;

private:
  CContourList outer_;
  CCrackRect box_;
  Corv::i32 totalArea_ = 0;
  Corv::i32 totalPerimeter_ = -1;
  TDistance lineThickness_ = -1024;
  CRasterToContourMap* map_ = nullptr;
};

// Walks a contour tree depth first: each contour before its children.
template <class F> void ForEachContour(const CContourList& list, F&& f) {
  for (CContour* c = list.First(); c; c = c->GetNext()) {
    f(c);
    ForEachContour(c->Children(), f);
  }
}
