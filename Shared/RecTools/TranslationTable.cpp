// Translation tables between graphemes and Unicode text.
//
//   construction    list rows, then for base letters the rule variants and the
//                   accented forms of the grapheme's ring
//   sort and index  a stable sort by grapheme, the duplicate check, the index
//   look-ups        records of a grapheme by text or character
//   set queries     graphemes whose text a Unicode set holds
#include "Shared/RecTools/TranslationTable.h"

#include "Shared/RecTools/CodeIndex.h"
#include "Shared/RecTools/LetterAccentTable.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "Shared/RecTools/TranslationTable";
// One less than the slots of Text, which leaves room for a closing zero.
constexpr int kMaxTextLength = 3;

} // namespace

int CTranslationRecord::TextLength() const {
  int n = 0;
  while (n < kMaxTextLength && Text[n] != 0) ++n;
  return n;
}

bool CTranslationRecord::TextIn(const Corv::CUnicodeSet& chars) const {
  const int n = TextLength();
  for (int i = 0; i < n; ++i)
    if (!chars.Has(Text[i])) return false;
  return true;
}

bool CTranslationRecord::AppliesTo(Glyphbase::TLanguageId language) const {
  return Languages == nullptr || Languages->Has(language);
}

CTranslationTable::CTranslationTable(const CTranslationSource* list, const CAccentKindEquivalence& rules)
    : gridAccents_(GetGridAccentTable()), letterAccents_(GetLetterAccentTable()), rules_(&rules) {
  if (list == nullptr) CORV_INTERNAL_ERROR(kSource, 33);
  for (; list->Grapheme != nullptr; ++list) {
    CTranslationRecord record{};
    record.Grapheme = static_cast<Corv::u16>(GraphemeCodeByName(list->Grapheme));
    const Corv::CUnicodeString text = Unicode::CreateStringFromNames(list->CharacterNames);
    if (text.empty() || text.size() > kMaxTextLength) CORV_INTERNAL_ERROR(kSource, 51);
    // The record starts zeroed, so the slots after the text stay 0; TextLength and the duplicate
    // check rely on that.
    std::copy(text.begin(), text.end(), record.Text);
    record.Languages = list->Languages;
    record.Descriptor = list->Descriptor;
    record.Flags = list->Flags;
    records_.Add(record);
    // Expand gets the local record, not the element just added, because it adds to records_ itself
    // and may move the elements.
    Expand(record);
  }
  // Expansion is over, and the rules belong to the caller, so the pointer is not kept beyond this
  // point.
  rules_ = nullptr;
  SortAndIndex();
}

// Rule variants and the ring's accented forms of a row for a base letter.
void CTranslationTable::Expand(const CTranslationRecord& record) {
  // A row is expanded only if it is plain itself: not marked derived, its grapheme without an
  // accent kind and the last character of its text without an accent. Other rows stay as listed.
  if ((record.Flags & TranslationFlags::Derived) != 0) return;
  if (gridAccents_.GetKind(record.Grapheme) != AccentKinds::None) return;
  if (letterAccents_.GetAccent(record.Text[record.TextLength() - 1]) != AccentKinds::None) return;
  AddRuleVariants(record);
  for (Corv::u16 member = gridAccents_.GetNext(record.Grapheme); member != record.Grapheme;
       member = gridAccents_.GetNext(member)) {
    const TAccentKind kind = gridAccents_.GetKind(member);
    if (kind == AccentKinds::ShapeVariant) continue;
    // The copy pairs the member's grapheme with the base letter's text and is not added itself;
    // records come from the member's own accent and from the rules for its kind.
    CTranslationRecord copy = record;
    copy.Grapheme = member;
    if (copy.Descriptor != nullptr) copy.Descriptor = DescriptorFor(*copy.Descriptor, member);
    AddAccentVariant(copy, kind, false);
    AddRuleVariants(copy);
  }
}

// The accent goes on the last character and the earlier ones stay. A letter that has no such
// accented form adds no record.
void CTranslationTable::AddAccentVariant(const CTranslationRecord& record, TAccentKind kind, bool markDerived) {
  const int n = record.TextLength();
  if (n == 0) CORV_INTERNAL_ERROR(kSource, 124);
  const char16_t accented = letterAccents_.FindAccentedLetter(record.Text[n - 1], kind);
  if (accented == 0) return;
  CTranslationRecord variant = record;
  variant.Text[n - 1] = accented;
  // For example, flags 0x49 lose bit 0x08 and gain Derived, which gives 0x43.
  if (markDerived)
    variant.Flags = (variant.Flags & ~TranslationFlags::ClearedOnMarkDerived) | TranslationFlags::Derived;
  records_.Add(variant);
}

void CTranslationTable::AddRuleVariants(const CTranslationRecord& record) {
  if (record.TextLength() != 1) return;
  const TAccentKind own = gridAccents_.GetKind(record.Grapheme);
  // With this flag the rules are skipped for the base letter but still run for the accented
  // members of its ring.
  if ((record.Flags & TranslationFlags::RulesNeedAccentedGrapheme) != 0 && own == AccentKinds::None) return;
  int count = 0;
  const CAccentKindPair* rules = rules_->GetPairs(own, count);
  // The flags are compared as a whole number, so any bit from 0x80 up, CountsPerLanguage included,
  // shuts out the rules whose kind is None.
  for (int i = 0; i < count; ++i)
    if (record.Flags < TranslationFlags::NonZeroRulesFrom || rules[i].Equivalent != AccentKinds::None)
      AddAccentVariant(record, rules[i].Equivalent, rules[i].Value != 0);
}

// The descriptor of an accented form: a mark above keeps the class group
// (4, 5 -> 5; 6, 7 -> 7; others 0), a mark below the variant group (1, 2 -> 1;
// others 0), each with the word before the change beside it.
const CCharacterDescriptor* CTranslationTable::DescriptorFor(const CCharacterDescriptor& descriptor,
                                                             Corv::u16 grapheme) {
  const TAccentKind kind = gridAccents_.GetKind(grapheme);
  // A base letter or a shape variant has no mark to place above or below, so it must not get here.
  if (kind < 1 || kind >= AccentKinds::ShapeVariant) CORV_INTERNAL_ERROR(kSource, 194);
  // For example, {4, 0, 1, 0} becomes {5, 4, 1, 0} with a mark above and {4, 0, 1, 1} with a mark
  // below.
  CCharacterDescriptor changed = descriptor;
  if (kind < AccentKinds::CommaBelow) {
    changed.PreviousClass = descriptor.Class;
    changed.Class = descriptor.Class == 4 || descriptor.Class == 5 ? 5 : descriptor.Class == 6 || descriptor.Class == 7 ? 7 : 0;
  } else {
    changed.PreviousVariant = descriptor.Variant;
    changed.Variant = descriptor.Variant == 1 || descriptor.Variant == 2 ? 1 : 0;
  }
  // Equal values share one object. Each is held by its own unique_ptr, so the addresses stored in
  // records stay valid while the vector grows; they end with the table.
  for (const auto& made : descriptors_)
    if (*made == changed) return made.get();
  descriptors_.push_back(std::make_unique<CCharacterDescriptor>(changed));
  return descriptors_.back().get();
}

void CTranslationTable::SortAndIndex() {
  CTranslationRecord* r = records_.Data();
  const int n = records_.GetSize();
  // The sort must be stable: the first record of a grapheme is its default text, and that is
  // decided by list order.
  std::stable_sort(r, r + n, [](const CTranslationRecord& a, const CTranslationRecord& b) { return a.Grapheme < b.Grapheme; });
  for (int run = 0; run < n;) {
    int end = run + 1;
    while (end < n && r[end].Grapheme == r[run].Grapheme) ++end;
    // Compares all four slots, padding included, and ignores languages: one text listed twice for
    // a grapheme is an error even if the language sets differ. So is a listed row that repeats a
    // form made by expansion.
    for (int i = run; i < end; ++i)
      for (int j = i + 1; j < end; ++j)
        if (std::equal(r[i].Text, r[i].Text + 4, r[j].Text)) CORV_INTERNAL_ERROR(kSource, 223);
    run = end;
  }
  const int largest = n > 0 ? r[n - 1].Grapheme : -1;
  // One slot for each code from 0 to the largest and one closing slot, so that GetRecords can read
  // index_[g + 1]. Graphemes 3, 3, 5 need 7 slots, with index_[3] = 0, index_[4] = index_[5] = 2
  // and index_[6] = 3. An empty table has one slot.
  indexSize_ = largest + 2;
  index_.SetSize(indexSize_);
  if (BuildCodeIndex(index_, indexSize_, n, [r](int i) { return r[i].Grapheme; }) != n)
    CORV_INTERNAL_ERROR(kSource, 238);
}

int CTranslationTable::GetRecords(TGraphemeCode grapheme, int& count) const {
  // The same cast as when the records were stored, so codes compare as 0 to 65535 on both sides.
  const int g = static_cast<Corv::u16>(grapheme);
  if (g >= indexSize_ - 1) {
    // A count of 0 keeps the loops of the callers from running, so the position -1 is never used
    // to read a record.
    count = 0;
    return -1;
  }
  count = index_[g + 1] - index_[g];
  return index_[g];
}

int CTranslationTable::FindRecord(TGraphemeCode grapheme, const char16_t* text) const {
  int count = 0;
  const int first = GetRecords(grapheme, count);
  // The text must not be null, as the view measures it up to its zero.
  const std::u16string_view wanted(text);
  for (int i = first; i < first + count; ++i) {
    const CTranslationRecord& record = records_[i];
    if (std::u16string_view(record.Text, static_cast<std::size_t>(record.TextLength())) == wanted) return i;
  }
  return -1;
}

int CTranslationTable::FindRecordWithChar(TGraphemeCode grapheme, char16_t c) const {
  int count = 0;
  const int first = GetRecords(grapheme, count);
  for (int i = first; i < first + count; ++i) {
    const CTranslationRecord& record = records_[i];
    // The search ends at the text's length, so a zero character does not match the padding.
    if (std::find(record.Text, record.Text + record.TextLength(), c) != record.Text + record.TextLength()) return i;
  }
  return -1;
}

template <class Admits>
void CTranslationTable::CollectGraphemes(CGridSet& out, const Corv::CUnicodeSet& chars, Admits admits) const {
  out.Clear();
  for (const CTranslationRecord& record : records_)
    if (admits(record) && record.TextIn(chars)) out.Include(static_cast<TGraphemeCode>(record.Grapheme));
}

namespace {
// Neither an alternative nor a derived form; the flag bits beyond these two do not matter.
bool IsBase(const CTranslationRecord& record) {
  return (record.Flags & (TranslationFlags::Alternative | TranslationFlags::Derived)) == 0;
}
} // namespace

void CTranslationTable::GetGraphemesOfCharsForLanguage(CGridSet& out, const Corv::CUnicodeSet& chars,
                                                       Glyphbase::TLanguageId language) const {
  // CountsPerLanguage lifts only the base condition; the record must still apply to the language.
  CollectGraphemes(out, chars, [language](const CTranslationRecord& record) {
    return (IsBase(record) || (record.Flags & TranslationFlags::CountsPerLanguage) != 0) && record.AppliesTo(language);
  });
}

void CTranslationTable::GetBaseGraphemesOfCharsForLanguage(CGridSet& out, const Corv::CUnicodeSet& chars,
                                                           Glyphbase::TLanguageId language) const {
  CollectGraphemes(out, chars,
                   [language](const CTranslationRecord& record) { return IsBase(record) && record.AppliesTo(language); });
}

void CTranslationTable::GetBaseGraphemesOfChars(CGridSet& out, const Corv::CUnicodeSet& chars) const {
  CollectGraphemes(out, chars, IsBase);
}
