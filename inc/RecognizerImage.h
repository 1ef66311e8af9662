// Image input: the host's regions and image sources, the callback through
// which a source streams an image region, and the image library's objects.
#pragma once

#include "corvel/Containers.h"
#include "corvel/Object.h"
#include "corvel/Rect.h"

class IRecognizerImageCallback;

// A region of the page.
// Slots used: 7 Copy, 16 IntersectRect, 17 IntersectRegion, 19 Unite,
// 33 IsEmpty, 35 GetBoundingRect, 38 Meets, 47 GetParts.
class IRecognizerBlockImage : virtual public Corv::IObject {
public:
  virtual Corv::CPtr<IRecognizerBlockImage> Copy() const = 0;                  // 7
  virtual void IntersectRect(const Corv::CRect& rect) = 0;                       // 16
  virtual void IntersectRegion(const IRecognizerBlockImage* region) = 0;         // 17
  virtual void Unite(const IRecognizerBlockImage* region) = 0;                   // 19
  virtual bool IsEmpty() const = 0;                                              // 33
  virtual Corv::CRect GetBoundingRect() const = 0;                               // 35
  virtual bool Meets(const Corv::CRect& rect) const = 0;                         // 38
  // Fills parts with the connected parts of the region.
  virtual void GetParts(Corv::CArray<Corv::CPtr<IRecognizerBlockImage>>& parts) const = 0; // 47
};

// Image source capability bits (slot 0).
inline constexpr Corv::u32 IMAGE_SOURCE_CAN_STREAM_GRAY = 1;
inline constexpr Corv::u32 IMAGE_SOURCE_CAN_STREAM_COLOR = 2;
// Streamed data formats.
inline constexpr Corv::i32 IMAGE_FORMAT_RUN_LENGTHS = 0;
inline constexpr Corv::i32 IMAGE_FORMAT_GRAY = 1;
inline constexpr Corv::i32 IMAGE_FORMAT_COLOR = 2;

// The image of a block.
// Slots used: 0 GetCapabilities, 2 GetWidth, 3 GetHeight, 4 GetResolution,
// 7 and 8 GetResolutionX and GetResolutionY, 9 ReadImage.
class IRecognizerImageSource : virtual public Corv::IObject {
public:
  virtual Corv::u32 GetCapabilities() const = 0;   // 0
  virtual Corv::i32 GetWidth() const = 0;          // 2
  virtual Corv::i32 GetHeight() const = 0;         // 3
  virtual Corv::i32 GetResolution() const = 0;     // 4, dots per inch
  virtual Corv::i32 GetResolutionX() const = 0;    // 7
  virtual Corv::i32 GetResolutionY() const = 0;    // 8
  // Streams the region through callback, in chunks, on the calling thread,
  // before it returns.
  virtual bool ReadImage(const IRecognizerBlockImage* region, IRecognizerImageCallback* callback,
                         Corv::i32 format, Corv::i32 blockValue, Corv::i32 limit) = 0; // 9
};

// Implemented by the module: receives a streamed image region.
// Slots: 0 GetFlags, 1 OnImageData.
class IRecognizerImageCallback {
public:
  virtual Corv::u32 GetFlags() = 0;
  virtual void OnImageData(const void* data, Corv::i32 byteCount) = 0;

protected:
  ~IRecognizerImageCallback() = default;
};

namespace Image {

// "Image.Region": a region object of the image library. Slot used: 4 SetRect.
class IRegion : virtual public Corv::IObject {
public:
  virtual void SetRect(const Corv::CRect& rect) = 0; // 4
};

// Size of an image. Slots: 0 GetWidth, 1 GetHeight.
class IImageDescription : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetWidth() const = 0;
  virtual Corv::i32 GetHeight() const = 0;
};

// Row-by-row reader of a binary image in run-length words. Slots:
// 0 ReleaseRow, 1 GetRow (the row's run words, closed by 0xFFFF7FFF).
class IRLEImageReader : virtual public Corv::IObject {
public:
  virtual void ReleaseRow(Corv::i32 y) = 0;
  virtual const Corv::u32* GetRow(Corv::i32 y) = 0;
};

// Image kinds (slot 1 of an image).
inline constexpr Corv::i32 IMAGE_KIND_BINARY = 0;

// An image of the image library. Slots: 0 GetDescription, 1 GetKind,
// 2 GetReader (0 asks for the run-length reader).
class IImage : virtual public Corv::IObject {
public:
  virtual Corv::CPtr<IImageDescription> GetDescription() const = 0;
  virtual Corv::i32 GetKind() const = 0;
  virtual Corv::CPtr<IRLEImageReader> GetReader(Corv::i32 kind) = 0;
};

} // namespace Image
