// The gaps of a text line: white corridors from the top row to the bottom
// row, which may wander from row to row within a lean tolerance, turned into
// an ordered list of gap records from the left edge to the right edge. When
// the corridor search overflows, the white columns of the whole image serve.
// Also the shared measures of gap lists and the pen width of a line.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Containers.h"
#include "corvel/Rational.h"

// One gap (or division point) of a line. Its extent is right - left, negative
// for a leaning corridor or where neighbouring parts overlap.
struct CGapRecord {
  Corv::i16 Left;   // first white column of the straight opening
  Corv::i16 Right;  // column after the opening
  Corv::i16 Width;  // corridor: narrowest passage between two rows; projection: right - left
  Corv::u32 Flags;  // division-point flags; bits 0 and 2 on the line ends
  Corv::i32 Kind;   // 0 space, 1 gap between letters, 2 narrow
  Corv::i16 RowStart, RowEnd; // working fields of the search

  Corv::i32 Extent() const { return Right - Left; }
};

class CGapFinder {
public:
  // minWidth = max(xHeight / 3, 3); maxCorridors = min(max(3 * width / xHeight, 20), 1000).
  // xHeight must be at least 1 (internal error).
  CGapFinder(const CRLEImage& image, Corv::i32 baselineRow, Corv::i32 xHeight);

  // Points the finder at another image of the same line and forgets the
  // gaps; the work arrays are kept for the next search.
  void Reset(const CRLEImage& image);

  void SetMinWidth(Corv::i32 minWidth) { minWidth_ = minWidth; }
  void SetMaxCorridors(Corv::i32 maxCorridors) { maxCorridors_ = maxCorridors; }
  void SetMergeDistance(Corv::i32 distance) { mergeDistance_ = distance; }

  // The corridor search; false when it overflowed its capacity.
  bool FindWhiteCorridors();
  // The corridors (after a successful search) as the gap list.
  void BuildGapsFromCorridors();
  // One gap before every ink column range of the united rows, and one after.
  void BuildGapsFromProjection();
  // The corridors when the search succeeds, else the projection.
  void FindGaps();

  // Drops the leaning gaps that overlap their neighbours (tolerance mergeDistance).
  void RemoveOverlapGaps();
  // The first gap starts at 0, the last ends at the image width; an empty
  // list is an internal error.
  void ExtendGapsToImageEdges();

  // (right of the last - left of the first) minus the positive extents of
  // all gaps; a negative result is an internal error.
  static Corv::i32 CalculateBlackWidth(const CGapRecord* gaps, Corv::i32 count);
  Corv::i32 CalculateBlackWidth() const { return CalculateBlackWidth(GetGaps(), gapCount_); }

  const CGapRecord* GetGaps() const { return gaps_.GetData(); }
  CGapRecord* GetGaps() { return gaps_.GetData(); }
  Corv::i32 GetGapCount() const { return gapCount_; }
  const CGapRecord& operator[](Corv::i32 i) const { return gaps_[i]; }
  CGapRecord& operator[](Corv::i32 i) { return gaps_[i]; }
  const CRLEImage& GetImage() const { return image_; }

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }
  Corv::i32 GetMinWidth() const { return minWidth_; }
  Corv::i32 GetMaxCorridors() const { return maxCorridors_; }
  Corv::i32 GetMergeDistance() const { return mergeDistance_; }
  Corv::i32 GetBaselineRow() const { return baselineRow_; }
  Corv::i32 GetXHeight() const { return xHeight_; }

private:
  CRLEImage image_;
  Corv::CArray<CGapRecord> gaps_; // the gap list, or the corridor list after the search
  Corv::CArray<CGapRecord> work_; // the other list of the search
  Corv::i32 gapCount_ = 0;
  Corv::i32 minWidth_;
  Corv::i32 maxCorridors_;
  Corv::i32 mergeDistance_ = 0;
  Corv::i32 baselineRow_;
  Corv::i32 xHeight_;
  bool corridorsFound_ = false;
};

// The pen width of a line of x-height h from the lengths of its horizontal
// black runs; max(2, h / 10) when fewer than h runs are shorter than 2h/3.
Corv::rational EstimatePenWidth(const CRLEImage& image, Corv::i32 xHeight);

// Ascending in-place sort of 32-bit integers (the framework's quick sort).
void QuickSortInts(Corv::i32* values, Corv::i32 count);
