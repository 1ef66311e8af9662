/*
 * Turns the name strings of the included table into character sets and shares them with callers by
 * reference. The first lookup builds all the sets at once; later ones only index the array.
 */
#include "Scriptor/Context/Models/ModelNamedSets.h"

#include "corvel/Memory.h"
#include "glyphbase/Glyphbase.h"

#include <array>

namespace {

constexpr const char* kNames[] = {
#define NAMED_SET(id, names) names,
#include "Scriptor/Context/ContextTables.inc"
#undef NAMED_SET
};
constexpr std::size_t kCount = sizeof(kNames) / sizeof(kNames[0]);

} // namespace

const Corv::CUnicodeSet& GetModelNamedSet(TModelNamedSet id) {
  static const std::array<Corv::CUnicodeSet, kCount>* sets = [] {
    // The sets are never freed, so they are built under the default manager, not whichever one the
    // first caller has current.
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    auto* built = new std::array<Corv::CUnicodeSet, kCount>;
    for (std::size_t i = 0; i < kCount; ++i) (*built)[i] = Unicode::CreateSetFromNames(kNames[i]);
    return built;
  }();
  return (*sets)[static_cast<std::size_t>(id)];
}

void RemoveCharacters(Corv::CUnicodeSet& set, const Corv::CUnicodeSet& removed) {
  for (const char16_t c : removed) set.Remove(c);
}

void KeepCharacters(Corv::CUnicodeSet& set, const Corv::CUnicodeSet& kept) {
  // Collected apart, so that set does not change while the loop walks it.
  Corv::CUnicodeSet result;
  for (const char16_t c : set)
    if (kept.Has(c)) result.Add(c);
  set = result;
}

bool HasAnyCharacter(const Corv::CUnicodeSet& set, const Corv::CUnicodeSet& of) {
  for (const char16_t c : of)
    if (set.Has(c)) return true;
  return false;
}
