// Grid maps: for each grapheme, the Unicode texts (one to three characters,
// all of one length) into which it may be translated for a language. The
// process keeps two pairs, one map per alphabet of a field: the class maps
// (base texts) and the character maps (base and secondary texts), each with
// the language it was last built for.
#pragma once

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/TranslationTable.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

#include <string_view>

class CGridMap {
public:
  // Which translation records a map takes for a language.
  enum class TFilter {
    Classes,   // neither alternative nor derived, used for the language
    Characters // not alternative, used for the language
  };

  // An empty map that builds under the current manager: a heap manager or
  // the default one (internal error GRIDMAP line 31 otherwise).
  CGridMap();
  // The texts of map whose characters all lie in the set (line 49 as above).
  CGridMap(const CGridMap& map, const Corv::CUnicodeSet& characters);
  CGridMap(const CGridMap&) = delete;
  CGridMap& operator=(const CGridMap&) = delete;
  ~CGridMap();

  // Sizes the index to the highest valid grapheme + 1, zeroed; no texts.
  void Clear();
  // Clears the map and adds, in table order, the texts of the records the
  // filter takes for the language.
  void Build(const CTranslationTable& table, TFilter filter, Glyphbase::TLanguageId language);
  // Appends a text of a valid grapheme (GRIDMAP line 160) whose length is
  // that of its texts (line 174); at most 65535 characters (line 198) and 255
  // texts per grapheme (line 199).
  void AddTexts(TGraphemeCode grapheme, std::u16string_view text);

  static bool Takes(const CTranslationRecord& record, TFilter filter, Glyphbase::TLanguageId language);

  int GetIndexSize() const { return index_.GetSize(); }
  // Zero for a grapheme beyond the index.
  int GetTextCount(TGraphemeCode grapheme) const;
  int GetTextLength(TGraphemeCode grapheme) const;
  // The i-th text (zero-terminated) of a grapheme that has it.
  const char16_t* GetText(TGraphemeCode grapheme, int i) const;
  bool HasText(TGraphemeCode grapheme, std::u16string_view text) const;
  // The graphemes with a text whose characters all lie in inside and at
  // least one lies in some.
  CGridSet GetGraphemesWithTexts(const Corv::CUnicodeSet& some, const Corv::CUnicodeSet& inside) const;
  int GetCharacterCount() const { return characters_.GetSize(); }
  int GetUnusedCount() const { return unused_; }

private:
  struct CEntry {
    Corv::u8 Count;
    Corv::u8 Length;
    Corv::u16 Offset;
  };
  Corv::IMemoryManager* BuildManager() const;

  Corv::IMemoryManager* manager_; // null: the default manager
  Corv::CArray<CEntry> index_;
  Corv::CArray<char16_t> characters_;
  int unused_ = 0;
};

// The process-wide maps of alphabet 0 and 1, from the two translation
// tables; rebuilt in place for a language.
const CGridMap& GetGraphemeClassMap(int alphabet);
const CGridMap& GetGraphemeCharacterMap(int alphabet);
void UpdateGraphemeClassesForLanguage(Glyphbase::TLanguageId language);
void UpdateGraphemeCharactersForLanguage(Glyphbase::TLanguageId language);
// The languages the maps were last built for; -1 before the first build.
Corv::i32 CurrentGraphemeClassLanguage();
Corv::i32 CurrentGraphemeCharacterLanguage();
