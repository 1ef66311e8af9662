/*
 * Keeps a head for each grapheme code in one array, so finding a class is a single index. The
 * constructor fills the array from grid strings, and AddClass later joins graphemes that are still
 * their own heads. Both also record the heads in a set, which AddClass consults before it accepts
 * members.
 */
#include "Scriptor/Context/GraphemeClasses.h"

#include "Shared/RecTools/GridStr.h"

#include "corvel/Exception.h"

namespace {
constexpr const char* kSource = "Scriptor/Context/GraphemeClasses";
} // namespace

CGraphemeClasses::CGraphemeClasses(const char* const* strings) {
  for (; strings != nullptr && *strings != nullptr; ++strings) {
    const CGridStr codes(*strings);
    if (codes.GetLength() == 0) CORV_INTERNAL_ERROR(kSource, 43);
    const TGraphemeCode head = codes[0];
    classHeads_.Include(head);
    for (int i = 0; i < codes.GetLength(); ++i) {
      const TGraphemeCode code = codes[i];
      if (!IsValidGrapheme(code)) CORV_INTERNAL_ERROR(kSource, 48);
      // Zero still means unassigned here, so a grapheme repeated within one string fails as well.
      if (heads_[code] != 0) CORV_INTERNAL_ERROR(kSource, 47);
      heads_[code] = static_cast<Corv::u16>(head);
    }
  }
  // Replaces the leftover zeros only after every string is read, since the duplicate check depends
  // on them.
  for (int code = 0; code < GraphemeCodesCount; ++code)
    if (heads_[code] == 0) heads_[code] = static_cast<Corv::u16>(code);
}

void CGraphemeClasses::AddClass(TGraphemeCode head, const CGridSet& members) {
  if (!IsValidGrapheme(head) || GetClass(head) != head) CORV_INTERNAL_ERROR(kSource, 29);
  // Absorbing a class head would leave its members pointing at a grapheme that is no longer its
  // own head.
  if (!(members & classHeads_).IsEmpty()) CORV_INTERNAL_ERROR(kSource, 30);
  classHeads_.Include(head);
  for (TGraphemeCode g = members.FirstElement(); g >= 0; g = members.FindNextElement(g)) {
    if (heads_[g] != static_cast<Corv::u16>(g)) CORV_INTERNAL_ERROR(kSource, 36);
    heads_[g] = static_cast<Corv::u16>(head);
  }
}
