// The library's binarisation objects on the raster library: parameters, the
// (empty) transformation services, the algorithm class, the main binariser
// and its run-length result.
//
//   CBinaryImage           rows of runs, read through IRLEImageReader
//   CBinarizationParams    region, excluded areas, method
//   CTransformationServices answers null: no ready transformation
//   CAlgorithm             names the main binariser's transformer
//   CMainBinarizer         darkness -> intensity, threshold, white masks
#include "imagelib/Binarization.h"

#include "corvel/Exception.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using Corv::i32;
using Corv::u32;
using Corv::u8;

namespace Image {
namespace {

// CAlgorithm hands out this name and kClasses registers CMainBinarizer under it; both must use the
// same constant, or a caller that creates the transformer by the algorithm's answer finds no
// class.
constexpr const char* kMainBinarizerTransformer = "Image.MainBinarizerTransformer";
// Read as two signed 16-bit halves this is start 32767 and end -1. No run has its end before its
// start, so the word cannot be mistaken for one.
constexpr u32 kEndOfRow = 0xFFFF7FFFu;
// The means of paper and ink of a region closer than this: no contrast.
constexpr float kMinContrast = 24.0f;

[[noreturn]] void BadArgument(const char16_t* what) { Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, what); }

// pixDestroy wants the address of a pointer so that it can null it; here that is the deleter's own
// copy, which is enough because the unique_ptr is giving it up anyway.
struct PixDeleter {
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;
struct NumaDeleter {
  void operator()(NUMA* na) const { numaDestroy(&na); }
};
using NumaPtr = std::unique_ptr<NUMA, NumaDeleter>;
struct BoxDeleter {
  void operator()(BOX* box) const { boxDestroy(&box); }
};
using BoxPtr = std::unique_ptr<BOX, BoxDeleter>;

class CImageSize final : public IImageDescription {
public:
  CImageSize(i32 width, i32 height) : width_(width), height_(height) {}
  i32 GetWidth() const override { return width_; }
  i32 GetHeight() const override { return height_; }

private:
  i32 width_, height_;
};

// A binary image as rows of run words, each row closed by the row end.
class CBinaryImage final : public IImage, public IRLEImageReader {
public:
  // One entry for each row and one more for the closing entry that Finish adds.
  CBinaryImage(i32 width, i32 height) : width_(width), height_(height) { rowStarts_.reserve(height + 1); }

  // Appends the runs of one 1-bit row (black = 1).
  void AddRow(const l_uint32* line) {
    // The row's number is its position in rowStarts_, so rows must be added from the top down,
    // each exactly once.
    rowStarts_.push_back(static_cast<i32>(words_.size()));
    i32 x = 0;
    while (x < width_) {
      while (x < width_ && !GET_DATA_BIT(line, x)) {
        // On a word boundary a blank word is skipped whole. This may carry x past width_, which is
        // harmless: the check after the loop then ends the row without a run.
        if ((x & 31) == 0 && line[x >> 5] == 0) x += 32;
        else ++x;
      }
      if (x >= width_) break;
      const i32 start = x;
      while (x < width_ && GET_DATA_BIT(line, x)) {
        // A full black word is skipped only if it lies wholly inside the width. Here x becomes the
        // end of the run, so overshooting would store a run reaching past the image.
        if ((x & 31) == 0 && line[x >> 5] == 0xFFFFFFFFu && x + 32 <= width_) x += 32;
        else ++x;
      }
      // Start in the low half, exclusive end in the high half: black columns 10 and 11 give start
      // 10, end 12 and the word 0x000C000A.
      words_.push_back(static_cast<u32>(static_cast<Corv::u16>(start)) | (static_cast<u32>(x) << 16));
    }
    words_.push_back(kEndOfRow);
  }
  // To be called after the last AddRow: the closing entry makes rowStarts_[y + 1] the end of row y
  // for the last row too.
  void Finish() { rowStarts_.push_back(static_cast<i32>(words_.size())); }

  Corv::CPtr<IImageDescription> GetDescription() const override {
    return Corv::CPtr<IImageDescription>(new CImageSize(width_, height_));
  }
  i32 GetKind() const override { return IMAGE_KIND_BINARY; }
  // The image is its own reader, so the runs are not copied.
  Corv::CPtr<IRLEImageReader> GetReader(i32 kind) override {
    if (kind != 0) return nullptr;
    return Corv::CPtr<IRLEImageReader>(this);
  }
  // GetRow lends a pointer into words_, so there is nothing to give back.
  void ReleaseRow(i32) override {}
  // The caller reads words until the row end; an all-white row starts with it. The pointer stays
  // valid while the image lives, since words_ no longer grows after Binarize has filled it.
  const u32* GetRow(i32 y) override {
    if (y < 0 || y >= height_) BadArgument(u"row of a binary image");
    return words_.data() + rowStarts_[static_cast<std::size_t>(y)];
  }

private:
  i32 width_, height_;
  std::vector<u32> words_;
  std::vector<i32> rowStarts_;
};

class CBinarizationParams final : public IBinarizationParams {
public:
  void SetMethod(i32 method) override {
    if (method != BINARIZE_GLOBAL && method != BINARIZE_ADAPTIVE) BadArgument(u"binarisation method");
    method_ = method;
  }
  // Stores nothing; a zero for slot 7, 11 or 13 passes and any other slot or value is refused.
  void SetReserved(i32 slot, i32 value) override {
    if ((slot != 7 && slot != 11 && slot != 13) || value != 0) BadArgument(u"binarisation parameter");
  }
  // Kept as given, since the image size is unknown here; Binarize does the clipping.
  void SetRegion(const Corv::CRect& region) override { region_ = region; }
  void SetExcludedAreas(const Corv::CArray<Corv::CRect>& areas) override { excluded_ = areas; }
  i32 GetMethod() const override { return method_; }
  Corv::CRect GetRegion() const override { return region_; }
  const Corv::CArray<Corv::CRect>& GetExcludedAreas() const override { return excluded_; }

private:
  i32 method_ = BINARIZE_GLOBAL;
  Corv::CRect region_{};
  Corv::CArray<Corv::CRect> excluded_;
};

class CTransformationServices final : public IImageTransformationServices {
public:
  Corv::CPtr<ITransformationResult> Transform(Corv::IObject*, IBinarizationParams*, const char*) override {
    return nullptr;
  }
};

class CAlgorithm final : public IAlgorithm {
public:
  const char* GetTransformerClass() const override { return kMainBinarizerTransformer; }
  // Only checks the name. GetTransformerClass has a single answer, so there is no choice to
  // remember.
  void SetAlgorithm(const char* name) override {
    if (name == nullptr || std::strcmp(name, MAIN_BINARIZER) != 0) BadArgument(u"algorithm name");
  }
  Corv::CPtr<Corv::IObject> GetParams() const override { return Corv::CPtr<Corv::IObject>(params_.get()); }
  void SetParams(IBinarizationParams* params) override { params_ = Corv::CPtr<IBinarizationParams>(params); }

private:
  Corv::CPtr<IBinarizationParams> params_;
};

// The rectangle clipped to the image; all zero when nothing is left.
Corv::CRect Clip(const Corv::CRect& r, i32 width, i32 height) {
  // In an image 22 wide and 7 high, {30, 0, 40, 7} becomes left 30 and right 22, which is reversed
  // and so returned as all zero.
  Corv::CRect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
  if (c.left >= c.right || c.top >= c.bottom) return Corv::CRect{};
  return c;
}

bool IsEmptyRect(const Corv::CRect& r) { return r.left >= r.right || r.top >= r.bottom; }

// Sets the bits to 0: white in a result, "not measured" in the mask of MeasureThreshold. Empty
// rectangles are skipped, so callers may pass strips of no width.
void ClearRect(PIX* pix, const Corv::CRect& r) {
  if (IsEmptyRect(r)) return;
  BoxPtr box(boxCreate(r.left, r.top, r.right - r.left, r.bottom - r.top));
  pixClearInRect(pix, box.get());
}

// The intensity image (0 ink, 255 paper) of a darkness image.
PixPtr IntensityPix(const IGrayImage& image) {
  const i32 width = image.GetWidth(), height = image.GetHeight();
  PixPtr pix(pixCreate(width, height, 8));
  if (!pix) Corv::Throw<Corv::CMemoryException>(std::size_t{0});
  l_uint32* data = pixGetData(pix.get());
  const i32 wpl = pixGetWpl(pix.get());
  for (i32 y = 0; y < height; ++y) {
    const u8* row = image.GetRow(y);
    l_uint32* line = data + static_cast<std::size_t>(y) * wpl;
    // Leptonica orders the pixels of a line from the high end of each 32-bit word, so a plain copy
    // of the row would swap bytes on a little-endian machine.
    for (i32 x = 0; x < width; ++x) SET_DATA_BYTE(line, x, row[x]);
  }
  // Turns v into 255 - v: ink of darkness 230 becomes 25, paper of 20 becomes 235.
  pixInvert(pix.get(), pix.get());
  return pix;
}

// One global threshold measured on the pixels of rect outside the excluded
// areas; 0 (nothing black) when there is nothing to measure or no contrast.
i32 MeasureThreshold(PIX* pix, const Corv::CRect& rect, const Corv::CArray<Corv::CRect>& excluded) {
  if (IsEmptyRect(rect)) return 0;
  PixPtr mask(pixCreate(rect.right - rect.left, rect.bottom - rect.top, 1));
  pixSetAll(mask.get());
  for (const Corv::CRect& area : excluded) {
    // Excluded areas are in image coordinates, the mask starts at the corner of rect. With rect
    // {2, 2, 19, 6} the area {10, 0, 12, 7} is cut to {10, 0, 12, 6}, shifted to {8, -2, 10, 4}
    // and cut again to {8, 0, 10, 4}.
    Corv::CRect a = Clip(area, rect.right, rect.bottom);
    a = Clip({a.left - rect.left, a.top - rect.top, a.right - rect.left, a.bottom - rect.top}, rect.right - rect.left,
             rect.bottom - rect.top);
    ClearRect(mask.get(), a);
  }
  NumaPtr histogram(pixGetGrayHistogramMasked(pix, mask.get(), rect.left, rect.top, 1));
  if (!histogram) return 0;
  l_float32 total = 0;
  numaGetSum(histogram.get(), &total);
  // The sum is zero when the excluded areas cover all of rect.
  if (total <= 0) return 0;
  l_int32 split = 0;
  l_float32 mean1 = 0, mean2 = 0, count1 = 0, count2 = 0;
  if (numaSplitDistribution(histogram.get(), 0.1f, &split, &mean1, &mean2, &count1, &count2, nullptr) != 0) return 0;
  // The histogram is of intensities, so mean1 is the ink and mean2 the paper; ink at 25 and paper
  // at 235 differ by 210 and pass.
  if (count1 <= 0 || count2 <= 0 || mean2 - mean1 < kMinContrast) return 0;
  // The split value belongs to the darker (ink) side.
  return split + 1;
}

// Binarises a darkness image by params into a new binary image.
Corv::CPtr<IImage> Binarize(const IGrayImage& gray, const IBinarizationParams& params) {
  const i32 width = gray.GetWidth(), height = gray.GetHeight();
  PixPtr pix = IntensityPix(gray);
  Corv::CRect region = params.GetRegion();
  // Emptiness is tested before clipping: an empty region means the whole image, while one lying
  // outside the image clips to nothing and must give a white result.
  region = IsEmptyRect(region) ? Corv::CRect{0, 0, width, height} : Clip(region, width, height);
  const Corv::CArray<Corv::CRect>& excluded = params.GetExcludedAreas();

  PixPtr binary;
  if (params.GetMethod() == BINARIZE_ADAPTIVE) {
    const i32 resolution = std::max(gray.GetXResolution(), 1);
    // Half the side of the local window: 15 at 300 dpi, a window of 31 pixels, which needs an
    // image of at least 33 by 33. Smaller images go to the global threshold below.
    const i32 half = std::max(resolution / 20, 2);
    if (width >= 2 * half + 3 && height >= 2 * half + 3) {
      PIX* out = nullptr;
      // One tile over the whole image. The windows also see excluded pixels and those outside the
      // region; both are whitened only afterwards. On failure binary stays null and the global
      // threshold takes over.
      if (pixSauvolaBinarizeTiled(pix.get(), half, 0.35f, 1, 1, nullptr, &out) == 0) binary.reset(out);
    }
  }
  if (!binary) {
    // A band all ink or all paper is measured again over the region's columns.
    i32 threshold = MeasureThreshold(pix.get(), region, excluded);
    if (threshold == 0) threshold = MeasureThreshold(pix.get(), {region.left, 0, region.right, height}, excluded);
    // Pixels below the threshold become black, so split + 1 includes the split value itself and 0
    // leaves the image white.
    binary.reset(pixThresholdToBinary(pix.get(), std::max(threshold, 0)));
  }
  if (!binary) Corv::Throw<Corv::CMemoryException>(std::size_t{0});

  // Columns outside the region and the excluded areas stay white.
  ClearRect(binary.get(), {0, 0, region.left, height});
  // A region clipped to nothing has right 0, so this strip is then the whole image.
  ClearRect(binary.get(), {region.right, 0, width, height});
  if (IsEmptyRect(region)) ClearRect(binary.get(), {0, 0, width, height});
  for (const Corv::CRect& area : excluded) ClearRect(binary.get(), Clip(area, width, height));

  auto* image = new CBinaryImage(width, height);
  // The smart pointer takes the image before rows are added, so it is released if AddRow runs out
  // of memory; the raw pointer serves the calls to AddRow and Finish.
  Corv::CPtr<IImage> result(image);
  const l_uint32* data = pixGetData(binary.get());
  const i32 wpl = pixGetWpl(binary.get());
  for (i32 y = 0; y < height; ++y) image->AddRow(data + static_cast<std::size_t>(y) * wpl);
  image->Finish();
  return result;
}

class CMainBinarizer final : public IImageTransformer {
public:
  // Null objects fail the casts and are refused like objects of a wrong kind. The caller's result
  // is assigned only at the end, so it keeps its old value when an error is raised.
  void Transform(Corv::CPtr<IImage>& result, Corv::IObject* grayImage, Corv::IObject* params, i32 flags) override {
    const auto* gray = dynamic_cast<const IGrayImage*>(grayImage);
    const auto* p = dynamic_cast<const IBinarizationParams*>(params);
    if (!gray || !p || flags != 0) BadArgument(u"main binariser input");
    result = Binarize(*gray, *p);
  }
};

template <class Interface, class Class> Corv::IObject* Create() {
  return static_cast<Interface*>(new Class());
}

struct CClass {
  Corv::CreateObjectFunction Create;
  const std::type_info& Type;
  const char* Name;
};

// Registering and unregistering both walk this table, so a new class needs only a row here.
const CClass kClasses[] = {
    {&Create<IBinarizationParams, CBinarizationParams>, typeid(CBinarizationParams), BINARIZATION_PARAMS_CLASS},
    {&Create<IImageTransformationServices, CTransformationServices>, typeid(CTransformationServices),
     IMAGE_TRANSFORMATION_SERVICES_CLASS},
    {&Create<IAlgorithm, CAlgorithm>, typeid(CAlgorithm), ALGORITHM_CLASS},
    {&Create<IImageTransformer, CMainBinarizer>, typeid(CMainBinarizer), kMainBinarizerTransformer},
};

} // namespace

// ImageServices.cpp repeats these declarations to call the functions; a changed parameter list
// must be changed there too, or the link fails.
void RegisterBinarization();
void UnregisterBinarization();

void RegisterBinarization() {
  // Silences Leptonica's messages for the whole process; failures are noticed through return
  // values instead.
  setMsgSeverity(L_SEVERITY_NONE);
  for (const CClass& c : kClasses) Corv::RegisterCreateObjectFunction(c.Create, c.Type, c.Name);
}

void UnregisterBinarization() {
  for (const CClass& c : kClasses) Corv::UnregisterCreateObjectFunction(c.Name);
}

Corv::CPtr<IImage> BinarizeGrayImage(IGrayImage* image, i32 method) {
  if (!image) BadArgument(u"gray image");
  Corv::CPtr<CBinarizationParams> params(new CBinarizationParams());
  // SetMethod does the check of the method; region and excluded areas keep their empty defaults,
  // which means the whole image.
  params->SetMethod(method);
  return Binarize(*image, *params);
}

} // namespace Image
