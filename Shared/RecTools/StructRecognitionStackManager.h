// The one process-wide stack manager of character recognition runs: the
// vector image recogniser, the single-character recognition and the
// check-mark recognisers make it current for a run and reset it afterwards.
// The structural recogniser measures its byte budgets on it.
#pragma once

#include "corvel/Memory.h"

#include <cstddef>

// Size of the first chunk; more chunks are added as a run needs them.
inline constexpr std::size_t STRUCT_RECOGNITION_STACK_SIZE = 524288;

Corv::CStackManager& StructRecognitionStackManager();
