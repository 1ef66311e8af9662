// The host's field parameters and text languages: serialisable and creatable
// by name, so that the module can pool them and re-create its own copies.
#pragma once

#include "host/HostTextBlock.h"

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
  void Serialize(Corv::CArchive& archive) override;

  void SetFlags(Corv::u32 flags) { flags_ = flags; }
  void AddLanguage(Corv::u32 flags);

private:
  Corv::u32 flags_ = 0;
  Corv::CPtr<CHostCollection> languages_;
};

class CHostRecognizerParams : public IRecognizerParams {
public:
  CHostRecognizerParams() : textLanguage_(new CHostTextLanguage) {}
  Corv::i32 GetTextType() const override { return textType_; }
  Corv::CPtr<ITextLanguage> GetTextLanguage() const override { return textLanguage_; }
  Corv::i32 GetCaseMode() const override { return caseMode_; }
  Corv::i32 GetKindCode() const override { return kindCode_; }
  Corv::u16 GetLanguageId() const override { return languageId_; }
  Corv::CUnicodeString GetTag() const override { return tag_; }
  Corv::i32 GetHighlightMode() const override { return highlightMode_; }
  const Corv::u32* GetFlags() const override { return flags_; }
  void Serialize(Corv::CArchive& archive) override;

  CHostTextLanguage& TextLanguage() { return *textLanguage_; }
  void SetTextType(Corv::i32 value) { textType_ = value; }
  void SetKindCode(Corv::i32 value) { kindCode_ = value; }
  void SetLanguageId(Corv::u16 value) { languageId_ = value; }
  void SetTag(const Corv::CUnicodeString& value) { tag_ = value; }
  void SetFlags(Corv::u32 flags) { flags_[0] = flags; }
  // The characters the field may hold (empty: all of its language).
  void SetAllowedCharacters(const Corv::CUnicodeString& value) { allowed_ = value; }
  const Corv::CUnicodeString& AllowedCharacters() const { return allowed_; }

private:
  Corv::i32 textType_ = TEXT_TYPE_HANDPRINTED;
  Corv::i32 caseMode_ = 0;
  Corv::i32 kindCode_ = 0;
  Corv::u16 languageId_ = 0;
  Corv::CUnicodeString tag_;
  Corv::i32 highlightMode_ = 0;
  Corv::u32 flags_[1] = {0};
  Corv::CUnicodeString allowed_;
  Corv::CPtr<CHostTextLanguage> textLanguage_;
};

// Registers the two creatable classes (counted).
void RegisterHostParams();
void UnregisterHostParams();

} // namespace ScriptorHost
