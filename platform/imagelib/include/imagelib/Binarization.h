// The image library's binarisation objects, reached by name through the
// framework: the transformation services, the binarisation parameters and the
// algorithm class that runs the main binariser. Binary results are the
// library's run-length images (Image::IImage of kind 0).
//
// Gray images are darkness bytes (0 paper, 255 ink). Methods of the main
// binariser (parameter slot 5):
//   0  one global threshold, measured on the region outside the excluded
//      areas and applied to the region's columns over the whole height;
//   1  local adaptive threshold for pages under uneven light (the global one
//      for images too small for its window).
// The result has the gray image's size; excluded areas, columns outside the
// region and a region without contrast are white.
#pragma once

#include "imagelib/ImageServices.h"

#include "corvel/Containers.h"
#include "corvel/Rect.h"
#include "inc/RecognizerImage.h"

namespace Image {

inline constexpr const char* IMAGE_TRANSFORMATION_SERVICES_CLASS = "Image.ImageTransformationServices";
inline constexpr const char* BINARIZATION_PARAMS_CLASS = "Image.BinarizationParams";
inline constexpr const char* ALGORITHM_CLASS = "Image.AlgorithmClass";
inline constexpr const char* MAIN_BINARIZER = "Image.MainBinarizer";

inline constexpr Corv::i32 BINARIZE_GLOBAL = 0;
inline constexpr Corv::i32 BINARIZE_ADAPTIVE = 1;

// "Image.BinarizationParams". Slots used: 5 SetMethod, 7, 11 and 13
// SetReserved (only 0 is accepted), 9 SetRegion, 15 SetExcludedAreas.
class IMAGELIB_API IBinarizationParams : public virtual Corv::IObject {
public:
  // A method other than 0 or 1 raises ERR_BAD_ARGUMENT.
  virtual void SetMethod(Corv::i32 method) = 0;                             // 5
  virtual void SetReserved(Corv::i32 slot, Corv::i32 value) = 0;            // 7, 11, 13
  // The rectangle to binarise (right and bottom exclusive); an empty one
  // means the whole image.
  virtual void SetRegion(const Corv::CRect& region) = 0;                    // 9
  virtual void SetExcludedAreas(const Corv::CArray<Corv::CRect>& areas) = 0; // 15

  virtual Corv::i32 GetMethod() const = 0;
  virtual Corv::CRect GetRegion() const = 0;
  virtual const Corv::CArray<Corv::CRect>& GetExcludedAreas() const = 0;
};

// What the transformation services hand back. Slot used: 1 GetImage.
class IMAGELIB_API ITransformationResult : public virtual Corv::IObject {
public:
  virtual Corv::CPtr<IImage> GetImage() = 0; // 1
};

// "Image.ImageTransformationServices". Slot used: 3 Transform, which answers
// null when the library has no ready transformation for the request (this
// library never has one: callers run the main binariser).
class IMAGELIB_API IImageTransformationServices : public virtual Corv::IObject {
public:
  virtual Corv::CPtr<ITransformationResult> Transform(Corv::IObject* grayImage, IBinarizationParams* params,
                                                      const char* name) = 0; // 3
};

// A transformation of a gray image into a binary one. Slot used: 0 Transform.
class IMAGELIB_API IImageTransformer : public virtual Corv::IObject {
public:
  // A gray image that is not the library's, or parameters of another kind,
  // raise ERR_BAD_ARGUMENT; flags must be 0.
  virtual void Transform(Corv::CPtr<IImage>& result, Corv::IObject* grayImage, Corv::IObject* params,
                         Corv::i32 flags) = 0; // 0
};

// "Image.AlgorithmClass". Slots: 0 the class name of the algorithm's
// transformer, 1 SetAlgorithm (an unknown name raises ERR_BAD_ARGUMENT),
// 2 the parameters to hand the transformer, 3 SetParams.
class IMAGELIB_API IAlgorithm : public virtual Corv::IObject {
public:
  virtual const char* GetTransformerClass() const = 0;      // 0
  virtual void SetAlgorithm(const char* name) = 0;          // 1
  virtual Corv::CPtr<Corv::IObject> GetParams() const = 0;  // 2
  virtual void SetParams(IBinarizationParams* params) = 0;  // 3
};

// Binarises a whole gray image of the library with the given method, no
// excluded areas: the host's way to turn gray pages into run lengths.
IMAGELIB_API Corv::CPtr<IImage> BinarizeGrayImage(IGrayImage* image, Corv::i32 method);

} // namespace Image
