// Recognises a binarised gray line whose paper tint came out as small black
// dots around the handwriting, and cleans it: thin and isolated black goes
// in two passes of a raster neighbour filter, and the line is false gray
// when the cleaning made the short runs of some strip clearly longer.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/RasterImage.h"

#include <utility>
#include <vector>

class CFalseGrayFilter {
public:
  CFalseGrayFilter(const CRLEImage& image, Corv::i32 resolution, Corv::i32 xHeight);

  // True when the line is false gray; Cleaned then holds the replacement.
  bool Run();
  const CRLEImage& Cleaned() const { return cleaned_; }
  // Block counts of the last count (-1 before).
  Corv::i32 Full() const { return full_; }
  Corv::i32 Mixed() const { return mixed_; }
  Corv::i32 Empty() const { return empty_; }

  // Neighbour masks: bit 0 upper left, 1 up, 2 upper right, 3 left, 4 lower
  // left, 5 down, 6 lower right, 7 right.
  static const Corv::u8 FIVE_NEIGHBOURS[8];
  static const Corv::u8 FOUR_NEIGHBOURS[8];
  // A black pixel inside the raster survives when its neighbours hold every
  // bit of one of the masks; the first and last rows and columns are copied.
  static CRasterImage FilterRasterByNeighbourMasks(const CRasterImage& source, const Corv::u8 masks[8]);
  // The mean length of the runs shorter than limit, 0 without such runs.
  static double MeanShortRunLength(const CRLEImage& image, Corv::i32 limit);
  // The strips [start, end) the area [left, right) is compared in.
  static std::vector<std::pair<Corv::i32, Corv::i32>> Strips(Corv::i32 left, Corv::i32 right);
  // Whether cleaning left a strip as it was (A binarised, K cleaned).
  bool IsStripUnchanged(const CRLEImage& a, const CRLEImage& k) const;

private:
  void CountBlocks(const CRLEImage& image);

  CRLEImage image_;
  CRLEImage cleaned_;
  Corv::i32 resolution_, xHeight_;
  Corv::i32 full_ = -1, mixed_ = -1, empty_ = -1;
  // The examined area and the block size.
  Corv::i32 top_ = 0, bottom_ = 0, left_ = 0, right_ = 0, blockHeight_ = 0, blockWidth_ = 0;
};
