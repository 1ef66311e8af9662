// The per-character cache every classifier and the stroke analysis share:
// one image with metrics and its vector image, and every other form of the
// character built the first time somebody asks for it.
//
// Each lazy member is built once, with the memory manager that was current
// when the holder was made switched in, and kept until the holder dies. A
// member is installed only when its builder has finished, so an exception
// while building leaves the previous member in place.
//
// Adding a member: declare its owning slot among the members below, in the
// order of the record (they are destroyed last to first), write a Create
// function that calls Install with a builder returning the new slot value,
// and a reader that calls GetOrCreate with the Create function (a member
// function pointer, or a lambda where Create takes arguments).
#pragma once

#include "Shared/RecTools/ContourFeatures.h"
#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/RasterCompareData.h"
#include "Shared/RecTools/RasterImage.h"
#include "Shared/RecTools/SegmentedRoughCompareCode.h"
#include "Shared/RecTools/VectorFeaturesData.h"
#include "Shared/RecTools/VectorImage.h"

#include "corvel/Corvel.h"
#include "corvel/Rect.h"

#include <memory>
#include <type_traits>
#include <utility>

class CImagesAndFeaturesHolder {
public:
  static constexpr TDistance UNKNOWN_STROKE_WIDTH = -1024;

  // Keeps the image with metrics (deleted with the holder when owned), a
  // counted reference to the vector image (null is an internal error) and the
  // line's stroke width in 1/1024 pixel (UNKNOWN_STROKE_WIDTH when unknown).
  CImagesAndFeaturesHolder(CImageWithMetrics* image, CVectorImage* vectorImage,
                           TDistance strokeWidthFromLine, bool ownsImage);
  // Vectorises the character itself: the vector image, moved to the image's
  // position, and the stroke width the vectoriser measured. The image is not
  // owned; the margins are kept for GetMargins.
  CImagesAndFeaturesHolder(CImageWithMetrics* image, const Corv::CRect& margins);
  virtual ~CImagesAndFeaturesHolder();
  CImagesAndFeaturesHolder(const CImagesAndFeaturesHolder&) = delete;
  CImagesAndFeaturesHolder& operator=(const CImagesAndFeaturesHolder&) = delete;

  CImageWithMetrics& GetMetrImage() const { return *image_; }
  CVectorImage& GetVectorImage() const {
    if (!vectorImage_) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 473);
    return *vectorImage_;
  }
  Corv::IMemoryManager* GetMemoryManager() const { return manager_; }

  // The stroke width of the line; internal error while unknown.
  TDistance GetStrokeWidthFromLine() const;
  // The same value as a fixed-point number (10 fractional bits).
  CFixedNumber GetLineThickness() const { return CFixedNumber(GetStrokeWidthFromLine()); }
  // The margins rectangle; internal error when none was given (all zero).
  const Corv::CRect& GetMargins() const;

  // Get-or-build readers.
  CContourImage& GetContourImage() {
    return GetOrCreate(contourImage_, &CImagesAndFeaturesHolder::CreateContourImage);
  }
  CRasterImage& GetRasterImage() {
    return GetOrCreate(rasterImage_, &CImagesAndFeaturesHolder::CreateRasterImage);
  }
  // The raster compare data, built on the grid of the first raster set that
  // asks; later sets read the same data.
  const CRasterCompareData& GetRasterCompareData(const CRasterGeometry& parameters) {
    return GetOrCreate(rasterCompareData_, [&] { CreateRasterCompareData(parameters); });
  }
  // The vector features, built with the correction flag and kind of the first
  // set that asks.
  const CVectorFeaturesData& GetVectorFeaturesData(bool correct, int kind) {
    return GetOrCreate(vectorFeaturesData_, [&] { CreateVectorFeaturesData(correct, kind); });
  }
  // The half-size pair; the full-size contour image and image with metrics
  // when the character is too small to halve (or halving fails at once).
  CContourImage& GetReducedContourImage();
  // The contour features of the half-size pair, computed on first use.
  CContourFeatures& GetContourFeatures();
  // The segmented outline of the contour image, its 384 features and their
  // compare object, each built on first use.
  CSegmentedContourImage& GetSegmentedContourImage() {
    return GetOrCreate(segmentedContourImage_, &CImagesAndFeaturesHolder::CreateSegmentedContourImage);
  }
  const CSegmentedFeatureSet& GetSegmentedFeatures() {
    return GetOrCreate(segmentedFeatures_, &CImagesAndFeaturesHolder::CreateSegmentedFeatures);
  }
  const CSegmentedRoughCompareCode& GetSegmentedRoughCompareCode() {
    return GetOrCreate(segmentedCompareCode_, &CImagesAndFeaturesHolder::CreateSegmentedRoughCompareCode);
  }
  CImageWithMetrics& GetReducedMetrImage();
  bool HasNoReducedImage() const { return noReducedImage_; }

  // Builders: each replaces its member.
  // The contour image with pixel lists, moved to the image's position.
  void CreateContourImage();
  // The bit raster with its origin at the image's position.
  void CreateRasterImage();
  // Halves a copy of the image until its larger side is below 31; keeps the
  // last copy and its contour image when at least one halving happened.
  void CreateReducedImages();
  void CreateRasterCompareData(const CRasterGeometry& parameters);
  void CreateVectorFeaturesData(bool correct, int kind);
  void CreateContourFeatures();
  void CreateSegmentedContourImage();
  void CreateSegmentedFeatures();
  void CreateSegmentedRoughCompareCode();

protected:
  // Builds a member with the holder's manager and installs it once built.
  template <class Slot, class Build> void Install(Slot& slot, Build&& build) {
    Slot built;
    {
      Corv::CMemoryManagerSwitcher use(manager_);
      built = build();
    }
    slot = std::move(built);
  }
  // The member, created when it is missing by create (a builder of the
  // holder, or any call that installs the member); an internal error when
  // the member is still missing.
  template <class Slot, class Create>
  decltype(*std::declval<Slot&>()) GetOrCreate(Slot& slot, Create&& create) {
    if (!slot) {
      if constexpr (std::is_member_function_pointer_v<std::decay_t<Create>>)
        (this->*create)();
      else
        create();
    }
    if (!slot) MissingMember();
    return *slot;
  }
  [[noreturn]] static void MissingMember();

private:
  Corv::i32 ImageLeft() const { return image_->GetRect().left; }
  Corv::i32 ImageTop() const { return image_->GetRect().top; }

  // Members in the order of the record: destroyed last to first.
  CImageWithMetrics* image_;
  Corv::CPtr<CVectorImage> vectorImage_;
  Corv::IMemoryManager* manager_;
  std::unique_ptr<CRasterImage> rasterImage_;
  Corv::CPtr<CContourImage> contourImage_;
  Corv::CPtr<CContourImage> reducedContourImage_;
  std::unique_ptr<CImageWithMetrics> reducedImage_;
  bool noReducedImage_ = false;
  std::unique_ptr<CRasterCompareData> rasterCompareData_;
  std::unique_ptr<CVectorFeaturesData> vectorFeaturesData_;
  std::unique_ptr<CContourFeatures> contourFeatures_;
  Corv::CPtr<CSegmentedContourImage> segmentedContourImage_;
  std::unique_ptr<CSegmentedFeatureSet> segmentedFeatures_;
  std::unique_ptr<CSegmentedRoughCompareCode> segmentedCompareCode_;
  Corv::CRect margins_;
  TDistance strokeWidthFromLine_;
  bool ownsImage_;
};
