/*
 * Turns texts of language names into sets of ids and sets back into text. Both constructors refuse
 * null and hand over to Parse, which adds the ids word by word, so repeated or overlapping words
 * do no harm. Wide texts have each name checked for validity before the lookup, while 8-bit texts
 * are checked by the id that the lookup returns.
 */
#include "Shared/UnSup/LanguageIdSet.h"

namespace {

const char* const kSource = "UnSup\\LanguageIdSet";

// Each letter may be in either case, so "aLl" matches too.
template <class Char> bool IsWordAll(std::basic_string_view<Char> word) {
  if (word.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    const char32_t c = static_cast<char32_t>(word[i]);
    if (c != static_cast<char32_t>("ALL"[i]) && c != static_cast<char32_t>("all"[i])) return false;
  }
  return true;
}

// The unsigned step keeps a negative char from being sign-extended: 0xA0 would otherwise become
// 0xFFA0.
template <class Char> bool IsBlank(Char c) {
  return Corv::IsSpace(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c)));
}

} // namespace

CLanguageIdSet::CLanguageIdSet(const char* text) {
  if (!text) CORV_INTERNAL_ERROR(kSource, 40);
  Parse(std::string_view(text), false);
}

CLanguageIdSet::CLanguageIdSet(const char16_t* text) {
  if (!text) CORV_INTERNAL_ERROR(kSource, 45);
  Parse(std::u16string_view(text), true);
}

template <class Char> void CLanguageIdSet::Parse(std::basic_string_view<Char> text, bool wide) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // After trailing blanks there is no word left, and word.front() below needs at least one
    // character.
    if (start == i) break;
    std::basic_string_view<Char> word = text.substr(start, i - start);

    const bool group = word.front() == Char('@');
    std::basic_string_view<Char> name = group ? word.substr(1) : word;
    // This comes before the lookup, so "@ALL" is never taken for the group of a language.
    if (group && IsWordAll(name)) {
      AddAllValidIds();
      continue;
    }
    if (wide && !Languages::IsValidName(name)) CORV_INTERNAL_ERROR(kSource, 70);
    const TLanguageId id = Languages::GetId(name);
    // A name that no language carries would quietly stand for no language.
    if (!wide && id == 0) CORV_INTERNAL_ERROR(kSource, 74);
    if (group)
      AddLanguageGroup(id);
    else
      Add(id);
  }
}

void CLanguageIdSet::AddAllValidIds() {
  for (TLanguageId id : Languages::GetValidIds()) Add(id);
}

void CLanguageIdSet::AddLanguageGroup(TLanguageId id) {
  if (!Languages::IsValidId(id)) CORV_INTERNAL_ERROR(kSource, 90);
  const Corv::u16 primary = Languages::GetPrimaryLanguage(id);
  for (TLanguageId valid : Languages::GetValidIds())
    if (Languages::GetPrimaryLanguage(valid) == primary) Add(valid);
}

bool CLanguageIdSet::ContainsAllValidIds() const {
  for (TLanguageId id : Languages::GetValidIds())
    if (!Has(id)) return false;
  return true;
}

bool CLanguageIdSet::HasAnyOf(const CLanguageIdSet& other) const {
  // The loop goes on after a match so that every id of other is still checked for validity.
  bool found = false;
  for (TLanguageId id : other.ids_) {
    if (!Languages::IsValidId(id)) CORV_INTERNAL_ERROR(kSource, 163);
    found = found || Has(id);
  }
  return found;
}

Corv::CUnicodeString CLanguageIdSet::ToString() const {
  // Ids beyond the valid ones do not prevent this answer.
  if (ContainsAllValidIds()) return u"@ALL";
  Corv::CUnicodeString text;
  for (TLanguageId id : ids_) {
    text += Languages::GetNameW(id);
    text += u' ';
  }
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}
