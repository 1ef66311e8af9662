// Finds the rectangles of a binarised line image that are covered by a
// background pattern (a screen of dots, a fine hatch, a dense tint): specks
// and short runs are counted per cell of a grid, cells that hold a pattern
// are merged into regions, and each region is classified and trimmed to the
// pattern's dense core. Sizes are defined at 300 dpi and scaled.
#pragma once

#include "Scriptor/Scriptor/ConnectedObjects.h"
#include "Scriptor/Scriptor/TextureCellMerger.h"

#include <vector>

enum TTextureKind : Corv::i32 {
  TEXTURE_SPARSE_8 = 0, // specks separated under 8-connectivity
  TEXTURE_SPARSE_4 = 1, // specks that touch diagonally
  TEXTURE_DENSE = 2,
  TEXTURE_DENSE_HEAVY = 3,
};

struct CTextureRegion {
  Corv::CRect Rect;
  Corv::i32 Kind;
  // An area is a speck of the region when pixels <= TypicalPixels and size
  // <= TypicalSize.
  Corv::i32 TypicalPixels;
  Corv::i32 TypicalSize;
};

class CTextureExtractor {
public:
  // A resolution below 5 dpi gives no cells: callers skip texture work.
  CTextureExtractor(const CRLEImage& image, Corv::i32 resolution);

  // The texture regions of the image, empty when it holds none.
  void FindTextures(std::vector<CTextureRegion>& regions);
  // The image without the regions' specks; removed (which must be null)
  // receives the pixels taken away.
  CRLEImage RemoveTextures(const std::vector<CTextureRegion>& regions, CRLEImage& removed);
  // The cleaned image with the removed pixels of the text zone put back
  // where they form only a few objects.
  CRLEImage RestoreZoneObjects(const std::vector<CTextureRegion>& regions, const Corv::CRect& zone,
                               const CRLEImage& cleaned, const CRLEImage& removed);

  // Whether the typical horizontal run inside rect is shorter than limit.
  static bool HasShortTypicalRuns(const CRLEImage& image, const Corv::CRect& rect, Corv::i32 limit);
  bool HasSmallTypicalObjects(const CRLEImage& image, const Corv::CRect& rect) const;
  // The runs of image that belong to specks of the regions (removed) and
  // the others (kept).
  void SplitTextureObjects(const CRLEImage& image, const std::vector<CTextureRegion>& regions,
                           const CConnectedChecker& checker, CRLEImage& kept, CRLEImage& removed) const;
  // The regions' content opened with a (k + 1) square and without specks,
  // and the specks.
  void BuildCleanedImage(const CRLEImage& image, const std::vector<CTextureRegion>& regions, Corv::i32 k,
                         CRLEImage& cleaned, CRLEImage& removed) const;

  Corv::i32 Cell() const { return cell_; }
  Corv::i32 Look() const { return look_; }
  // 0..3 for texture cells, 4 for none.
  static Corv::i32 ClassifyCell(const CTextureCell& cell);
  // Takes the specks that line up in one narrow band out of small.
  static void DiscountAlignedObjects(CHistogram& projection, Corv::i32& small);
  // The upper end of the histogram's main peak.
  static Corv::i32 FindTypicalValue(const CHistogram& histogram);

private:
  class CDistributor;

  void MakeGrid();
  void CountShortRuns(const CRLEImage& image, bool dilated);
  void Gains(const Corv::CRect& rect, Corv::i32& gain2, Corv::i32& gain4) const;
  CTextureCellList MergeCells();
  bool EvaluateTextureRegion(const CTextureCell& region, CTextureRegion& out);
  void PruneNestedRegions(std::vector<CTextureRegion>& regions) const;
  void RefineRegionRect(CTextureRegion& region) const;
  CTextureCell* CellAt(Corv::i32 x, Corv::i32 y) const;
  void RemoveDenseTextures(const std::vector<CTextureRegion>& list, Corv::i32 kind, CRLEImage& cleaned,
                           CRLEImage& removed) const;
  void RemoveSparseTextures(const std::vector<CTextureRegion>& list, CRLEImage& cleaned, CRLEImage& removed) const;

  Corv::i32 cell_, dilation_, maxPixels_, maxSize_, look_, shortRun_;
  CRLEImage image_;
  std::vector<Corv::u16> table_;
  Corv::i32 minTextSize_;
  Corv::i32 cellsX_ = 0, cellsY_ = 0;
  CTextureCellList cells_;
  CRLEImage dilated_, dilated2_, dilated4_;
};
