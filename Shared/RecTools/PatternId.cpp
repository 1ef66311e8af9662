/*
 * Checks pattern ids and stores them as two 16-bit values, with the validity test run on loading.
 */
#include "Shared/RecTools/PatternId.h"

#include "corvel/Exception.h"

bool CPatternId::IsValid() const {
  if (IsNull()) return true;
  return IsValidGrapheme(Code) && (Variant == AllVariants || Variant <= 0x7FFF);
}

void CPatternId::Serialize(Corv::CArchive& archive) {
  // The temporary serves both directions: it carries the code out when storing and in when
  // loading.
  Corv::u16 code = static_cast<Corv::u16>(Code);
  archive.Serialize(code);
  archive.Serialize(Variant);
  Code = static_cast<TGraphemeCode>(code);
  if (archive.IsLoading() && !IsValid()) CORV_INTERNAL_ERROR("RecTools\\patid", 44);
}

bool IsValidPatternIdPair(const CPatternId& first, const CPatternId& second) {
  if (first.IsNull() && second.IsNull()) return true;
  if (!second.IsValid() || !first.IsValid()) return false;
  return first.Code < second.Code;
}
