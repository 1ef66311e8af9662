// The framework's rectangle: left, top, right, bottom.
#pragma once

#include "corvel/Types.h"

namespace Corv {

struct CRect {
  i32 left = 0;
  i32 top = 0;
  i32 right = 0;
  i32 bottom = 0;

  constexpr i32 Width() const { return right - left; }
  constexpr i32 Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool operator==(const CRect&) const = default;
};

} // namespace Corv
