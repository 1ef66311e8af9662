#include "Shared/RecTools/StructRecognitionStackManager.h"

Corv::CStackManager& StructRecognitionStackManager() {
  static Corv::CStackManager manager(STRUCT_RECOGNITION_STACK_SIZE);
  return manager;
}

namespace {
// Made at load, before any recognition asks for it.
[[maybe_unused]] const Corv::CStackManager& madeAtLoad = StructRecognitionStackManager();
} // namespace
