// Turns one gray text-line stripe into a binary run-length image of the same
// size: finds the columns that hold ink, evens out and stretches the gray
// levels, binarises the ink columns through the image library's main
// binariser, removes background textures and cleans lines whose tint came
// out as dots. A stripe without
// ink becomes an empty run-length image.
//
// Gray pixels measure darkness (0 paper, 255 ink). Stripe rows are counted
// from the stripe's first row (stripeTop in the column's frame): the record
// is in the column's frame, its zone cells' areas in page coordinates.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Scriptor/Scriptor/TextLineDescriptionExt.h"
#include "Shared/RecTools/GrayImage.h"

#include "corvel/Containers.h"
#include "corvel/Rect.h"

#include <vector>

class CGrayLineBinarizer {
public:
  // image: the stripe; record: the line's record; stripeTop: the column row
  // of the stripe's first row; columnLeft, columnTop: the column's corner on
  // the page. A resolution below 1 is taken as 1.
  CGrayLineBinarizer(const CGrayImage& image, const CTextLineDescriptionExt& record, Corv::i32 stripeTop,
                     Corv::i32 columnLeft, Corv::i32 columnTop);

  // The binary stripe, W x H. A library image of another size, or rows
  // whose runs overrun, are unsorted or pass the width, raise
  // ERR_BAD_ARGUMENT.
  CRLEImage Binarize();

  // The steps of Binarize, in their order.
  // Smooths, finds the ink intervals, sets the ink box and corrects the
  // levels; false when the stripe holds no ink.
  bool FindInk();
  void SmoothIfPixelDoubled();
  // The ink threshold t; fills the column profiles.
  Corv::i32 ComputeColumnProfiles();
  // Fills the ink intervals; false when there is none.
  bool FindInkIntervals();
  // Background and ink levels of the stripe.
  void ComputeLevels(Corv::i32& background, Corv::i32& ink) const;
  void CorrectLocalContrast();
  void StretchLevels();
  CRLEImage BinarizeWithImageLibrary() const;
  // The binary stripe without its background textures, the dots of the
  // text zone put back.
  CRLEImage RemoveTexture(const CRLEImage& binary) const;
  // The areas the library leaves white, in stripe coordinates, clipped.
  Corv::CArray<Corv::CRect> ExcludedAreas() const;

  const CGrayImage& Image() const { return image_; }
  const Corv::CRect& InkBox() const { return inkBox_; }
  const std::vector<Corv::u8>& LevelProfile() const { return levelProfile_; }
  const std::vector<Corv::u8>& InkProfile() const { return inkProfile_; }
  const std::vector<Corv::i32>& InkStarts() const { return inkStarts_; }
  const std::vector<Corv::i32>& InkEnds() const { return inkEnds_; }
  Corv::i32 Step() const { return step_; }

  // Whether a row is free of pixel doubling.
  static bool IsRowNotPixelDoubled(const Corv::u8* row, Corv::i32 width);
  // The square root by the line tools' bisection (0..255).
  static Corv::i32 Root(Corv::i64 m);

private:
  Corv::u8 Pixel(Corv::i32 x, Corv::i32 y) const { return image_->GetPixels()[static_cast<std::size_t>(y) * width_ + x]; }
  Corv::i32 ColumnLevel(Corv::i32 x) const;
  Corv::i64 Excess(Corv::i32 x, Corv::i32 level, Corv::i32 top, Corv::i32 bottom) const;
  Corv::i32 MeanExcessInk(Corv::i32 x, Corv::i32 level, Corv::i32 top, Corv::i32 bottom) const;
  Corv::i32 ColumnInk(Corv::i32 x, Corv::i32 level) const;
  bool IsNoisyBackground(Corv::i32* histogram, Corv::i32 background, Corv::i32 ink, Corv::i32 n) const;

  CGrayImage image_;
  CTextLineDescriptionExt record_;
  Corv::CRect inkBox_;
  std::vector<Corv::u8> levelProfile_;
  std::vector<Corv::u8> inkProfile_;
  std::vector<Corv::i32> inkStarts_;
  std::vector<Corv::i32> inkEnds_;

  Corv::i32 stripeTop_, columnLeft_, columnTop_;
  Corv::i32 width_, height_, resolution_, step_;
  Corv::i32 xRow_, bRow_;
  Corv::i32 r1_, r2_, r3_, r4_;
  Corv::i32 minLevel_ = 0, maxLevel_ = 0;
};

// A run-length image of width x height without black.
CRLEImage EmptyStripe(Corv::i32 width, Corv::i32 height);

// The process-wide dither noise: 262,144 bytes of 0..127 from the module's
// own generator seeded with 1 (never the runtime's, which the host owns).
const Corv::u8* DitherNoiseTable();
inline constexpr Corv::i32 DITHER_NOISE_SIZE = 262144;
