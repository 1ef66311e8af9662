// The image of one character or fragment as the classifiers receive it: a
// run-length image with its place in the line, the line's baseline row and
// letter height, and the rows where the letter body begins and ends.
//
// Making one cleans the image: strays above or below a band of empty rows
// (dots of the neighbouring lines) are cut off and white margins removed.
// The calculation keeps its per-row black counts in one module-wide state
// (one request at a time), which limits an image to 1,200 rows; the last
// calculation's counts stay readable for line division.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Corvel.h"
#include "corvel/Rect.h"

// The module-wide state of the metrics calculation, overwritten by every
// calculation: the row counts and total of the image calculated last, and the
// switches of the cut in progress.
class CImageMetricsCalculation {
public:
  static constexpr Corv::i32 MAX_ROWS = 1200;

  // Black pixels of row y of the image calculated last (y below its height).
  Corv::i32 RowCount(Corv::i32 y) const { return rowCounts_[y]; }
  const Corv::i32* RowCounts() const { return rowCounts_; }
  // Sum of the row counts.
  Corv::i32 Total() const { return total_; }

private:
  friend class CImageWithMetrics;
  Corv::i32 rowCounts_[MAX_ROWS] = {};
  Corv::i32 total_ = 0;
  Corv::i32 massFactor_ = 5;  // K
  Corv::i32 ratioLimit_ = 5;  // R
  Corv::i32 givenRow_ = -1;   // G, -1 = none
  bool switchA_ = false;      // A: no baseline rule at the bottom
  bool switchB_ = false;      // B: no baseline rule at the top
};

class CImageWithMetrics {
public:
  static constexpr Corv::i32 NO_METRIC = 32767;
  static constexpr Corv::i32 MAX_ROWS = CImageMetricsCalculation::MAX_ROWS;

  // No image, rectangle {0, 0, 0, 0}.
  CImageWithMetrics() = default;
  // Stores the fields and cleans the image: CalculateMetrics with the cut
  // limits made image rows (topCutLimit - rectangle.top, bottomCutLimit -
  // rectangle.top). No limit: 0x7FFFFFFF and -1. A null image, or one of more
  // than 1,200 rows, is an internal error.
  CImageWithMetrics(const CRLEImage& image, const Corv::CRect& rect, Corv::i32 baseLine,
                    Corv::i32 letterHeight, Corv::i32 topCutLimit, Corv::i32 bottomCutLimit);
  // Share the other's image body and copy every field.
  CImageWithMetrics(const CImageWithMetrics&) = default;
  CImageWithMetrics& operator=(const CImageWithMetrics&) = default;
  virtual ~CImageWithMetrics() = default;

  // The image; null when no black is left.
  const CRLEImage& GetImage() const { return image_; }
  Corv::i32 GetBaseLine() const { return baseLine_; }
  Corv::i32 GetLetterHeight() const { return letterHeight_; }
  const Corv::CRect& GetRect() const { return rect_; }
  // Rows from the baseline up to the top / down to the bottom of the letter
  // body; NO_METRIC when not found.
  Corv::i32 GetUpperMetric() const { return upperMetric_; }
  Corv::i32 GetLowerMetric() const { return lowerMetric_; }
  // Black pixels of the rows cut away so far.
  Corv::i32 GetRemovedBlack() const { return removedBlack_; }

  // Plain readers. Width and height of a null image are internal errors.
  Corv::i32 ImageWidth() const { return image_.GetWidth(); }
  Corv::i32 ImageHeight() const { return image_.GetHeight(); }
  Corv::i32 GetHeightBelowBaseline() const { return image_.GetHeight() - baseLine_; }
  Corv::i32 SmallLetterHeight() const { return letterHeight_; }
  // The baseline row in line coordinates.
  Corv::i32 AbsoluteBaseLine() const { return rect_.top + baseLine_; }
  // An erasure: at least a letter height high, at least three times as wide
  // as high, and more than half black. False for an image without a body.
  bool LooksLikeErasure() const;

  // Three 2-bit flag fields. Field 0 is 1 when the last row-margin profile
  // met an empty row; fields 1 and 2 are only carried for their users.
  int GetFlagField(int field) const { return (flags_ >> (2 * field)) & 3; }
  void SetFlagField(int field, int value) {
    flags_ = static_cast<Corv::u8>((flags_ & ~(3 << (2 * field))) | ((value & 3) << (2 * field)));
  }

  // Cleans the image and computes the metrics; limits in image rows.
  void CalculateMetrics(Corv::i32 topCutLimit, Corv::i32 bottomCutLimit);
  // A second, stronger cleaning against the given row (-1 = none) with the
  // switches A and B; false when nothing was cut (or the last profile saw no
  // empty row).
  bool RecalculateMetrics(Corv::i32 givenRow, bool switchA, bool switchB);
  // profile[y] = white before the first run + white after the last one; an
  // empty row gives the width and sets flag field 0. The profile has one
  // entry per row.
  void CalculateRowMarginProfile(Corv::i32* profile);
  void FindUpperStep(const Corv::i32* profile);
  void FindLowerStep(const Corv::i32* profile);
  // The profile of all rows, then the upper and lower steps (NO_METRIC stays
  // where no step is found). The image must exist.
  void CalculateBodyLines();

  // The state of the calculation that ran last.
  static const CImageMetricsCalculation& LastCalculation();

private:
  bool CalculateRowCounts();
  bool Cut(Corv::i32 topCutLimit, Corv::i32 bottomCutLimit);
  bool FindCutRows(Corv::i32 topCutLimit, Corv::i32 bottomCutLimit, Corv::i32& cutTop,
                   Corv::i32& cutBottom) const;
  bool CanCutAbove(Corv::i32 e, Corv::i32 s, Corv::i32 massAbove, Corv::i32 massBelow) const;
  bool CropRows(Corv::i32 top, Corv::i32 bottom, bool check);
  bool CheckCrop(Corv::i32 left, Corv::i32 right) const;
  Corv::i32 StepWidth() const;

  CRLEImage image_;
  Corv::i32 baseLine_ = 0;
  Corv::i32 letterHeight_ = 0;
  Corv::CRect rect_;
  Corv::i32 upperMetric_ = NO_METRIC;
  Corv::i32 lowerMetric_ = NO_METRIC;
  Corv::i32 removedBlack_ = 0;
  Corv::u8 flags_ = 0;
};
