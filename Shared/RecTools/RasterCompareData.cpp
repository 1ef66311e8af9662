/*
 * Prepares one character image for comparison with raster patterns: it is scaled to the pattern
 * grid, given a compare pass, and its proportions are expressed as percentages. Constructors
 * taking an image with metrics derive the standard image and the percentages first; each
 * constructor ends in the last one, which sets the members.
 */
#include "Shared/RecTools/RasterCompareData.h"

#include "Shared/RecTools/JitCodeMemoryManager.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/STIMAGE.h"

namespace {

// Height rows of width columns: the normaliser gives width rows of height
// columns.
CRLEImage UprightStandardImage(const CImageWithMetrics& image, const CRasterGeometry& g) {
  CNormalizationParameters p;
  p.Width = g.Width;
  p.Height = g.Height;
  p.Flags = static_cast<Corv::u32>(g.Options);
  CRLEImage standard = CreateStandardImage(image, p);
  return standard.IsNull() ? standard : standard.Transpose();
}

} // namespace

Corv::i32 PercentOfDistance(Corv::i32 n, TDistance d) {
  // Both factors of 1024 matter: one cancels the scale of d, the other keeps 10 fractional bits
  // for rounding. For n = 20 and a line height of 40, d is 40960, q is 51200 and the result 50.
  // The product passes 32 bits from n = 21 on, and d must not be zero.
  const Corv::i64 q = (static_cast<Corv::i64>(n) * 100 * 1024 * 1024) / d;
  return static_cast<Corv::i32>((q + 512) >> 10);
}

CRasterMetrics CalculateMetricPercentages(Corv::i32 lineHeight, Corv::i32 height, Corv::i32 width,
                                          Corv::i32 baseLine) {
  CRasterMetrics m;
  // The second value is the distance from the image's middle to the baseline: height 20 and
  // baseline 30 give 20.
  const Corv::i32 values[5] = {height, (2 * baseLine - height) / 2, baseLine, height - baseLine, width};
  for (int i = 0; i < 5; ++i) {
    m.Defined[i] = lineHeight > 0;
    if (m.Defined[i]) m.Values[i] = PercentOfDistance(values[i], lineHeight * 1024);
  }
  m.Defined[5] = height > 0;
  if (m.Defined[5]) m.Values[5] = PercentOfDistance(width, height * 1024);
  return m;
}

CRasterMetrics CalculateMetricPercentages(const CImageWithMetrics& image) {
  const bool black = !image.GetImage().IsNull();
  return CalculateMetricPercentages(image.GetLetterHeight(), black ? image.ImageHeight() : 0,
                                    black ? image.ImageWidth() : 0, image.GetBaseLine());
}

CRasterCompareData::CRasterCompareData(const CImageWithMetrics& image, const CRasterGeometry& parameters)
    : CRasterCompareData(image, parameters, JitCodeEnabled.Get()) {}

CRasterCompareData::CRasterCompareData(const CImageWithMetrics& image, const CRasterGeometry& parameters,
                                       bool generate)
    : CRasterCompareData(UprightStandardImage(image, parameters), parameters, CalculateMetricPercentages(image),
                         generate) {}

CRasterCompareData::CRasterCompareData(const CRLEImage& standardImage, const CRasterGeometry& parameters,
                                       const CRasterMetrics& metrics)
    : CRasterCompareData(standardImage, parameters, metrics, JitCodeEnabled.Get()) {}

// Only the address of parameters is stored, so the geometry must outlive this object.
CRasterCompareData::CRasterCompareData(const CRLEImage& standardImage, const CRasterGeometry& parameters,
                                       const CRasterMetrics& metrics, bool generate)
    : parameters_(&parameters), standardImage_(standardImage),
      compareCode_(std::make_unique<CRasterCompareCode>(standardImage, parameters, generate)),
      metrics_(metrics) {
  if (!standardImage_.IsNull()) byteRaster_ = std::make_unique<CByteRaster>(standardImage_);
}
