// What the raster classifier reads of one character: the character scaled to
// the raster set's grid (upright, height rows of width columns), its compare
// code, its grid as one byte per cell, and the six metric percentages of its
// proportions. The features holder builds it once, for the first raster set
// that asks.
#pragma once

#include "Image/Libraries/Rle/RLEDenseForms.h"
#include "Shared/RecTools/GeometryTypes.h"
#include "Shared/RecTools/RasterCompareCode.h"

#include <memory>

class CImageWithMetrics;

// Metric percentages, in index order: height, half the baseline's excess over
// the height below it, baseline, part below the baseline and width, each as
// a percentage of the line height, and width per height. A metric that would
// divide by a height of 0 or less is not defined and takes no penalty.
struct CRasterMetrics {
  Corv::i32 Values[6] = {};
  bool Defined[6] = {};
};

// round(100 x n / d) for a distance d in 1/1024 pixel: the fixed-point
// quotient of n x 100 x 1024 by d, rounded ((q + 512) >> 10). d >= 1.
Corv::i32 PercentOfDistance(Corv::i32 n, TDistance d);
// From a line height H, the image's height h and width w and its baseline
// row b.
CRasterMetrics CalculateMetricPercentages(Corv::i32 lineHeight, Corv::i32 height, Corv::i32 width,
                                          Corv::i32 baseLine);
// The same of a character: its line height, image size and baseline row (a
// character without black has height and width 0).
CRasterMetrics CalculateMetricPercentages(const CImageWithMetrics& image);

class CRasterCompareData {
public:
  // The character's standard image on the grid of the parameters (the size
  // normaliser's transposed result turned upright once), its compare code in
  // the form the setting chooses, its byte grid and metric percentages. The
  // parameters belong to the raster set and must outlive the data.
  CRasterCompareData(const CImageWithMetrics& image, const CRasterGeometry& parameters);
  CRasterCompareData(const CImageWithMetrics& image, const CRasterGeometry& parameters, bool generate);
  // From a standard image already on the grid (null: a grid without black);
  // the compare code in the form the setting chooses.
  CRasterCompareData(const CRLEImage& standardImage, const CRasterGeometry& parameters,
                     const CRasterMetrics& metrics);
  // The same in the form given (tests and benchmarks compare both).
  CRasterCompareData(const CRLEImage& standardImage, const CRasterGeometry& parameters,
                     const CRasterMetrics& metrics, bool generate);
  CRasterCompareData(const CRasterCompareData&) = delete;
  CRasterCompareData& operator=(const CRasterCompareData&) = delete;

  const CRasterGeometry& GetParameters() const { return *parameters_; }
  const CRLEImage& GetStandardImage() const { return standardImage_; }
  const CRasterCompareCode& GetCompareCode() const { return *compareCode_; }
  const CRasterMetrics& GetMetrics() const { return metrics_; }
  // Cell = row x width + column of the grid.
  bool IsCellBlack(Corv::i32 cell) const { return byteRaster_ && byteRaster_->GetData()[cell] != 0; }

private:
  const CRasterGeometry* parameters_;
  CRLEImage standardImage_;
  std::unique_ptr<CRasterCompareCode> compareCode_;
  CRasterMetrics metrics_;
  std::unique_ptr<CByteRaster> byteRaster_;
};
