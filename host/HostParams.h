// The host's field parameters and text languages: serialisable and creatable
// by name, so that the module can pool them and re-create its own copies.
#pragma once

#include "host/HostCollection.h"

#include "inc/RecognizerParams.h"

#include <map>
#include <vector>

namespace ScriptorHost {

inline constexpr const char* HOST_PARAMS_CLASS = "ScriptorHost.RecognizerParams";
inline constexpr const char* HOST_TEXT_LANGUAGE_CLASS = "ScriptorHost.TextLanguage";

// Text types of a field.
inline constexpr Corv::i32 TEXT_TYPE_HANDPRINTED = 4;

// Character sets of a language description, by kind.
class CHostCharacterSets {
public:
  Corv::CUnicodeSet Get(Corv::i32 kind) const;
  void Set(Corv::i32 kind, const Corv::CUnicodeSet& characters) { sets_[kind] = characters; }
  void Serialize(Corv::CArchive& archive);

private:
  std::map<Corv::i32, Corv::CUnicodeSet> sets_;
};

// Dictionary descriptions: standard (by language), user (by name) and
// regular-expression (by text) ones, each with a kind and a weight.
template <class I> class CHostDictionary : public I {
public:
  CHostDictionary(Corv::i32 kind, Corv::i32 weight) : kind_(kind), weight_(weight) {}
  Corv::i32 GetKind() const override { return kind_; }
  Corv::i32 GetWeight() const override { return weight_; }

private:
  Corv::i32 kind_;
  Corv::i32 weight_;
};

class CHostStandardDictionary : public CHostDictionary<IStandardDictionaryDescription> {
public:
  CHostStandardDictionary(Corv::i32 kind, Corv::i32 weight, Corv::u16 languageId)
      : CHostDictionary(kind, weight), languageId_(languageId) {}
  Corv::u16 GetLanguageId() const override { return languageId_; }

private:
  Corv::u16 languageId_;
};

class CHostUserDictionary : public CHostDictionary<IUserDictionaryDescription> {
public:
  CHostUserDictionary(Corv::i32 kind, Corv::i32 weight, Corv::CUnicodeString name)
      : CHostDictionary(kind, weight), name_(std::move(name)) {}
  Corv::CUnicodeString GetName() const override { return name_; }

private:
  Corv::CUnicodeString name_;
};

class CHostRegExpDictionary : public CHostDictionary<IRegExpDictionaryDescription> {
public:
  CHostRegExpDictionary(Corv::i32 kind, Corv::i32 weight, Corv::CUnicodeString text)
      : CHostDictionary(kind, weight), text_(std::move(text)) {}
  Corv::CUnicodeString GetText() const override { return text_; }

private:
  Corv::CUnicodeString text_;
};

// Stores a collection of dictionary descriptions (each by its kind of
// description and its fields), or reloads it.
void SerializeDictionaries(Corv::CArchive& archive, CHostCollection& dictionaries);

class CHostLanguageItem : public ITextLanguageItem {
public:
  explicit CHostLanguageItem(Corv::u32 flags) : flags_(flags), dictionaries_(new CHostCollection) {}
  Corv::u32 GetFlags() const override { return flags_; }
  Corv::CUnicodeString GetName() const override { return name_; }
  Corv::CUnicodeSet GetCharacterSet(Corv::i32 kind) const override { return sets_.Get(kind); }
  Corv::u16 GetLanguageId() const override { return languageId_; }
  IRecognizerCollection* GetDictionaryDescriptions() const override { return dictionaries_.get(); }
  void Serialize(Corv::CArchive& archive) override;

  void SetName(const Corv::CUnicodeString& name) { name_ = name; }
  void SetLanguageId(Corv::u16 id) { languageId_ = id; }
  void SetCharacterSet(Corv::i32 kind, const Corv::CUnicodeSet& characters) { sets_.Set(kind, characters); }
  // Appends and references a description.
  void AddDictionary(IDictionaryDescription* dictionary);

private:
  Corv::u32 flags_;
  Corv::CUnicodeString name_;
  Corv::u16 languageId_ = 0;
  CHostCharacterSets sets_;
  Corv::CPtr<CHostCollection> dictionaries_;
};

class CHostTextLanguage : public ITextLanguage {
public:
  CHostTextLanguage() : languages_(new CHostCollection), prohibited_(new CHostCollection) {}
  Corv::u32 GetFlags() const override { return flags_; }
  Corv::CUnicodeSet GetCharacterSet(Corv::i32 kind) const override { return sets_.Get(kind); }
  IRecognizerCollection* GetLanguages() const override { return languages_.get(); }
  IRecognizerCollection* GetProhibitedDictionaries() const override { return prohibited_.get(); }
  // Stores the flags, the character sets, every language and the prohibited
  // dictionaries.
  void Serialize(Corv::CArchive& archive) override;

  void SetFlags(Corv::u32 flags) { flags_ = flags; }
  void SetCharacterSet(Corv::i32 kind, const Corv::CUnicodeSet& characters) { sets_.Set(kind, characters); }
  // Appends a language with these flags; the item stays the text language's.
  CHostLanguageItem& AddLanguage(Corv::u32 flags);
  void AddProhibitedDictionary(IDictionaryDescription* dictionary);

private:
  Corv::u32 flags_ = 0;
  CHostCharacterSets sets_;
  Corv::CPtr<CHostCollection> languages_;
  Corv::CPtr<CHostCollection> prohibited_;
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
