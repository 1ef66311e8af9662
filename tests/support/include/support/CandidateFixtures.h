// Word variants for tests of the model steps that read or spell a
// variant's positions: the candidate characters of each position and the
// flag bytes, offered as GetCount (), GetCandidates (i), HasCharacter (i, c)
// and Flags ().
#pragma once

#include "Scriptor/Context/VariantFlags.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Support {

struct CTestCandidates {
  std::vector<std::u16string> Positions;
  CVariantFlags VariantFlags;

  int GetCount() const { return static_cast<int>(Positions.size()); }
  std::u16string_view GetCandidates(int i) const { return Positions[static_cast<std::size_t>(i)]; }
  bool HasCharacter(int i, char16_t c) const { return GetCandidates(i).find(c) != std::u16string_view::npos; }
  const CVariantFlags& Flags() const { return VariantFlags; }
};

// One position per character of the text.
inline CTestCandidates Spelled(std::u16string_view text, CVariantFlags flags = {}) {
  CTestCandidates variant{{}, flags};
  for (const char16_t c : text) variant.Positions.emplace_back(1, c);
  return variant;
}

// One position per character, except that a part starting with '[' is one
// position of the characters after it.
inline CTestCandidates Positions(std::initializer_list<std::u16string_view> parts) {
  CTestCandidates variant;
  for (const std::u16string_view part : parts)
    if (part.size() > 1 && part[0] == u'[')
      variant.Positions.emplace_back(part.substr(1));
    else
      for (const char16_t c : part) variant.Positions.emplace_back(1, c);
  return variant;
}

} // namespace Support
