// Text tools for trace output.
#pragma once

#include "corvel/Corvel.h"

namespace Toolvane {

// Breaks a zero-terminated text into lines of at most 80 characters, cutting
// at spaces where it can; lines are joined by "\n\t". A null text is an
// internal error.
Corv::CUnicodeString WrapText(const char16_t* text);

}  // namespace Toolvane
