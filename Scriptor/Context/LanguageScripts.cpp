/*
 * Finds the script of a language by counting how many characters of its alphabet fall into each of
 * five fixed letter sets, and remembers the answer per language id. A module initializer entry
 * ties the cache to the module's lifetime: it seeds valid ids with ScriptNone and later empties
 * the cache. GetLanguageScript replaces a seed once a query finds a script.
 */
#include "Scriptor/Context/LanguageScripts.h"

#include "Shared/RecTools/InitializerList.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

#include <array>

namespace {

Corv::CHashMap<Glyphbase::TLanguageId, Corv::i32> g_cache;
CInitializerListEntry g_entry(PRIORITY_GRAPHEME_CLASSES, FillLanguageScriptCache, EmptyLanguageScriptCache);

// The basic letters of a block of the language library's letters.
Corv::CUnicodeSet LettersBetween(std::initializer_list<std::pair<char16_t, char16_t>> ranges) {
  // Both ends of a range are included, and codes that the library does not count as letters are
  // left out.
  Corv::CUnicodeSet letters;
  for (auto [first, last] : ranges)
    for (char16_t c = first; c <= last; ++c)
      if (Unicode::GetLetters().Has(c)) letters.Add(c);
  return letters;
}

} // namespace

const Corv::CUnicodeSet& GetScriptAlphabet(int script) {
  // Built under the runtime heap, whatever heap the first caller runs in.
  static const std::array<Corv::CUnicodeSet, ScriptNone> alphabets = [] {
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    return std::array<Corv::CUnicodeSet, ScriptNone>{
        Corv::CUnicodeSet(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
        LettersBetween({{u'\u0401', u'\u0401'}, {u'\u0410', u'\u044F'}, {u'\u0451', u'\u0451'}}),
        LettersBetween({{u'\u0391', u'\u03A9'}, {u'\u03B1', u'\u03C9'}}),
        LettersBetween({{u'\u0531', u'\u0556'}, {u'\u0561', u'\u0586'}}),
        LettersBetween({{u'\u05D0', u'\u05EA'}}),
    };
  }();
  // The index must be 0 to 4; ScriptNone is one past the last alphabet.
  return alphabets[static_cast<std::size_t>(script)];
}

Corv::i32 GetCharacterSetScript(const Corv::CUnicodeSet& characters) {
  Corv::i32 best = ScriptNone;
  int bestCount = 0;
  for (int script = 0; script < ScriptNone; ++script) {
    const Corv::CUnicodeSet& alphabet = GetScriptAlphabet(script);
    int count = 0;
    for (char16_t c : characters) count += alphabet.Has(c) ? 1 : 0;
    // Strictly greater, so the earlier script wins a tie: 3 Latin and 3 Cyrillic characters give
    // 0. An empty set never exceeds the initial count of 0 and gives ScriptNone.
    if (count > bestCount) {
      best = script;
      bestCount = count;
    }
  }
  return best;
}

Corv::i32 GetLanguageScript(Glyphbase::TLanguageId language) {
  if (!Languages::IsValidId(language)) return ScriptNone;
  auto found = g_cache.find(language);
  // ScriptNone in the cache means that no script has been found yet, so seeded entries go on to
  // the computation.
  if (found != g_cache.end() && found->second != ScriptNone) return found->second;
  const Corv::i32 script = GetCharacterSetScript(Languages::GetAlphabet(language));
  Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager()); // the cache outlives requests
  g_cache[language] = script;
  return script;
}

void FillLanguageScriptCache() {
  Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
  g_cache.clear();
  for (Glyphbase::TLanguageId id : Languages::GetValidIds()) g_cache.emplace(id, ScriptNone);
}

void EmptyLanguageScriptCache() { g_cache.clear(); }

bool IsLanguageScriptCached(Glyphbase::TLanguageId language) { return g_cache.count(language) != 0; }

void RegisterLanguageScripts() {
  // An entry with an owner is already in a list, so a repeated call does not add it twice.
  if (g_entry.Owner() == nullptr) ModuleInitializers.Add(&g_entry);
}

void UnregisterLanguageScripts() {
  if (g_entry.Owner() != nullptr) g_entry.Owner()->Remove(&g_entry);
}
