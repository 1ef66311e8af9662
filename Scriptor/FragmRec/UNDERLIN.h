// The underline remover: finds underline strokes in a run-length image
// (long, thin horizontal pieces near or below a base row) and clears them,
// keeping the letters they touch. The separator filter of the line
// extraction calls it on the rectangles where a block object overlaps the
// text; the underline hypothesis of the fragment recogniser cleans a whole
// word image and asks whether what it removed was a clean underline.
#pragma once

#include "Shared/RecTools/ConnectedAreas.h"

#include "Image/Libraries/Rle/RLEImage.h"
#include "Image/Libraries/Rle/RLERowOperations.h"

#include "corvel/Containers.h"

class CUnderlineRemover {
public:
  // unit is the height unit u (a word's line height), baseRow the row B
  // near which underlines run. Internal errors "FragmRec\UNDERLIN": no
  // image (line 78), B < 0 (79), B above the image height (80), u < 1 (81).
  CUnderlineRemover(const CRLEImage& image, Corv::i32 unit, Corv::i32 baseRow);
  ~CUnderlineRemover();
  CUnderlineRemover(const CUnderlineRemover&) = delete;
  CUnderlineRemover& operator=(const CUnderlineRemover&) = delete;

  // Rectangles (left, top, right, bottom; right and bottom exclusive) at
  // least 4u wide are searched together for underline strokes; narrower
  // ones are cleared as narrow pieces. True when the image changed. An
  // empty array gives false.
  bool RemoveWideUnderlines(const Corv::CArray<Corv::CRect>& rects);
  // Only the rectangles narrower than 4u, each cleared as a narrow piece.
  bool RemoveNarrowUnderlines(const Corv::CArray<Corv::CRect>& rects);
  // One search over the whole image.
  bool CleanWholeImage();

  // Whether the strokes the searches kept form a clean underline of a word
  // W = wordWidth wide on a line h = lineHeight high. R is the length they
  // cover (per root area, children in left-edge order, each counting the
  // columns right of its predecessor's right edge). Not clean when R <= 3h,
  // or R <= 5h with no stroke reaching the base (bottom >= B - u/5); clean
  // when R >= 9W/10; else clean exactly when R >= 12h.
  bool IsCleanUnderline(Corv::i32 wordWidth, Corv::i32 lineHeight) const;

  // The image as given when nothing was removed, else the cleaned one.
  const CRLEImage& GetImage() const { return image_; }
  Corv::i32 ThinLimit() const { return thinLimit_; }
  Corv::i32 ThickLimit() const { return thickLimit_; }
  bool Touched() const { return touched_; }

private:
  using CArea = CConnectedArea;
  enum class EMode { Whole, Limited };

  bool ClearNarrowPiece(const Corv::CRect& rect);
  bool RemoveCollected();
  void CollectAreas();
  bool RemoveFromImage(CArea& root);
  bool ClearChildren(CArea& tree, bool low);
  bool Bridge(CArea& group);
  bool ClearRectangle(Corv::i32 y0, Corv::i32 y1, Corv::i32 x0, Corv::i32 x1, Corv::i32 limit, EMode mode);
  void MakeWorkImage(int line);
  void TakeWorkImage();

  bool CanMerge(const CArea& a, const CArea& b) const;
  bool IsUnderlineCandidate(const CArea& a) const;
  bool IsLowFragment(const CArea& a) const;
  bool IsSeparatedBand(const CArea& a);
  bool UseWholeColumns(const CArea& a);
  Corv::i32 Black(Corv::i32 y);

  CRLEImage image_;
  CRLEImage work_;
  Corv::i32 unit_;
  Corv::i32 base_;
  Corv::CArray<CArea*> roots_;
  Corv::CArray<CRLERowProfile> rowProfile_;
  Corv::i32 thinLimit_;
  Corv::i32 thickLimit_;
  bool touched_ = false;
};
