// The field context: what the context stage knows about one kind of field,
// built once from the text language of a parameters entry and shared by every
// line and character recognised with that entry.
//
// This build keeps the text language, the context flags, the space mode and
// the grapheme and character sets per alphabet; the field has no language
// processors yet, so the sets stay empty.
#pragma once

#include "Shared/RecTools/GridSet.h"
#include "inc/RecognizerParams.h"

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
  Corv::u32 Flags() const { return flags_; }
  Corv::i32 SpaceMode() const { return spaceMode_; }
  // The field's alphabet: bit 3 of the text-language flags.
  int FieldAlphabet() const;

  // Per alphabet (0 or 1).
  const CGridSet& AllowedGraphemes(int alphabet) const { return allowed_[alphabet]; }
  const CGridSet& ExtendedGraphemes(int alphabet) const { return extended_[alphabet]; }
  const CGridSet& AccentMarkGraphemes(int alphabet) const { return accentMarks_[alphabet]; }
  const CGridSet& AccentBaseGraphemes(int alphabet) const { return accentBases_[alphabet]; }
  // What the patterns of the field must cover; the processors fill it.
  const CGridSet& RecognizableGraphemes(int alphabet) const { return recognizable_[alphabet]; }
  CGridSet& RecognizableGraphemes(int alphabet) { return recognizable_[alphabet]; }
  const Corv::CUnicodeSet& ZoneCharacters(int alphabet, int zone) const {
    return zoneCharacters_[alphabet][zone];
  }

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  Corv::CPtr<ITextLanguage> textLanguage_;
  Corv::u16 language_;
  Corv::u32 flags_ = 0;
  Corv::i32 spaceMode_ = SPACE_MODE_NONE;
  CGridSet allowed_[AlphabetCount];
  CGridSet extended_[AlphabetCount];
  CGridSet accentMarks_[AlphabetCount];
  CGridSet accentBases_[AlphabetCount];
  CGridSet recognizable_[AlphabetCount];
  Corv::CUnicodeSet zoneCharacters_[AlphabetCount][ZoneCount];
};
