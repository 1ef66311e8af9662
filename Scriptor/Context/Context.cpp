/*
 * Answers questions about the languages of one field and turns the selected parameters into
 * context flags and a space mode. Construction sizes the script cache and picks the default
 * language, and CreateProcessors then collects the punctuation. Scripts are worked out when first
 * asked for. The grapheme maps belong to the whole process, so their language is checked on every
 * access.
 */
#include "Scriptor/Context/Context.h"

#include "Scriptor/Context/LanguageScripts.h"
#include "Scriptor/Context/PunctuationTables.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

namespace {

constexpr const char* kSource = "Scriptor/Context/CONTEXT";

} // namespace

CContext::CContext(ITextLanguage* textLanguage, Corv::u16 language)
    : textLanguage_(textLanguage), language_(language) {
  if (textLanguage == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  IRecognizerCollection* languages = textLanguage->GetLanguages();
  // The cache gets its size here once; a language added to the collection later would have no
  // entry, and GetLanguageScript would reject its index.
  languageScripts_.SetSize(languages ? languages->GetCount() : 0);
  for (Corv::i32& script : languageScripts_) script = ScriptNone;
  defaultLanguage_ = ChooseDefaultLanguage();
}

Corv::u16 CContext::ChooseDefaultLanguage() const {
  const Corv::u16 user = Languages::GetUserDefaultLanguage();
  const int count = GetLanguageCount();
  for (int i = 0; i < count; ++i)
    if (GetLanguageItem(i).GetLanguageId() == user) return user;
  // With languages 7 and 9 and a user default of 5, the loop finds no match and the result is 9.
  if (count > 0 && GetLanguageItem(count - 1).GetLanguageId() != 0) return GetLanguageItem(count - 1).GetLanguageId();
  return user;
}

int CContext::GetLanguageCount() const {
  IRecognizerCollection* languages = textLanguage_->GetLanguages();
  return languages ? languages->GetCount() : 0;
}

ITextLanguageItem& CContext::GetLanguageItem(int i) const {
  if (i < 0 || i >= GetLanguageCount()) CORV_INTERNAL_ERROR(kSource, __LINE__);
  auto* item = dynamic_cast<ITextLanguageItem*>(textLanguage_->GetLanguages()->GetItem(i));
  if (item == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return *item;
}

bool CContext::HasNaturalLanguage(int alphabet) const {
  for (int i = 0; i < GetLanguageCount(); ++i) {
    const Corv::u32 flags = GetLanguageItem(i).GetFlags();
    // Flags 5 (bits 0 and 2) match alphabet 1 and flags 1 match alphabet 0; flags 4 match neither,
    // because bit 0 is clear.
    if ((flags & 1u) != 0 && static_cast<int>((flags >> 2) & 1u) == alphabet) return true;
  }
  return false;
}

CContext::~CContext() = default;

void CContext::CreateProcessors() {
  CollectPunctuationSets(*textLanguage_, leadingPunctuation_, trailingPunctuation_);
  // No language processor exists in this build: every grapheme and character
  // set stays empty.
}

int CContext::FieldAlphabet() const { return (textLanguage_->GetFlags() >> 3) & 1u; }

void CContext::PrepareForParams(const IRecognizerParams* params) {
  if (params == nullptr) CORV_INTERNAL_ERROR(kSource, 527);
  // A plain assignment, so flags left from earlier parameters are dropped.
  flags_ = FLAG_PARAMS_SELECTED;
  const Corv::u32* words = params->GetFlags();
  if (words == nullptr) {
    spaceMode_ = SPACE_MODE_NONE;
    return;
  }
  // Taken before the next return, so it is recorded even when no space rule is decided: a first
  // word of 0x100 gives flags 0x84 and SPACE_MODE_NONE.
  if (words[0] & 0x100u) flags_ |= FLAG_PARAMS_0X100;
  if ((words[0] & 0x2u) == 0) {
    spaceMode_ = SPACE_MODE_NONE;
    return;
  }
  flags_ |= FLAG_SPACE_RULE_DECIDED;
  if (!allowed_[FieldAlphabet()].Has(GraphemeSpace)) {
    spaceMode_ = SPACE_MODE_NO_SPACE;
    return;
  }
  // Only the language processors put "SPACE" into the allowed graphemes, and
  // the rule that then looks at the letters of the field's languages needs
  // the language items' character sets, which come with them.
  CORV_INTERNAL_ERROR(kSource, __LINE__);
}

const CGridMap& CContext::GetGraphemeClassMap(int alphabet) const {
  // A context with another language can rebuild the shared map, so fetch it again through this
  // method instead of holding the reference across work on other contexts.
  if (CurrentGraphemeClassLanguage() != language_) UpdateGraphemeClassesForLanguage(language_);
  return ::GetGraphemeClassMap(alphabet);
}

const CGridMap& CContext::GetGraphemeCharacterMap(int alphabet) const {
  if (CurrentGraphemeCharacterLanguage() != language_) UpdateGraphemeCharactersForLanguage(language_);
  return ::GetGraphemeCharacterMap(alphabet);
}

Corv::i32 CContext::GetLanguageScript(int i) {
  if (i < 0 || i >= languageScripts_.GetSize()) CORV_INTERNAL_ERROR(kSource, 579);
  // ScriptNone also serves as the mark for "not computed yet", so a language whose letters yield
  // ScriptNone is worked out again on each call.
  if (languageScripts_[i] == ScriptNone) {
    auto* item = dynamic_cast<ITextLanguageItem*>(textLanguage_->GetLanguages()->GetItem(i));
    if (item == nullptr) CORV_INTERNAL_ERROR(kSource, 579);
    languageScripts_[i] = GetCharacterSetScript(item->GetCharacterSet(0));
  }
  return languageScripts_[i];
}

bool CContext::HasNaturalOrNoLanguage() const {
  if (GetLanguageCount() == 0) return true;
  for (int i = 0; i < GetLanguageCount(); ++i)
    if ((GetLanguageItem(i).GetFlags() & 1u) != 0) return true;
  return false;
}

Corv::i32 CContext::GetLanguageScriptOf(const ITextLanguageItem& item) {
  for (int i = 0; i < GetLanguageCount(); ++i)
    if (&GetLanguageItem(i) == &item) return GetLanguageScript(i);
  return GetCharacterSetScript(item.GetCharacterSet(0));
}

void CContext::GetAllowedCharacters(Corv::CUnicodeString& out, TGraphemeCode grapheme) const {
  const int alphabet = FieldAlphabet();
  const CGridMap& map = GetGraphemeCharacterMap(alphabet);
  out.clear();
  // Texts are joined without separators, so a text of several characters contributes each of them
  // singly, and a character found in two texts appears twice.
  for (int i = 0; i < map.GetTextCount(grapheme); ++i) out += map.GetText(grapheme, i);
  const Corv::CUnicodeSet& characters = alphabetCharacters_[alphabet];
  // Going backwards keeps the indices still to be visited valid after an erase, and the test
  // before the decrement ends the unsigned count at 0, also for an empty string.
  for (std::size_t k = out.size(); k-- > 0;)
    if (!characters.Has(out[k])) out.erase(k, 1);
}
