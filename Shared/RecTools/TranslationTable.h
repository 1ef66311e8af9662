// Translation tables between graphemes and Unicode text: each record says
// that a grapheme may be written as a string of one to three characters, for
// which languages, how the character is classified and with which flags. A
// table is built from a static list; for list rows of base letters it adds the
// accented forms of the letter's ring through the accent tables.
#pragma once

#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/UnSup/LanguageIdSet.h"

#include "corvel/Containers.h"

#include <memory>
#include <vector>

class CLetterAccentTable;

// Four words classifying a character: class (0..7), class before the last
// change, variant (0..2), variant before the last change.
struct CCharacterDescriptor {
  Corv::i32 Class;
  Corv::i32 PreviousClass;
  Corv::i32 Variant;
  Corv::i32 PreviousVariant;
  bool operator==(const CCharacterDescriptor&) const = default;
};

// Flag bits the table reads or writes; the others are carried for readers.
namespace TranslationFlags {
inline constexpr Corv::u32 Alternative = 0x01;
// A derived form (also set on mark-derived rule variants); stops expansion.
inline constexpr Corv::u32 Derived = 0x02;
inline constexpr Corv::u32 ClearedOnMarkDerived = 0x38;
// Accent rules apply only when the grapheme itself has an accent kind.
inline constexpr Corv::u32 RulesNeedAccentedGrapheme = 0x40;
// Flags at or above this value take only rules of a non-zero kind.
inline constexpr Corv::u32 NonZeroRulesFrom = 0x80;
// The per-language query counts the record even when it is not a base form.
inline constexpr Corv::u32 CountsPerLanguage = 0x100;
} // namespace TranslationFlags

// One row of a static list; the list ends with a null grapheme name.
struct CTranslationSource {
  const char* Grapheme;
  // Blank-separated character names (Windows-1251) of 1 to 3 characters.
  const char* CharacterNames;
  // The record applies only to these languages; null: to every language.
  const CLanguageIdSet* Languages;
  const CCharacterDescriptor* Descriptor;
  Corv::u32 Flags;
};

struct CTranslationRecord {
  Corv::u16 Grapheme;
  char16_t Text[4]; // zero-padded
  const CLanguageIdSet* Languages;
  const CCharacterDescriptor* Descriptor;
  Corv::u32 Flags;

  int TextLength() const;
  // Whether every character of the text is in the set.
  bool TextIn(const Corv::CUnicodeSet& chars) const;
  // Null languages, or the language among them.
  bool AppliesTo(Glyphbase::TLanguageId language) const;
};

class CTranslationTable {
public:
  // Reads the list (null is the internal error "Shared/RecTools/TranslationTable"
  // line 33) with the accent rules of each accent kind. Internal errors of an
  // inconsistent list: a text of no or more than 3 characters (line 51), two
  // records of one grapheme with one text (line 223). The records of a
  // grapheme keep list order; the first is its default text.
  CTranslationTable(const CTranslationSource* list, const CAccentKindEquivalence& rules);
  CTranslationTable(const CTranslationTable&) = delete;
  CTranslationTable& operator=(const CTranslationTable&) = delete;

  int GetRecordCount() const { return records_.GetSize(); }
  const CTranslationRecord& GetRecord(int i) const { return records_[i]; }
  // The position of the first record of a grapheme; count records follow
  // (none for a grapheme outside the table).
  int GetRecords(TGraphemeCode grapheme, int& count) const;
  // The first record of the grapheme with exactly this zero-terminated text,
  // or with a text that holds the character; -1 when there is none.
  int FindRecord(TGraphemeCode grapheme, const char16_t* text) const;
  int FindRecordWithChar(TGraphemeCode grapheme, char16_t c) const;

  // The graphemes of the records whose whole text is in chars (out is cleared
  // first). Per language: base records and those flagged CountsPerLanguage
  // that apply to the language; base per language: base records that apply;
  // base: every base record.
  void GetGraphemesOfCharsForLanguage(CGridSet& out, const Corv::CUnicodeSet& chars,
                                      Glyphbase::TLanguageId language) const;
  void GetBaseGraphemesOfCharsForLanguage(CGridSet& out, const Corv::CUnicodeSet& chars,
                                          Glyphbase::TLanguageId language) const;
  void GetBaseGraphemesOfChars(CGridSet& out, const Corv::CUnicodeSet& chars) const;

  // The descriptors the table made for accented forms, each value once.
  int GetMadeDescriptorCount() const { return static_cast<int>(descriptors_.size()); }
  const CCharacterDescriptor& GetMadeDescriptor(int i) const { return *descriptors_[static_cast<std::size_t>(i)]; }

private:
  void Expand(const CTranslationRecord& record);
  void AddAccentVariant(const CTranslationRecord& record, TAccentKind kind, bool markDerived);
  void AddRuleVariants(const CTranslationRecord& record);
  const CCharacterDescriptor* DescriptorFor(const CCharacterDescriptor& descriptor, Corv::u16 grapheme);
  void SortAndIndex();
  template <class Admits> void CollectGraphemes(CGridSet& out, const Corv::CUnicodeSet& chars, Admits admits) const;

  Corv::CFastArray<CTranslationRecord, 1> records_;
  Corv::CArray<Corv::i32> index_;
  Corv::i32 indexSize_ = 0;
  const CGridAccentTable& gridAccents_;
  const CLetterAccentTable& letterAccents_;
  const CAccentKindEquivalence* rules_; // during construction only
  std::vector<std::unique_ptr<CCharacterDescriptor>> descriptors_;
};
