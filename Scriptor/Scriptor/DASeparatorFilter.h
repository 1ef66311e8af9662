// Cleans the image of a line without cell grid of printed matter that
// crosses it: vertical separators found in the line's zone cells are erased
// (cells without one become the excluded ranges of the record's Cells), rows
// of objects above and below the text are cut off, and underline-like
// strokes are removed where such an object overlaps the text's own zone.
#pragma once

#include "Scriptor/Scriptor/TextLineDescriptionExt.h"

#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Containers.h"

class CDASeparatorFilter {
public:
  // The image is replaced in place when a step changes it; the record (a
  // copy of the line's record) receives the cells without separator. The
  // image height must be BottomLine - TopLine (internal error line 31).
  CDASeparatorFilter(CRLEImage& image, CTextLineDescriptionExt& record, Corv::u32 styleFlags);
  CDASeparatorFilter(const CDASeparatorFilter&) = delete;
  CDASeparatorFilter& operator=(const CDASeparatorFilter&) = delete;

  // Nothing for a record with cell rectangles; else both steps in order.
  void Filter();
  void FilterZoneCells();
  void CutNeighbourRows();

private:
  struct CRange {
    Corv::i32 Start, End;
  };

  void BuildProfile(Corv::i32 upper, Corv::i32 lower);
  bool FindSeparator(const CLineCell& cell, Corv::i32 band, CRange& range) const;
  void AddRange(CRange range);
  void EraseRanges();
  // The first or last empty row of [from, to); -1 when there is none. With
  // beforeInk (afterInk) only an empty row whose neighbour below (above)
  // inside the range holds black counts.
  Corv::i32 FirstEmptyRow(Corv::i32 from, Corv::i32 to, bool beforeInk) const;
  Corv::i32 LastEmptyRow(Corv::i32 from, Corv::i32 to, bool afterInk) const;
  void CutRows(Corv::i32 top, Corv::i32 a, Corv::i32 b, Corv::i32 bottom);
  void RemoveUnderlines(bool upperOverlap, bool lowerOverlap);

  CRLEImage& image_;
  CTextLineDescriptionExt& record_;
  Corv::CFastArray<Corv::i16, 2000> profile_;
  Corv::CArray<CRange> ranges_;
  Corv::u32 styleFlags_;
  Corv::i32 meanRow_;
  Corv::i32 baseRow_;
  Corv::i32 width_;
  Corv::i32 height_;
  // Row starts of the image, one more than rows.
  Corv::CArray<const CRLERun*> rows_;
};
