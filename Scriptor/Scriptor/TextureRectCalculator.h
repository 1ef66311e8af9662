// Trims a texture region's rectangle to the dense core of its pattern from
// two projection profiles, over its columns and its rows, built from the
// region's specks or from its short runs.
#pragma once

#include "Scriptor/Scriptor/ConnectedObjects.h"

#include "corvel/Rect.h"

class CTextureRectCalculator {
public:
  // Speck mode (true) or short-run mode; gap is the texture cell size.
  CTextureRectCalculator(const Corv::CRect& rect, Corv::i32 gap, bool speckMode);
  CTextureRectCalculator(const Corv::CRect& rect, Corv::i32 gap) : CTextureRectCalculator(rect, gap, false) {}

  // Adds a span [start, end) of weight c, with margins of its own length
  // counted once, to the column or row profile.
  void AddColumnSpan(Corv::i32 start, Corv::i32 end, Corv::i32 margin, Corv::i32 c);
  void AddRowSpan(Corv::i32 start, Corv::i32 end, Corv::i32 margin, Corv::i32 c);
  // Short-run mode: the runs of at most 3 pixels inside the rectangle, by
  // rows and by columns.
  void AddShortRuns(const CRLEImage& image);
  // The trimmed rectangle (right and bottom are the last kept bins); an
  // empty trimmed range is an internal error.
  Corv::CRect CalculateRect();

private:
  void TrimmedRange(CHistogram& profile, Corv::i32& start, Corv::i32& end) const;

  CHistogram x_;
  CHistogram y_;
  Corv::CRect rect_;
  bool speckMode_;
  Corv::i32 gap_;
  Corv::i32 longestShortRun_ = 3;
};

// Builds the profiles from the small areas a search hands it.
class CTextureObjectRectCalculator : public CTextureRectCalculator,
                                     public CConnectedObjectsDestructor,
                                     public CSmallObjectDeterminant {
public:
  CTextureObjectRectCalculator(const Corv::CRect& rect, Corv::i32 gap, Corv::i32 typicalPixels, Corv::i32 typicalSize)
      : CTextureRectCalculator(rect, gap, true), CSmallObjectDeterminant{typicalPixels, typicalSize} {}
  void ProcessObjects(CConnAreaList& areas) override;
};
