// Page images read with the image library.
#include "host/PageReader.h"

#include <leptonica/allheaders.h>

#include <sys/stat.h>

namespace ScriptorHost {

namespace {

struct CPixHolder {
  PIX* pix = nullptr;
  ~CPixHolder() {
    if (pix) pixDestroy(&pix);
  }
};

} // namespace

CPageBitmap LoadPageImage(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) throw CJobError("cannot open image '" + path + "'");
  if (!S_ISREG(info.st_mode)) throw CJobError("image '" + path + "' is not a file");
  setMsgSeverity(L_SEVERITY_NONE); // the job reports failures itself
  CPixHolder source;
  source.pix = pixRead(path.c_str());
  if (source.pix == nullptr) throw CJobError("cannot read image '" + path + "': not an image in a known format");
  const l_int32 width = pixGetWidth(source.pix), height = pixGetHeight(source.pix);
  if (width <= 0 || height <= 0) throw CJobError("image '" + path + "' is empty");
  if (width >= 32767 || height >= 32767) throw CJobError("image '" + path + "' is too large (32766 pixels at most)");
  CPixHolder gray;
  gray.pix = pixGetDepth(source.pix) == 32 ? pixConvertRGBToLuminance(source.pix) : pixConvertTo8(source.pix, 0);
  if (gray.pix == nullptr || pixGetDepth(gray.pix) != 8)
    throw CJobError("cannot read image '" + path + "': unsupported pixel format");
  CPageBitmap page;
  page.Width = width;
  page.Height = height;
  page.Resolution = pixGetXRes(source.pix);
  page.Gray.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const l_uint32* data = pixGetData(gray.pix);
  const l_int32 wpl = pixGetWpl(gray.pix);
  for (l_int32 y = 0; y < height; ++y) {
    const l_uint32* row = data + static_cast<std::ptrdiff_t>(y) * wpl;
    for (l_int32 x = 0; x < width; ++x)
      page.Gray[static_cast<std::size_t>(y) * width + x] = static_cast<Corv::u8>(GET_DATA_BYTE(row, x));
  }
  return page;
}

} // namespace ScriptorHost
