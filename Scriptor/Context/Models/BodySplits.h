// Where a model may put a variant's body: the leading split chooses body
// begins, the trailing split body ends, over a variant that offers
// GetCount () and GetCandidates (i) (a position's candidate characters as a
// string view). Each answer lists the bounds in the order the variants end
// up in their list: the copies first, the variant's own bound last.
#pragma once

#include "corvel/String.h"
#include "glyphbase/Glyphbase.h"

#include <string_view>
#include <vector>

namespace BodySplits {

inline bool HasAny(std::u16string_view candidates, const Corv::CUnicodeSet& set) {
  for (const char16_t c : candidates)
    if (set.Has(c)) return true;
  return false;
}

inline bool HasOnly(std::u16string_view candidates, const Corv::CUnicodeSet& set) {
  for (const char16_t c : candidates)
    if (!set.Has(c)) return false;
  return true;
}

// Body begins for a body that ends at bodyEnd. k, the longest run of
// leading positions from the first, stops at bodyEnd - 1 so that one body
// position stays; every p below k that can be body gives a copy, unless it
// can only be leading and such splits are not allowed.
template <class TVariant>
std::vector<int> LeadingBegins(const TVariant& variant, int bodyEnd, const Corv::CUnicodeSet& leading,
                               const Corv::CUnicodeSet& body, bool splitAllowed) {
  int k = 0;
  while (k < bodyEnd - 1 && HasAny(variant.GetCandidates(k), leading)) ++k;
  std::vector<int> begins;
  for (int p = k - 1; p >= 0; --p) {
    const std::u16string_view candidates = variant.GetCandidates(p);
    if (!HasAny(candidates, body)) continue;
    if (HasOnly(candidates, leading) && !splitAllowed) continue;
    begins.push_back(p);
  }
  begins.push_back(k);
  return begins;
}

// Body ends for a body that begins at bodyBegin. e is the smallest position
// from bodyBegin + 1 on from which every position can be trailing; every p
// from e on that can be body and offers no line break gives a copy ending
// after it, unless it can only be trailing and such splits are not allowed.
template <class TVariant>
std::vector<int> TrailingEnds(const TVariant& variant, int bodyBegin, const Corv::CUnicodeSet& trailing,
                              const Corv::CUnicodeSet& body, bool splitAllowed) {
  const int count = variant.GetCount();
  int e = count;
  while (e - 1 >= bodyBegin + 1 && HasAny(variant.GetCandidates(e - 1), trailing)) --e;
  std::vector<int> ends;
  for (int p = e; p < count; ++p) {
    const std::u16string_view candidates = variant.GetCandidates(p);
    if (!HasAny(candidates, body) || candidates.find(Glyphbase::SymbolNewLine) != std::u16string_view::npos)
      continue;
    if (HasOnly(candidates, trailing) && !splitAllowed) continue;
    ends.push_back(p + 1);
  }
  ends.push_back(e);
  return ends;
}

} // namespace BodySplits
