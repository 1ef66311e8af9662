// Byte features of a character's strokes for the vector patterns and the
// check-mark recognisers: every byte is 0 or 1, counts and measures are
// thermometer codes. A holder owns one feature vector and computes it from a
// vector image; CVectorFeatures lists the active feature numbers.
#pragma once

#include "Shared/RecTools/VectorImage.h"

#include "corvel/Corvel.h"

#include <memory>

class CVectorFeaturesHolder {
public:
  virtual ~CVectorFeaturesHolder() = default;
  CVectorFeaturesHolder(const CVectorFeaturesHolder&) = delete;
  CVectorFeaturesHolder& operator=(const CVectorFeaturesHolder&) = delete;

  // Overwrites the whole feature vector.
  virtual void CalculateFeatures(const CVectorImage& image) = 0;

  const Corv::u8* GetFeatures() const { return features_; }
  Corv::i32 GetSize() const { return size_; }

protected:
  // A buffer of size bytes, not cleared.
  explicit CVectorFeaturesHolder(Corv::i32 size);
  Corv::u8* Buffer() { return features_; }

private:
  std::unique_ptr<Corv::u8[]> buffer_;
  Corv::u8* features_;
  Corv::i32 size_;
};

// The active feature numbers of a byte vector: every 4k with byte 4k set,
// then every 4k + 1, 4k + 2 and 4k + 3 (k ascending in each pass), each kept
// modulo 256. A size that is not a multiple of 4 is an internal error.
class CVectorFeatures {
public:
  CVectorFeatures(const Corv::u8* features, Corv::i32 size);

  Corv::i32 GetCount() const { return numbers_.GetSize(); }
  Corv::u32 operator[](Corv::i32 i) const { return numbers_[i]; }
  const Corv::u32* begin() const { return numbers_.begin(); }
  const Corv::u32* end() const { return numbers_.end(); }

private:
  Corv::CFastArray<Corv::u32, 64> numbers_;
};
