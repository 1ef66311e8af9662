// The feature holder base and the list of active features.
#include "Shared/RecTools/VectorFeatures.h"

// features_ takes its value from buffer_, so buffer_ must stay declared before it in the class.
CVectorFeaturesHolder::CVectorFeaturesHolder(Corv::i32 size)
    : buffer_(new Corv::u8[static_cast<std::size_t>(size)]), features_(buffer_.get()), size_(size) {}

CVectorFeatures::CVectorFeatures(const Corv::u8* features, Corv::i32 size) {
  if (size % 4 != 0) CORV_INTERNAL_ERROR("Shared/RecTools/VectorFeatures", 17);
  // With bytes 1, 4 and 6 set, the passes list 4, 1, 6.
  for (Corv::i32 pass = 0; pass < 4; ++pass)
    for (Corv::i32 i = pass; i < size; i += 4)
      if (features[i] != 0) numbers_.Add(static_cast<Corv::u32>(i % 256));
}
