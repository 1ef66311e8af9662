// The engine's process-wide state: the language table of the standard
// dictionaries (each loaded once), the host's user dictionaries and the cache
// of words read well. The engine and request-processor objects share it.
#pragma once

#include "EngineDictionary.h"

#include <map>

namespace Morphology {

class CEngineCore {
public:
  static CEngineCore& Instance();

  // Level 2 when the language's pair is readable, else 0; the parameter is
  // the language id.
  CLanguageSupport GetLanguageSupport(Corv::u16 languageId) const;
  // The standard dictionary of a language; a missing pair gives an empty
  // dictionary and one warning naming the file.
  Corv::CPtr<CEngineDictionary> OpenStandard(Corv::u16 languageId);
  // A registered user dictionary; an unknown name raises ERR_BAD_ARGUMENT.
  Corv::CPtr<CEngineDictionary> OpenUser(const Corv::CUnicodeString& name) const;
  void RegisterUser(const Corv::CUnicodeString& name, const Corv::CUnicodeString* words, int count);

  static constexpr std::size_t MAX_CACHED_WORDS = 10000;
  void AddWord(const Corv::CUnicodeString& text, Corv::i32 quality, Corv::u16 languageId);
  // The quality of a cached folded word of a primary language, or 0.
  Corv::i32 CachedQuality(Corv::u16 language, const std::u16string& folded) const;
  bool CacheMayBegin(Corv::u16 language, const std::u16string& folded) const;

  // Drops everything (the module's unload).
  void Clear();

private:
  // The pair's base path (folder / name), empty for a language without one.
  static std::string PairBase(Corv::u16 languageId);

  std::map<Corv::u16, Corv::CPtr<CEngineDictionary>> standard_;
  std::map<Corv::CUnicodeString, Corv::CPtr<CEngineDictionary>> user_;
  std::map<Corv::u16, std::map<std::u16string, Corv::i32>> cache_;
};

} // namespace Morphology
