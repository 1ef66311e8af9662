/*
 * Finds, loads and shares the dictionaries and the cache of well-read words for the whole process.
 * A language id is reduced to its primary language, which selects a Hunspell pair and also keys
 * the loaded dictionaries and the cache, so variants of one language share both. User dictionaries
 * are kept by name and must be registered before they are opened. Cached words are stored folded,
 * and lookups expect text folded the same way.
 */
#include "EngineCore.h"

#include "corvel/Setup.h"
#include "glyphbase/Glyphbase.h"

#include <fstream>

namespace Morphology {

namespace {

// The folder of the Hunspell pairs; "Morphology" "DictionaryFolder" names
// another one.
const Corv::CTextSetup kDictionaryFolder("Morphology", "DictionaryFolder", "/usr/share/hunspell");

struct CStandardName {
  const char* language;
  // File name without its extension; ".aff" and ".dic" are added to it.
  const char* pair;
};
// Primary languages and their pairs; a pair that is not installed gives no
// support.
constexpr CStandardName kStandardNames[] = {
    {"English", "en_US"},  {"Russian", "ru_RU"},    {"German", "de_DE"},  {"French", "fr_FR"},
    {"Spanish", "es_ES"},  {"Italian", "it_IT"},    {"Dutch", "nl_NL"},   {"PortugueseStandard", "pt_PT"},
    {"Polish", "pl_PL"},   {"Ukrainian", "uk_UA"},  {"Czech", "cs_CZ"},   {"Swedish", "sv_SE"},
};

// Tests by opening the file, so an empty file counts as readable.
bool Readable(const std::string& path) { return std::ifstream(path).good(); }

} // namespace

CEngineCore& CEngineCore::Instance() {
  static CEngineCore core;
  return core;
}

// The result does not tell whether the files exist; callers test both with Readable.
std::string CEngineCore::PairBase(Corv::u16 languageId) {
  const Corv::u16 primary = Languages::GetPrimaryLanguage(languageId);
  for (const CStandardName& entry : kStandardNames)
    if (primary != 0 && Languages::GetPrimaryLanguage(Languages::GetId(entry.language)) == primary)
      return kDictionaryFolder.Get() + "/" + entry.pair;
  return {};
}

CLanguageSupport CEngineCore::GetLanguageSupport(Corv::u16 languageId) const {
  const std::string base = PairBase(languageId);
  CLanguageSupport info;
  info.parameter = languageId;
  info.level = !base.empty() && Readable(base + ".aff") && Readable(base + ".dic") ? 2 : 0;
  return info;
}

Corv::CPtr<CEngineDictionary> CEngineCore::OpenStandard(Corv::u16 languageId) {
  const Corv::u16 primary = Languages::GetPrimaryLanguage(languageId);
  // An empty dictionary made for a missing pair is found here too, which is why the warning comes
  // once and files installed later are not noticed until Clear.
  if (auto it = standard_.find(primary); it != standard_.end()) return it->second;
  const std::string base = PairBase(languageId);
  Corv::CPtr<CEngineDictionary> dictionary;
  if (!base.empty() && Readable(base + ".aff") && Readable(base + ".dic")) {
    dictionary = new CHunspellDictionary(primary, base + ".aff", base + ".dic");
  } else {
    // Names the first file that cannot be read, the .aff before the .dic.
    const std::string missing = base.empty() ? std::string("(no dictionary of the language)")
                                             : (Readable(base + ".aff") ? base + ".dic" : base + ".aff");
    Corv::CErrorException warning(Corv::ERR_FILE_NOT_FOUND, {Corv::CUnicodeString::FromUtf8(missing)});
    Corv::Warning(&warning);
    dictionary = new CHunspellDictionary(primary);
  }
  // Stored only after construction succeeds: if the constructor raises on a malformed file,
  // nothing is kept and the next call tries again.
  standard_[primary] = dictionary;
  return dictionary;
}

Corv::CPtr<CEngineDictionary> CEngineCore::OpenUser(const Corv::CUnicodeString& name) const {
  auto it = user_.find(name);
  if (it == user_.end()) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"unknown user dictionary", name);
  return it->second;
}

void CEngineCore::RegisterUser(const Corv::CUnicodeString& name, const Corv::CUnicodeString* words, int count) {
  if (name.IsEmpty() || count < 0 || (count > 0 && !words))
    Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"user dictionary", name);
  // A name registered again gets the new list, while dictionaries already opened under it keep the
  // old words. A count of 0 is allowed, even with null words, and gives an empty dictionary.
  user_[name] = Corv::CPtr<CEngineDictionary>(new CUserDictionary(words, count));
}

void CEngineCore::AddWord(const Corv::CUnicodeString& text, Corv::i32 quality, Corv::u16 languageId) {
  if (text.IsEmpty()) return;
  auto& words = cache_[Languages::GetPrimaryLanguage(languageId)];
  std::u16string folded = Fold(text);
  // The limit holds for each primary language. A full cache turns new words away but still updates
  // the quality of those it has.
  if (words.size() >= MAX_CACHED_WORDS && words.find(folded) == words.end()) return;
  words[std::move(folded)] = quality;
}

Corv::i32 CEngineCore::CachedQuality(Corv::u16 language, const std::u16string& folded) const {
  auto words = cache_.find(language);
  if (words == cache_.end()) return 0;
  auto it = words->second.find(folded);
  return it == words->second.end() ? 0 : it->second;
}

bool CEngineCore::CacheMayBegin(Corv::u16 language, const std::u16string& folded) const {
  auto words = cache_.find(language);
  if (words == cache_.end()) return false;
  // Words sharing a beginning sort together, so the first key not below the prefix decides: with
  // "bat" and "cat" cached, "ca" lands on "cat" and matches, while "cb" lands past the end.
  auto it = words->second.lower_bound(folded);
  return it != words->second.end() && std::u16string_view(it->first).substr(0, folded.size()) == folded;
}

void CEngineCore::Clear() {
  standard_.clear();
  user_.clear();
  cache_.clear();
}

} // namespace Morphology
