// A text line object: the prepared line image with its description. This
// build keeps what the page driver hands on; the line factory that divides
// handprinted and comb lines builds on it.
#pragma once

#include "Scriptor/Scriptor/LineDescription.h"

#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Object.h"

class CLine : public Corv::IObject {
public:
  CLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 lineFlags, bool mirrored,
        Corv::i32 slantAddend);

  const CRLEImage& Image() const { return image_; }
  const CLineDescription& Description() const { return description_; }
  CLineDescription& Description() { return description_; }
  Corv::u32 LineFlags() const { return lineFlags_; }
  bool IsMirrored() const { return mirrored_; }
  Corv::i32 SlantAddend() const { return slantAddend_; }

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  CRLEImage image_;
  CLineDescription description_;
  Corv::u32 lineFlags_;
  bool mirrored_;
  Corv::i32 slantAddend_;
};

// Builds the line object of a prepared line image.
Corv::CPtr<CLine> CreateLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 lineFlags,
                             bool mirrored, Corv::i32 slantAddend);
