// The per-character features holder: construction, the stroke-width and
// margin readers, and the builders of the contour image, the raster and the
// half-size pair.
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "Shared/RecTools/Vectorizer.h"

#include <algorithm>

using Corv::i32;

namespace {

constexpr const char* kSource = "Shared/RecTools/ImagesAndFeaturesHolder";

// A character is halved while its larger side is at least this.
constexpr i32 kReduceFrom = 31;

} // namespace

// The margins stay at their all-zero default here, so GetMargins raises its error for a holder
// made this way.
CImagesAndFeaturesHolder::CImagesAndFeaturesHolder(CImageWithMetrics* image,
                                                   CVectorImage* vectorImage,
                                                   TDistance strokeWidthFromLine, bool ownsImage)
    : image_(image), vectorImage_(vectorImage), manager_(Corv::CurrentManager()),
      strokeWidthFromLine_(strokeWidthFromLine), ownsImage_(ownsImage) {
  if (!vectorImage_) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 480);
}

// The stroke width starts as unknown and is replaced by the pen width once vectorising is done.
// The image is read at once, so it must not be null.
CImagesAndFeaturesHolder::CImagesAndFeaturesHolder(CImageWithMetrics* image,
                                                   const Corv::CRect& margins)
    : image_(image), manager_(Corv::CurrentManager()), margins_(margins),
      strokeWidthFromLine_(UNKNOWN_STROKE_WIDTH), ownsImage_(false) {
  Corv::CPtr<CVectorImage> vectorImage(new CVectorImage());
  {
    CVectorizer vectorizer(image->GetImage(), image->GetLetterHeight(), vectorImage.get(), true);
    vectorizer.Vectorize();
    strokeWidthFromLine_ = vectorizer.GetPenWidth();
  }
  // The vectoriser was given only the raster, not its rectangle, so its result must be shifted by
  // the image's left and top to line up with the contour image and the raster, which get the same
  // shift.
  vectorImage->Offset(static_cast<Corv::i16>(ImageLeft()), static_cast<Corv::i16>(ImageTop()));
  vectorImage_ = vectorImage;
}

CImagesAndFeaturesHolder::~CImagesAndFeaturesHolder() {
  if (ownsImage_) delete image_;
}

void CImagesAndFeaturesHolder::MissingMember() { CORV_INTERNAL_ERROR("CorvelKit/inc/PtrOwnerCK", 180); }

TDistance CImagesAndFeaturesHolder::GetStrokeWidthFromLine() const {
  // The unknown mark is -1024, which GetLineThickness would otherwise pass on as a thickness of
  // -1.
  if (strokeWidthFromLine_ == UNKNOWN_STROKE_WIDTH) CORV_INTERNAL_ERROR(kSource, 151);
  return strokeWidthFromLine_;
}

const Corv::CRect& CImagesAndFeaturesHolder::GetMargins() const {
  // An all-zero rectangle stands for margins not given, so a caller cannot store one as a real
  // value.
  if (margins_ == Corv::CRect()) CORV_INTERNAL_ERROR(kSource, 129);
  return margins_;
}

// Calling this again installs a new contour image but does not rebuild a segmented image already
// made from the earlier one.
void CImagesAndFeaturesHolder::CreateContourImage() {
  Install(contourImage_, [this] {
    return Corv::CPtr<CContourImage>(
        new CContourImage(image_->GetImage(), true, ImageLeft(), ImageTop()));
  });
}

void CImagesAndFeaturesHolder::CreateRasterImage() {
  Install(rasterImage_, [this] {
    auto raster = std::make_unique<CRasterImage>(image_->GetImage());
    raster->SetOrigin(CImagePoint(ImageLeft(), ImageTop()));
    return raster;
  });
}

void CImagesAndFeaturesHolder::CreateRasterCompareData(const CRasterGeometry& parameters) {
  if (!image_) CORV_INTERNAL_ERROR(kSource, 135);
  // Capturing the parameters by reference is enough, because Install runs the builder before it
  // returns.
  Install(rasterCompareData_, [&] { return std::make_unique<CRasterCompareData>(*image_, parameters); });
}

void CImagesAndFeaturesHolder::CreateVectorFeaturesData(bool correct, int kind) {
  if (!vectorImage_) CORV_INTERNAL_ERROR(kSource, 147);
  if (!image_) CORV_INTERNAL_ERROR(kSource, 148);
  Install(vectorFeaturesData_,
          [&] { return std::make_unique<CVectorFeaturesData>(*image_, GetVectorImage(), correct, kind); });
}

void CImagesAndFeaturesHolder::CreateContourFeatures() {
  // Both inputs are fetched before Install, so any building they need is finished first. They
  // always match: the first reader makes the pair or sets noReducedImage_, and the second finds
  // that result.
  CContourImage& contours = GetReducedContourImage();
  CImageWithMetrics& image = GetReducedMetrImage();
  Install(contourFeatures_, [&] {
    auto features = std::make_unique<CContourFeatures>();
    features->Calculate(image, contours);
    return features;
  });
}

void CImagesAndFeaturesHolder::CreateSegmentedContourImage() {
  // First link of a chain: the segmented image pulls in the contour image, the feature set pulls
  // in the segmented image, and the compare code pulls in the feature set. Asking for the last one
  // builds whatever is still absent.
  CContourImage& contours = GetContourImage();
  Install(segmentedContourImage_,
          [&] { return Corv::CPtr<CSegmentedContourImage>(new CSegmentedContourImage(contours)); });
}

void CImagesAndFeaturesHolder::CreateSegmentedFeatures() {
  CSegmentedContourImage& image = GetSegmentedContourImage();
  Install(segmentedFeatures_, [&] {
    auto set = std::make_unique<CSegmentedFeatureSet>();
    CalculateSegmentedFeatures(image, *set);
    return set;
  });
}

void CImagesAndFeaturesHolder::CreateSegmentedRoughCompareCode() {
  const CSegmentedFeatureSet& set = GetSegmentedFeatures();
  Install(segmentedCompareCode_, [&] { return std::make_unique<CSegmentedRoughCompareCode>(set); });
}

CContourFeatures& CImagesAndFeaturesHolder::GetContourFeatures() {
  return GetOrCreate(contourFeatures_, &CImagesAndFeaturesHolder::CreateContourFeatures);
}

// Three members must change together, so this does not use Install. It switches the manager
// itself, works in locals and assigns the members only at the end, so an exception leaves the
// earlier state whole.
void CImagesAndFeaturesHolder::CreateReducedImages() {
  Corv::CPtr<CContourImage> contour;
  std::unique_ptr<CImageWithMetrics> reduced;
  {
    Corv::CMemoryManagerSwitcher use(manager_);
    auto current = std::make_unique<CImageWithMetrics>(*image_);
    bool halved = false;
    // With no white margins to cut, a 100 by 40 character becomes about 50 by 20, then about 25 by
    // 10, and stops because 25 is below 31.
    while (current->GetImage() &&
           std::max(current->ImageWidth(), current->ImageHeight()) >= kReduceFrom) {
      // A side of one pixel cannot be halved. Leaving the loop keeps the last good copy, which for
      // a 60 by 1 line is the full-size one, so no reduced image results.
      if (current->ImageWidth() < 2 || current->ImageHeight() < 2) break;
      CRLEImage half = current->GetImage().ReduceTwice();
      // Halving can lose all the black of a faint character; the copy from the round before is
      // then kept.
      if (!half || !half.HasBlack()) break;
      i32 top, left;
      // The margins are cut before the size is read, so the new rectangle fits the trimmed image.
      // It starts at 0, 0: reduced images do not carry the character's position.
      half.CutWhiteMargins(top, left);
      const Corv::CRect rect{0, 0, half.GetWidth(), half.GetHeight()};
      current = std::make_unique<CImageWithMetrics>(half, rect, current->GetBaseLine() / 2,
                                                    current->GetLetterHeight() / 2, 0x7FFFFFFF, -1);
      halved = true;
    }
    if (halved) {
      const Corv::CRect& rect = current->GetRect();
      // This has to come before the move below, which leaves current empty.
      contour = new CContourImage(current->GetImage(), true, rect.left, rect.top);
      reduced = std::move(current);
    }
  }
  // The flag must be taken before reduced is moved from, or it would always be true. It also
  // records that halving gave nothing, so that the readers do not try again on every call.
  noReducedImage_ = !reduced;
  reducedImage_ = std::move(reduced);
  reducedContourImage_ = std::move(contour);
}

CContourImage& CImagesAndFeaturesHolder::GetReducedContourImage() {
  // Both readers of the pair make this same test, so whichever is called first builds both halves.
  if (!reducedContourImage_ && !noReducedImage_) CreateReducedImages();
  if (noReducedImage_) return GetContourImage();
  if (!reducedContourImage_) MissingMember();
  return *reducedContourImage_;
}

CImageWithMetrics& CImagesAndFeaturesHolder::GetReducedMetrImage() {
  if (!reducedContourImage_ && !noReducedImage_) CreateReducedImages();
  if (noReducedImage_) return *image_;
  if (!reducedImage_) MissingMember();
  return *reducedImage_;
}
