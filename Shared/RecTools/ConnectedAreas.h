// Connected areas of a run-length image: its 8-connected black components,
// found in one pass over the rows, each with its bounding rectangle and the
// counters that the underline remover, the accent finder and the line garbage
// rules read.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Corvel.h"

// One 8-connected black area, a node under the caller's root. Derived
// classes add counters of their own; the extractor makes its areas through
// CConnectedAreasExtractor::CreateArea.
class CConnectedArea : public Corv::CTree<CConnectedArea> {
public:
  CConnectedArea() = default;
  ~CConnectedArea() override = default;

  // Bounding box, right and bottom exclusive; an area without runs has
  // left = top = 0x7FFFFFFF and right = bottom = -2147483648.
  Corv::CRect rect{0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF - 1, -0x7FFFFFFF - 1};
  // The area this one was merged into; null while the area is live.
  CConnectedArea* mergedInto = nullptr;
  Corv::i32 runCount = 0;
  // Black pixels: the sum of the run lengths.
  Corv::i32 pixelCount = 0;
  // For every run, the columns it shares with the runs of the row above that
  // it touches, summed.
  Corv::i32 contactLength = 0;

  // Adds the run [start, end) of row y with its contact to the row above.
  void AddRun(Corv::i32 start, Corv::i32 end, Corv::i32 y, Corv::i32 contact = 0) {
    if (start < rect.left) rect.left = start;
    if (y < rect.top) rect.top = y;
    if (end > rect.right) rect.right = end;
    if (y + 1 > rect.bottom) rect.bottom = y + 1;
    ++runCount;
    pixelCount += end - start;
    contactLength += contact;
  }
  void AddRun(const CRLERun& run, Corv::i32 y) { AddRun(run.Start, run.End, y); }
  // Rectangle union and every counter summed; other is left as it was.
  void Absorb(const CConnectedArea& other);
  // The live area at the end of the merged-into links (this one when live).
  CConnectedArea* LiveArea() {
    CConnectedArea* area = this;
    while (area->mergedInto) area = area->mergedInto;
    return area;
  }
};

// Splits images into their connected areas. Afterwards the root's children
// are the live areas, one per 8-connected black component, in order of
// creation; the survivor of a merge (the area reached through the leftmost
// touching run of the row above) keeps its place. Areas absorbed by merges
// stay with the extractor, their merged-into links resolved to live areas,
// until it is destroyed; the areas under the root belong to the root's owner.
class CConnectedAreasExtractor {
public:
  // Sizes the run-link lists for images up to width pixels wide (images up
  // to 125 pixels wide need no allocation).
  CConnectedAreasExtractor(Corv::CTree<CConnectedArea>& root, Corv::i32 width);
  virtual ~CConnectedAreasExtractor();
  CConnectedAreasExtractor(const CConnectedAreasExtractor&) = delete;
  CConnectedAreasExtractor& operator=(const CConnectedAreasExtractor&) = delete;

  // Processes every row from top to bottom. A null image is the internal
  // error ("CorvelKit/inc/Object", 624). A wider image than the width given
  // resizes the lists once.
  void Extract(const CRLEImage& image);
  // Live areas under the root.
  Corv::i32 GetCount() const { return count_; }

protected:
  // One run of a row with the area it was added to.
  struct CRunLink {
    Corv::i32 Start;
    Corv::i32 End;
    CConnectedArea* Area;
  };
  // A new empty area; the default makes a plain CConnectedArea.
  virtual CConnectedArea* CreateArea();
  // Called after each row is linked and its merges folded: the row's links,
  // every one naming a live area at this point.
  virtual void RowLinked(Corv::i32 /*y*/, const CRunLink* /*links*/, Corv::i32 /*count*/) {}

private:
  using CLinkList = Corv::CFastArray<CRunLink, 64>;
  void SizeLists(Corv::i32 width);
  void LinkRow(const CRLERun* row);

  Corv::CTree<CConnectedArea>& root_;
  Corv::i32 count_ = 0;
  CLinkList previous_;
  CLinkList current_;
  // The row above and the row being linked: the two lists, swapped per row.
  CRunLink* above_ = nullptr;
  CRunLink* below_ = nullptr;
  Corv::CTree<CConnectedArea> absorbed_;
  Corv::i32 y_ = 0;
};
