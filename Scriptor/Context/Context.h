// The field context: what the context stage knows about one kind of field,
// built once from the text language of a parameters entry and shared by every
// line and character recognised with that entry.
//
// This build keeps the text language, the context flags, the space mode, the
// grapheme and character sets per alphabet and the scripts of the languages;
// the field has no language processors yet, so the sets stay empty unless a
// caller fills them.
#pragma once

#include "Scriptor/Context/GridMap.h"
#include "Scriptor/Context/PunctuationSet.h"
#include "Shared/RecTools/GridSet.h"
#include "inc/RecognizerParams.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"
#include "corvel/Object.h"
#include "corvel/String.h"

class CContext {
public:
  static constexpr int AlphabetCount = 2;
  static constexpr int ZoneCount = 3;

  // Context flags.
  static constexpr Corv::u32 FLAG_PARAMS_SELECTED = 0x4;
  static constexpr Corv::u32 FLAG_SPACE_RULE_DECIDED = 0x10;
  static constexpr Corv::u32 FLAG_PARAMS_0X100 = 0x80;

  // Space modes.
  static constexpr Corv::i32 SPACE_MODE_NONE = 0;
  static constexpr Corv::i32 SPACE_MODE_NO_SPACE = 1;
  static constexpr Corv::i32 SPACE_MODE_SPACE_ALLOWED = 2;

  // References the text language (not null).
  CContext(ITextLanguage* textLanguage, Corv::u16 language);
  ~CContext();
  CContext(const CContext&) = delete;
  CContext& operator=(const CContext&) = delete;

  // Creates the field's language processors and fills the sets; called once,
  // right after construction.
  void CreateProcessors();

  // Sets the context flags and the space mode for the selected parameters
  // (not null: internal error "Scriptor/Context/CONTEXT" line 527).
  void PrepareForParams(const IRecognizerParams* params);

  ITextLanguage* TextLanguage() const { return textLanguage_.get(); }
  Corv::u16 Language() const { return language_; }
  // The user's default language when it is one of the field's languages;
  // else the last language's id; else (no language, or id 0) the user's
  // default. Chosen at construction.
  Corv::u16 DefaultLanguage() const { return defaultLanguage_; }
  // The field's languages, in the text language's order; an index out of
  // range is an internal error.
  int GetLanguageCount() const;
  ITextLanguageItem& GetLanguageItem(int i) const;
  // One language of the field has the language flag (bit 0) and the
  // alphabet bit (bit 2) equal to alphabet.
  bool HasNaturalLanguage(int alphabet) const;
  // The field has no language, or one with the language flag.
  bool HasNaturalOrNoLanguage() const;
  // The text language's character set of a kind: 0 allowed in the field, 1
  // taken out of every model set, 2 leading, 3 trailing punctuation.
  Corv::CUnicodeSet GetFieldCharacterSet(Corv::i32 kind) const { return textLanguage_->GetCharacterSet(kind); }
  Corv::u32 Flags() const { return flags_; }
  Corv::i32 SpaceMode() const { return spaceMode_; }
  // The field's alphabet: bit 3 of the text-language flags.
  int FieldAlphabet() const;

  // Per alphabet (0 or 1): set A, the union of the zone sets; set B, A
  // closed under substitutes; sets C and D, the accent marks and bases of
  // B; set E = B, C and D, which the patterns of the field must cover; set
  // F, the graphemes the context language confirms. The processors fill
  // them (the non-const forms).
  const CGridSet& AllowedGraphemes(int alphabet) const { return allowed_[alphabet]; }
  CGridSet& AllowedGraphemes(int alphabet) { return allowed_[alphabet]; }
  const CGridSet& ExtendedGraphemes(int alphabet) const { return extended_[alphabet]; }
  CGridSet& ExtendedGraphemes(int alphabet) { return extended_[alphabet]; }
  const CGridSet& AccentMarkGraphemes(int alphabet) const { return accentMarks_[alphabet]; }
  CGridSet& AccentMarkGraphemes(int alphabet) { return accentMarks_[alphabet]; }
  const CGridSet& AccentBaseGraphemes(int alphabet) const { return accentBases_[alphabet]; }
  CGridSet& AccentBaseGraphemes(int alphabet) { return accentBases_[alphabet]; }
  const CGridSet& RecognizableGraphemes(int alphabet) const { return recognizable_[alphabet]; }
  CGridSet& RecognizableGraphemes(int alphabet) { return recognizable_[alphabet]; }
  const CGridSet& LanguageConfirmedGraphemes(int alphabet) const { return languageConfirmed_[alphabet]; }
  CGridSet& LanguageConfirmedGraphemes(int alphabet) { return languageConfirmed_[alphabet]; }
  const CGridSet& ZoneGraphemes(int alphabet, int zone) const { return zoneGraphemes_[alphabet][zone]; }
  CGridSet& ZoneGraphemes(int alphabet, int zone) { return zoneGraphemes_[alphabet][zone]; }
  // The characters of each zone, and their union.
  const Corv::CUnicodeSet& ZoneCharacters(int alphabet, int zone) const {
    return zoneCharacters_[alphabet][zone];
  }
  Corv::CUnicodeSet& ZoneCharacters(int alphabet, int zone) { return zoneCharacters_[alphabet][zone]; }
  const Corv::CUnicodeSet& AlphabetCharacters(int alphabet) const { return alphabetCharacters_[alphabet]; }
  Corv::CUnicodeSet& AlphabetCharacters(int alphabet) { return alphabetCharacters_[alphabet]; }

  // The punctuation the field's languages allow before and after a word.
  const CPunctuationSet& LeadingPunctuation() const { return leadingPunctuation_; }
  const CPunctuationSet& TrailingPunctuation() const { return trailingPunctuation_; }

  // The process-wide maps of the alphabet, rebuilt first when they were
  // built for another language than the context's.
  const CGridMap& GetGraphemeClassMap(int alphabet) const;
  const CGridMap& GetGraphemeCharacterMap(int alphabet) const;
  // The script of language i of the field (0 Latin .. 4 Hebrew, 5 none),
  // computed from its letters on first use; i out of range is the internal
  // error line 579.
  Corv::i32 GetLanguageScript(int i);
  // The script of a field language found by identity (cached), else
  // computed for the item without caching.
  Corv::i32 GetLanguageScriptOf(const ITextLanguageItem& item);
  // Every character the grapheme stands for in the field's alphabet (its
  // texts in the character map), less those outside the alphabet's
  // characters.
  void GetAllowedCharacters(Corv::CUnicodeString& out, TGraphemeCode grapheme) const;

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  Corv::u16 ChooseDefaultLanguage() const;

  Corv::CPtr<ITextLanguage> textLanguage_;
  Corv::u16 language_;
  Corv::u16 defaultLanguage_ = 0;
  Corv::u32 flags_ = 0;
  Corv::i32 spaceMode_ = SPACE_MODE_NONE;
  CGridSet allowed_[AlphabetCount];
  CGridSet extended_[AlphabetCount];
  CGridSet accentMarks_[AlphabetCount];
  CGridSet accentBases_[AlphabetCount];
  CGridSet recognizable_[AlphabetCount];
  CGridSet languageConfirmed_[AlphabetCount];
  CGridSet zoneGraphemes_[AlphabetCount][ZoneCount];
  Corv::CUnicodeSet zoneCharacters_[AlphabetCount][ZoneCount];
  Corv::CUnicodeSet alphabetCharacters_[AlphabetCount];
  CPunctuationSet leadingPunctuation_;
  CPunctuationSet trailingPunctuation_;
  Corv::CArray<Corv::i32> languageScripts_;
};
