// Where labelled character images come from: list files of
// "image-path<TAB>grapheme-name" lines, and the digit sheet (20 x 20 gray
// cells, 100 a row, four rows a digit from 0 to 9, light ink on black).
// Images are outside input: every fault is a CTrainingError naming the file
// and, in a list, the line.
#pragma once

#include "tools/trainer/PatternTrainer.h"

#include <filesystem>
#include <vector>

namespace PatternTraining {

// An 8-bit gray image, row-major, 0 black.
struct CGrayImage {
  int Width = 0;
  int Height = 0;
  std::vector<Corv::u8> Pixels;
  Corv::u8 At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Any image the image library reads (PNG, PNM, TIFF, ...), as gray.
CGrayImage ReadGrayImage(const std::filesystem::path& path);

// The image scaled up scale times (bilinear) and cut at half intensity, the
// way a scanned cell is binarised; ink is dark unless lightInk.
CRLEImage BinariseImage(const CGrayImage& image, int scale, bool lightInk);

// One list line per sample; an image path is relative to the list's folder.
// Blank lines and lines starting with '#' are skipped.
CTrainingSet ReadListFile(const std::filesystem::path& path);

// The digit sheet's layout.
inline constexpr int SHEET_CELL = 20;
inline constexpr int SHEET_COLUMNS = 100;
inline constexpr int SHEET_BANDS = 4; // rows of cells per digit
inline constexpr int SHEET_DIGITS = 10;
// Cells are scaled up this much to the size of a form field's character.
inline constexpr int SHEET_SCALE = 3;

struct CSheetCell {
  int Digit = 0;
  int Band = 0; // 0 .. SHEET_BANDS - 1
  CGrayImage Gray; // SHEET_CELL x SHEET_CELL, light ink
};

// Every cell in sheet order; a sheet of another size is refused.
std::vector<CSheetCell> ReadDigitSheet(const std::filesystem::path& path);
// The cell as a training sample: scaled up and binarised.
CTrainingSample SheetCellSample(const CSheetCell& cell);

} // namespace PatternTraining
