// Pattern ids: a grapheme code and the number of one pattern variant of it.
#pragma once

#include "Shared/RecTools/Graphemes.h"

#include "corvel/Archive.h"

struct CPatternId {
  // The variant number that stands for every variant of the grapheme.
  static constexpr Corv::u16 AllVariants = 0xFFFF;

  TGraphemeCode Code = 0;
  Corv::u16 Variant = AllVariants;

  constexpr CPatternId() = default;
  constexpr CPatternId(TGraphemeCode code, Corv::u16 variant) : Code(code), Variant(variant) {}

  // Code 0 with every variant.
  bool IsNull() const { return Code == 0 && Variant == AllVariants; }
  // The null id, or a valid grapheme with every variant or a variant in 0..32767.
  bool IsValid() const;
  // Two u16 values, code first; a loaded id that is not valid raises the
  // internal error (source "RecTools\patid", line 44).
  void Serialize(Corv::CArchive& archive);

  bool operator==(const CPatternId&) const = default;
};

// A pair of ids as diff patterns use it: both null, or the second valid, the
// first null or valid, and the first code below the second (signed).
bool IsValidPatternIdPair(const CPatternId& first, const CPatternId& second);
