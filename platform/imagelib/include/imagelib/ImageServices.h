// The image library's gray images and the services object that makes them,
// reached by name ("Image.ImageServices") through the framework.
#pragma once

#include "corvel/Object.h"
#include "corvel/Types.h"

#define IMAGELIB_API __attribute__((visibility("default")))

namespace Image {

// A gray image of the library: one darkness byte per pixel.
class IMAGELIB_API IGrayImage : public virtual Corv::IObject {
public:
  virtual Corv::i32 GetWidth() const = 0;
  virtual Corv::i32 GetHeight() const = 0;
  virtual Corv::i32 GetXResolution() const = 0;
  virtual Corv::i32 GetYResolution() const = 0;
  // Row y (0 .. height - 1); a row outside the image raises ERR_BAD_ARGUMENT.
  virtual const Corv::u8* GetRow(Corv::i32 y) const = 0;
};

// Row-by-row writing of a gray image: fill the buffer of row y, then commit it.
class IMAGELIB_API IGrayImageWriter : public virtual Corv::IObject {
public:
  virtual void CommitRow(Corv::i32 y) = 0;
  virtual Corv::i32 GetCommittedRowCount() const = 0;
  virtual Corv::u8* GetRowBuffer(Corv::i32 y) = 0;
};

// Access kinds of GetImageAccess.
inline constexpr Corv::i32 IMAGE_ACCESS_GRAY_WRITER = 4;

class IMAGELIB_API IImageServices : public virtual Corv::IObject {
public:
  // A new white gray image; sizes below 1 or above 32766 and resolutions
  // below 1 raise ERR_BAD_ARGUMENT. The last two arguments must be 0.
  virtual Corv::CPtr<IGrayImage> CreateGrayImage(Corv::i32 width, Corv::i32 height,
                                                 Corv::i32 xResolution, Corv::i32 yResolution,
                                                 Corv::i32 reserved1, Corv::i32 reserved2) = 0;
  // An access object of the given kind over an image of this library, or
  // null when the image or kind is not supported.
  virtual Corv::CPtr<Corv::IObject> GetImageAccess(Corv::IObject* image, Corv::i32 kind) = 0;
};

inline constexpr const char* IMAGE_SERVICES_CLASS = "Image.ImageServices";

// Registers and unregisters the library's creatable classes (the library's
// load and unload).
IMAGELIB_API void RegisterImageLibrary();
IMAGELIB_API void UnregisterImageLibrary();

} // namespace Image
