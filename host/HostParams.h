// The host's field parameters and text languages: serialisable and creatable
// by name, so that the module can pool them and re-create its own copies.
#pragma once

#include "host/HostCollection.h"

#include "inc/RecognizerParams.h"

#include <vector>

namespace ScriptorHost {

inline constexpr const char* HOST_PARAMS_CLASS = "ScriptorHost.RecognizerParams";
inline constexpr const char* HOST_TEXT_LANGUAGE_CLASS = "ScriptorHost.TextLanguage";

// Text types of a field.
inline constexpr Corv::i32 TEXT_TYPE_HANDPRINTED = 4;

class CHostLanguageItem : public ITextLanguageItem {
public:
  explicit CHostLanguageItem(Corv::u32 flags) : flags_(flags) {}
  Corv::u32 GetFlags() const override { return flags_; }

private:
  Corv::u32 flags_;
};

class CHostTextLanguage : public ITextLanguage {
public:
  CHostTextLanguage() : languages_(new CHostCollection) {}
  Corv::u32 GetFlags() const override { return flags_; }
  IRecognizerCollection* GetLanguages() const override { return languages_.get(); }
  // Stores the flags and the flags of every language.
  void Serialize(Corv::CArchive& archive) override;

  void SetFlags(Corv::u32 flags) { flags_ = flags; }
  void AddLanguage(Corv::u32 flags);

private:
  Corv::u32 flags_ = 0;
  Corv::CPtr<CHostCollection> languages_;
};

class CHostRecognizerParams : public IRecognizerParams {
public:
  CHostRecognizerParams() : CHostRecognizerParams(new CHostTextLanguage, CFlagsForm::FirstWordAndAllowed) {}
  Corv::i32 GetTextType() const override { return textType_; }
  Corv::CPtr<ITextLanguage> GetTextLanguage() const override { return textLanguage_; }
  Corv::i32 GetCaseMode() const override { return caseMode_; }
  Corv::i32 GetKindCode() const override { return kindCode_; }
  Corv::u16 GetLanguageId() const override { return languageId_; }
  Corv::CUnicodeString GetTag() const override { return tag_; }
  Corv::i32 GetHighlightMode() const override { return highlightMode_; }
  // Null when the flag list is empty.
  const Corv::u32* GetFlags() const override { return flags_.empty() ? nullptr : flags_.data(); }
  // Everything above, the text language included.
  void Serialize(Corv::CArchive& archive) override;

  CHostTextLanguage& TextLanguage() { return *textLanguage_; }
  void SetTextType(Corv::i32 value) { textType_ = value; }
  void SetKindCode(Corv::i32 value) { kindCode_ = value; }
  void SetLanguageId(Corv::u16 value) { languageId_ = value; }
  void SetTag(const Corv::CUnicodeString& value) { tag_ = value; }
  // One flags word, or the whole list of words.
  void SetFlags(Corv::u32 flags) { flags_.assign(1, flags); }
  void SetFlags(std::vector<Corv::u32> flags) { flags_ = std::move(flags); }
  // The characters the field may hold (empty: all of its language).
  void SetAllowedCharacters(const Corv::CUnicodeString& value) { allowed_ = value; }
  const Corv::CUnicodeString& AllowedCharacters() const { return allowed_; }

protected:
  // How the flags are stored: the first word followed by the allowed
  // characters, or every word as a counted list (no allowed characters).
  enum class CFlagsForm { FirstWordAndAllowed, CountedWords };
  // The parameters take a reference to the text language.
  CHostRecognizerParams(CHostTextLanguage* textLanguage, CFlagsForm form)
      : form_(form), textLanguage_(textLanguage) {}

private:
  CFlagsForm form_;
  Corv::i32 textType_ = TEXT_TYPE_HANDPRINTED;
  Corv::i32 caseMode_ = 0;
  Corv::i32 kindCode_ = 0;
  Corv::u16 languageId_ = 0;
  Corv::CUnicodeString tag_;
  Corv::i32 highlightMode_ = 0;
  std::vector<Corv::u32> flags_ = {0};
  Corv::CUnicodeString allowed_;
  Corv::CPtr<CHostTextLanguage> textLanguage_;
};

// Registers the two creatable classes (counted).
void RegisterHostParams();
void UnregisterHostParams();

} // namespace ScriptorHost
