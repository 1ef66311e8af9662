/*
 * Reads images through Leptonica into plain gray pixels, cuts them into run-length images and
 * pairs these with grapheme codes. Both sources share that path: a list line is binarised at its
 * own size with dark ink, a sheet cell is enlarged with light ink. Sizes are checked before pixels
 * are copied or indexed, since CGrayImage::At has no bounds check.
 */
#include "tools/trainer/TrainingSources.h"

#include "Image/Libraries/Rle/RLEImage.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <fstream>

namespace PatternTraining {

namespace {

// Owns one PIX and frees it when the scope ends, also by an exception, so ReadGrayImage can throw
// at any of its checks without a leak.
struct CPixHolder {
  PIX* pix = nullptr;
  ~CPixHolder() {
    if (pix) pixDestroy(&pix);
  }
};

} // namespace

CGrayImage ReadGrayImage(const std::filesystem::path& path) {
  // The error_code overload keeps a failed file query from throwing a filesystem_error; it returns
  // false and ends as a CTrainingError like the other faults.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw CTrainingError("no image file '" + path.string() + "'");
  // This silences Leptonica's own messages for the whole process, leaving the exception as the
  // only report.
  setMsgSeverity(L_SEVERITY_NONE);
  CPixHolder source;
  source.pix = pixRead(path.string().c_str());
  if (source.pix == nullptr) throw CTrainingError("cannot read image '" + path.string() + "'");
  CPixHolder gray;
  // The 0 asks for a result without a colour map, so the bytes are gray values and not palette
  // indexes.
  gray.pix = pixGetDepth(source.pix) == 32 ? pixConvertRGBToLuminance(source.pix) : pixConvertTo8(source.pix, 0);
  if (gray.pix == nullptr || pixGetDepth(gray.pix) != 8)
    throw CTrainingError("cannot read image '" + path.string() + "': unsupported pixel format");
  CGrayImage image;
  image.Width = pixGetWidth(gray.pix);
  image.Height = pixGetHeight(gray.pix);
  if (image.Width < 1 || image.Height < 1 || image.Width > 4096 || image.Height > 4096)
    throw CTrainingError("image '" + path.string() + "' is empty or larger than 4096 pixels");
  image.Pixels.resize(static_cast<std::size_t>(image.Width) * image.Height);
  const l_uint32* data = pixGetData(gray.pix);
  // The stride is counted in 32-bit words, and GET_DATA_BYTE allows for the byte order inside a
  // word, so rows cannot be copied as plain bytes.
  const l_int32 wpl = pixGetWpl(gray.pix);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      image.Pixels[static_cast<std::size_t>(y) * image.Width + x] =
          static_cast<Corv::u8>(GET_DATA_BYTE(data + static_cast<std::ptrdiff_t>(y) * wpl, x));
  return image;
}

CRLEImage BinariseImage(const CGrayImage& image, int scale, bool lightInk) {
  const int w = image.Width * scale, h = image.Height * scale;
  // At scale 3, output columns 1 and 2 map to source positions 0 and 0.33, while column 0 would
  // map to -0.33 and is clamped to 0. At scale 1 each position falls on its own pixel and the
  // values pass unchanged.
  const auto sample = [&](int x, int y) {
    // Pixel centres of the source at (i + 0.5) x scale.
    const double sx = std::clamp((x + 0.5) / scale - 0.5, 0.0, image.Width - 1.0);
    const double sy = std::clamp((y + 0.5) / scale - 0.5, 0.0, image.Height - 1.0);
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    const int x1 = std::min(x0 + 1, image.Width - 1), y1 = std::min(y0 + 1, image.Height - 1);
    const double fx = sx - x0, fy = sy - y0;
    return (image.At(x0, y0) * (1 - fx) + image.At(x1, y0) * fx) * (1 - fy) +
           (image.At(x0, y1) * (1 - fx) + image.At(x1, y1) * fx) * fy;
  };
  std::vector<CRLERun> runs;
  for (int y = 0; y < h; ++y) {
    int start = -1;
    // The loop goes one step past the row, where ink is false, to close a run that touches the
    // right edge. In a row 5 wide with ink at 3 and 4 it stores 3 and 5: the end is exclusive.
    for (int x = 0; x <= w; ++x) {
      const bool ink = x < w && (lightInk ? sample(x, y) >= 128 : sample(x, y) < 128);
      if (ink && start < 0) start = x;
      if (!ink && start >= 0) {
        // Run ends are 16-bit. The widest image ReadGrayImage accepts, 4096 pixels, still fits at
        // scale 7 (28,672) but not at scale 8 (32,768).
        runs.push_back({static_cast<Corv::i16>(start), static_cast<Corv::i16>(x)});
        start = -1;
      }
    }
    runs.push_back(RLE_END_OF_ROW);
  }
  CRLEImageData* body = CRLEImageData::Allocate(static_cast<Corv::i32>(runs.size()));
  body->Width = w;
  body->Height = h;
  std::copy(runs.begin(), runs.end(), body->Rows());
  return CRLEImage(body);
}

CTrainingSet ReadListFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw CTrainingError("cannot open the list '" + path.string() + "'");
  CTrainingSet set;
  std::string line;
  // Skipped lines are counted too, so the number in an error is the line's place in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const auto fail = [&](const std::string& why) {
      throw CTrainingError(path.string() + " line " + std::to_string(number) + ": " + why);
    };
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
      fail("not an image path and a grapheme name separated by a tab");
    const std::string name = line.substr(tab + 1);
    TGraphemeCode code = 0;
    if (!FindGraphemeCode(name.data(), static_cast<int>(name.size()), code)) fail("unknown grapheme '" + name + "'");
    // An absolute image path replaces the list's folder here, as the path operator / defines.
    const std::filesystem::path image = path.parent_path() / line.substr(0, tab);
    // Image faults know only the image, so they are thrown again with the list's name and line in
    // front.
    try {
      set.push_back({code, BinariseImage(ReadGrayImage(image), 1, false)});
    } catch (const CTrainingError& e) {
      fail(e.what());
    }
    if (!set.back().Image.HasBlack()) fail("the image has no black pixel");
  }
  return set;
}

std::vector<CSheetCell> ReadDigitSheet(const std::filesystem::path& path) {
  const CGrayImage sheet = ReadGrayImage(path);
  if (sheet.Width != SHEET_CELL * SHEET_COLUMNS || sheet.Height != SHEET_CELL * SHEET_BANDS * SHEET_DIGITS)
    throw CTrainingError("the digit sheet '" + path.string() + "' is not 2000 x 800 pixels");
  std::vector<CSheetCell> cells;
  for (int row = 0; row < SHEET_BANDS * SHEET_DIGITS; ++row)
    for (int column = 0; column < SHEET_COLUMNS; ++column) {
      // Four successive rows belong to one digit: row 13 is digit 3, band 1.
      CSheetCell cell{row / SHEET_BANDS, row % SHEET_BANDS, {SHEET_CELL, SHEET_CELL, {}}};
      for (int y = 0; y < SHEET_CELL; ++y)
        for (int x = 0; x < SHEET_CELL; ++x) cell.Gray.Pixels.push_back(sheet.At(column * SHEET_CELL + x, row * SHEET_CELL + y));
      cells.push_back(std::move(cell));
    }
  return cells;
}

CTrainingSample SheetCellSample(const CSheetCell& cell) {
  const char name[2] = {static_cast<char>('0' + cell.Digit), 0};
  return {GraphemeCodeByName(name), BinariseImage(cell.Gray, SHEET_SCALE, true)};
}

} // namespace PatternTraining
