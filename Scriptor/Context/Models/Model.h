// The base of the language models. A model judges word variants of one kind
// for a language processor: it holds the characters it allows before, in
// and after a word body, its kind tags, its dictionary setup and a serial
// number that breaks the last ties between variants.
//
// This build holds the setup half of a model: construction, the tags and
// their class check, the set preparation of Initialize, the punctuation
// setup, the dictionary questions, the weight percent and the quick test of
// a variant. Filtering and results need the context variant.
#pragma once

#include "Scriptor/Context/Context.h"
#include "Scriptor/Context/DictionaryRequestProcessor.h"
#include "Scriptor/Context/Models/BodySplits.h"
#include "Scriptor/Context/Models/ModelTag.h"
#include "Scriptor/Context/VariantFlags.h"
#include "Scriptor/FragmRec/ContextFragment.h"

#include "corvel/Memory.h"
#include "corvel/String.h"
#include "glyphbase/Glyphbase.h"

#include <memory>
#include <string_view>

class CModel {
public:
  // Kinds of GetCharacterSet.
  static constexpr int SET_LEADING = 0;
  static constexpr int SET_BODY = 1;
  static constexpr int SET_TRAILING = 2;
  // The alphabet argument that takes the language item's alphabet bit (an
  // item is then needed: internal error line 116).
  static constexpr Corv::u32 ALPHABET_OF_ITEM = 2;

  // Takes the next serial number. With a language item, its alphabet bit
  // (flag bit 2) must equal the alphabet (internal error line 116); the
  // model's language is then the item's id, else 0.
  CModel(CContext* context, ITextLanguageItem* languageItem, Corv::u32 alphabet);
  virtual ~CModel();
  CModel(const CModel&) = delete;
  CModel& operator=(const CModel&) = delete;

  // Start of a fragment: remember it (results are dropped).
  virtual void Reset(CContextFragment* fragment);
  // End of a fragment's use: forget it.
  virtual void Clear();
  // The model's own weight of a body of this many characters.
  virtual Corv::i32 GetLengthWeight(Corv::i32 length) const = 0;
  // The percentage of the general length table in the blended weight: 100
  // when the state is 0 and a dictionary can be used now, else 0.
  virtual Corv::i32 GetWeightPercent(Corv::i32 length, Corv::u32 dictionaryState) const;
  // Without a request processor false; for a dictionary-only item true;
  // else whether the fragment's dictionary field is 0.
  virtual bool CanUseDictionary() const;
  virtual bool IsFormatModel() const { return false; }
  // The item's language flag; without an item, whether the field has a
  // natural language of the model's alphabet.
  virtual bool IsDescriptionFlagSet() const;

  // The tag of the model's own class.
  virtual const CModelTag& ClassTag() const = 0;

  void AddTag(const CModelTag& tag);
  bool HasTag(const CModelTag& tag) const { return tags_[0] == &tag || tags_[1] == &tag; }
  // The length score of a body of this length at this weight percent: the
  // model's weight blended with the general length table.
  Corv::i32 GetLengthScore(Corv::i32 length, Corv::i32 percent) const;

  // Checks the tags against the model's class (internal errors 147 and
  // 150), then Initialize. The processor calls this, never Initialize.
  bool InitializeChecked();

  // The quick test of a variant, over what it offers: GetCount (),
  // GetCandidates (i) (the candidate characters of a position, as a string
  // view) and Flags (). A variant that needs a dictionary (cannot-win mark,
  // or a dictionary-only model) is refused unless its dictionary state is 0
  // and a dictionary can be used; its positions must read as leading, body
  // and trailing runs to the end; "NewLine" before the last position needs
  // a body that holds it; a model that requires an inner character needs a
  // position that can be one.
  template <class TVariant> bool AcceptsVariant(const TVariant& variant) const;

  // Kind 0 leading, 1 body, 2 trailing; another kind is the internal error
  // line 411 (should it return, the body set).
  const Corv::CUnicodeSet& GetCharacterSet(int kind) const;
  // Kind 1 monolingual over the first item, kind 2 bilingual over the first
  // two, with the option as the processors' mode flag. A processor already
  // there is the internal error 311 (318 for kind 2), another kind 338. A
  // processor whose initialisation fails is dropped: false. No items: false.
  bool CreateDictionaryRequestProcessor(ITextLanguageItem* const* items, int kind, int option);
  // Sets the mixed request and makes the mixed processor over the field's
  // languages (a processor already there: internal error 357).
  bool CreateMixedDictionaryRequestProcessor();
  bool HasRequestProcessor() const { return requestProcessor_ != nullptr; }
  // Internal error 234 without one.
  CDictionaryRequestProcessor& GetDictionaryRequestProcessor() const;
  // Leading and trailing sets from the field and from every compatible
  // language item; the context's punctuation sequence sets (taken once:
  // internal error 282).
  void SetupPunctuation();

  CContext& Context() const { return *context_; }
  ITextLanguageItem* LanguageItem() const { return languageItem_; }
  Corv::u32 Alphabet() const { return alphabet_; }
  Corv::u16 Language() const { return language_; }
  Corv::u32 Serial() const { return serial_; }
  bool IsDictionaryOnly() const { return dictionaryOnly_; }
  bool UsesMixedRequest() const { return mixedRequest_ != 0; }
  CContextFragment* Fragment() const { return fragment_; }
  const CPunctuationSet* LeadingSequences() const { return leadingSequences_; }
  const CPunctuationSet* TrailingSequences() const { return trailingSequences_; }
  const Corv::CUnicodeSet& ExtraSet() const { return extra_; }
  const Corv::CUnicodeSet& InnerSet() const { return inner_; }
  bool RequiresInner() const { return requireInner_ != 0; }
  bool CountsForLineLanguage() const { return countsForLineLanguage_ != 0; }
  bool TakesLanguageBonus() const { return takesLanguageBonus_ != 0; }

  // Puts the process-wide serial counter back to 0 (a session starts).
  static void ResetSerialCounter();

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

protected:
  // Fills the sets; derived models fill theirs first and call this last.
  // False when the model cannot work (dictionary only without a request
  // processor). An invalid language is the internal error line 162.
  virtual bool Initialize();
  // Models without a language item of their own take the field's language.
  void SetLanguage(Corv::u16 language) { language_ = language; }
  // Format models check their results against sequence sets of their own.
  void SetSequenceSets(const CPunctuationSet* leading, const CPunctuationSet* trailing) {
    leadingSequences_ = leading;
    trailingSequences_ = trailing;
  }

  Corv::CUnicodeSet leading_;
  Corv::CUnicodeSet trailing_;
  Corv::CUnicodeSet body_;
  Corv::CUnicodeSet extra_;
  Corv::CUnicodeSet inner_;
  Corv::u8 requireInner_ = 0;
  Corv::u8 countsForLineLanguage_ = 0;
  Corv::u8 takesLanguageBonus_ = 0;
  Corv::u8 noCatalanRules_ = 0;

private:
  CContext* context_;
  Corv::u32 alphabet_;
  ITextLanguageItem* languageItem_;
  const CPunctuationSet* leadingSequences_ = nullptr;
  const CPunctuationSet* trailingSequences_ = nullptr;
  Corv::u16 language_ = 0;
  Corv::u32 serial_;
  Corv::u32 mixedRequest_ = 0;
  bool dictionaryOnly_ = false;
  std::unique_ptr<CDictionaryRequestProcessor> requestProcessor_;
  const CModelTag* tags_[2] = {};
  CContextFragment* fragment_ = nullptr;
};

template <class TVariant> bool CModel::AcceptsVariant(const TVariant& variant) const {
  const CVariantFlags& flags = variant.Flags();
  if ((flags.Get(VariantFlags::CannotWin) != 0 || dictionaryOnly_) &&
      (flags.Get(VariantFlags::DictionaryState) != 0 || !CanUseDictionary()))
    return false;
  const int count = variant.GetCount();
  int p = 0;
  for (const Corv::CUnicodeSet* set : {&leading_, &body_, &trailing_})
    while (p < count && BodySplits::HasAny(variant.GetCandidates(p), *set)) ++p;
  if (p < count) return false;
  if (!body_.Has(Glyphbase::SymbolNewLine))
    for (int i = 0; i + 1 < count; ++i)
      if (variant.GetCandidates(i).find(Glyphbase::SymbolNewLine) != std::u16string_view::npos) return false;
  if (requireInner_ == 0) return true;
  for (int i = 0; i < count; ++i)
    if (BodySplits::HasAny(variant.GetCandidates(i), inner_)) return true;
  return false;
}

// The session-list entry that resets the serial counter.
void RegisterModelSerials();
void UnregisterModelSerials();
