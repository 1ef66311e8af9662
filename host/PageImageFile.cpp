// Page images read with the image library.
#include "host/PageReader.h"

#include "imagelib/Binarization.h"

#include <leptonica/allheaders.h>

#include <algorithm>

#include <sys/stat.h>

namespace ScriptorHost {

namespace {

// Destroys the image on every exit, including the throws in LoadPageImage. Do not copy a filled
// holder, as both copies would destroy the same image.
struct CPixHolder {
  PIX* pix = nullptr;
  ~CPixHolder() {
    if (pix) pixDestroy(&pix);
  }
};

} // namespace

// Checks the path, decodes the image, resolves a palette, and then copies the pixels into plain
// row-by-row buffers. Gray is filled for each kind of page, Colour only for 32-bit pixels.
// Failures are thrown as CJobError naming the path.
CPageBitmap LoadPageImage(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) throw CJobError("cannot open image '" + path + "'");
  if (!S_ISREG(info.st_mode)) throw CJobError("image '" + path + "' is not a file");
  // This setting is global to the image library and stays in force after the call.
  setMsgSeverity(L_SEVERITY_NONE); // the job reports failures itself
  CPixHolder source;
  source.pix = pixRead(path.c_str());
  if (source.pix == nullptr) throw CJobError("cannot read image '" + path + "': not an image in a known format");
  const l_int32 width = pixGetWidth(source.pix), height = pixGetHeight(source.pix);
  if (width <= 0 || height <= 0) throw CJobError("image '" + path + "' is empty");
  // Columns travel as signed 16-bit halves of run words, and 32767 is the start value of the
  // end-of-row word, so sizes stop at 32766.
  if (width >= 32767 || height >= 32767) throw CJobError("image '" + path + "' is too large (32766 pixels at most)");
  // Palettes are resolved to what they name: 1-bit, gray or colour.
  CPixHolder resolved;
  if (pixGetColormap(source.pix) != nullptr) {
    resolved.pix = pixRemoveColormap(source.pix, REMOVE_CMAP_BASED_ON_SRC);
    if (resolved.pix == nullptr) throw CJobError("cannot read image '" + path + "': unsupported palette");
  }
  // Borrowed from one of the two holders, so it must not be destroyed separately.
  PIX* pixels = resolved.pix ? resolved.pix : source.pix;
  const l_int32 depth = pixGetDepth(pixels);
  CPixHolder gray;
  // Both conversions give 0 for black and 255 for white; 1-bit ink, stored as 1, becomes 0.
  gray.pix = depth == 32 ? pixConvertRGBToLuminance(pixels) : pixConvertTo8(pixels, 0);
  if (gray.pix == nullptr || pixGetDepth(gray.pix) != 8)
    throw CJobError("cannot read image '" + path + "': unsupported pixel format");
  CPageBitmap page;
  page.Width = width;
  page.Height = height;
  page.Resolution = pixGetXRes(source.pix);
  // Judged by the depth after palette removal, so a palette image with colours counts as Colour.
  page.Kind = depth == 1 ? CPageKind::Binary : depth == 32 ? CPageKind::Colour : CPageKind::Gray;
  page.Gray.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const l_uint32* data = pixGetData(gray.pix);
  const l_int32 wpl = pixGetWpl(gray.pix);
  for (l_int32 y = 0; y < height; ++y) {
    // Rows are padded to whole 32-bit words, hence the step by words per line. GET_DATA_BYTE takes
    // care of the byte order within a word.
    const l_uint32* row = data + static_cast<std::ptrdiff_t>(y) * wpl;
    for (l_int32 x = 0; x < width; ++x)
      page.Gray[static_cast<std::size_t>(y) * width + x] = static_cast<Corv::u8>(GET_DATA_BYTE(row, x));
  }
  if (page.Kind == CPageKind::Colour) {
    page.Colour.resize(page.Gray.size());
    const l_uint32* colour = pixGetData(pixels);
    const l_int32 colourWpl = pixGetWpl(pixels);
    for (l_int32 y = 0; y < height; ++y)
      for (l_int32 x = 0; x < width; ++x) {
        l_int32 r = 0, g = 0, b = 0;
        // Repacked with red lowest: red 255, green 128, blue 0 becomes 0x000080FF.
        extractRGBValues(colour[static_cast<std::ptrdiff_t>(y) * colourWpl + x], &r, &g, &b);
        page.Colour[static_cast<std::size_t>(y) * width + x] =
            static_cast<Corv::u32>(r) | (static_cast<Corv::u32>(g) << 8) | (static_cast<Corv::u32>(b) << 16);
      }
  }
  return page;
}

// Needs the image library registered, which ReadFields does first. The result has the same size,
// with Gray holding just 0 or 255 and Colour left empty.
CPageBitmap BinarizePage(const CPageBitmap& page) {
  auto services = Corv::CreateObject<Image::IImageServices>(Image::IMAGE_SERVICES_CLASS);
  // An unknown resolution of 0 is passed on as 1, while the returned page keeps the original
  // value.
  const Corv::i32 resolution = std::max(page.Resolution, 1);
  Corv::CPtr<Image::IGrayImage> gray = services->CreateGrayImage(page.Width, page.Height, resolution, resolution, 0, 0);
  auto writer = Corv::QueryInterface<Image::IGrayImageWriter>(
      services->GetImageAccess(gray.get(), Image::IMAGE_ACCESS_GRAY_WRITER).get());
  for (Corv::i32 y = 0; y < page.Height; ++y) {
    // The gray image measures darkness, so brightness is inverted: paper 255 is written as 0. Each
    // row is committed once filled.
    Corv::u8* row = writer->GetRowBuffer(y);
    for (Corv::i32 x = 0; x < page.Width; ++x)
      row[x] = static_cast<Corv::u8>(255 - page.Gray[static_cast<std::size_t>(y) * page.Width + x]);
    writer->CommitRow(y);
  }
  Corv::CPtr<Image::IImage> binary = Image::BinarizeGrayImage(gray.get(), Image::BINARIZE_ADAPTIVE);
  CPageBitmap out;
  out.Width = page.Width;
  out.Height = page.Height;
  out.Resolution = page.Resolution;
  out.Kind = CPageKind::Binary;
  // Starts as white paper; the runs below paint just the black pixels.
  out.Gray.assign(page.Gray.size(), 255);
  Corv::CPtr<Image::IRLEImageReader> reader = binary->GetReader(0);
  for (Corv::i32 y = 0; y < page.Height; ++y) {
    // Low half is the start, high half the exclusive end, so 0x00060003 blackens columns 3, 4 and
    // 5. The row stops at the end word.
    for (const Corv::u32* w = reader->GetRow(y); *w != 0xFFFF7FFFu; ++w)
      for (Corv::i32 x = static_cast<Corv::i16>(*w & 0xFFFF); x < static_cast<Corv::i16>(*w >> 16); ++x)
        out.Gray[static_cast<std::size_t>(y) * page.Width + x] = 0;
    reader->ReleaseRow(y);
  }
  return out;
}

} // namespace ScriptorHost
