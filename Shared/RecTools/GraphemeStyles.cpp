#include "Shared/RecTools/GraphemeStyles.h"

#include "Shared/Interpreter/TypifiedObject.h"
#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/PatternsManager.h"

#include "corvel/Memory.h"
#include "glyphbase/Glyphbase.h"

#include <algorithm>
#include <mutex>
#include <string>

using Corv::i32;
using Corv::u16;

namespace {

constexpr const char* kInfoSource = "RecTools\\GraphemeStyleInfo";
constexpr const char* kSource = "RecTools\\GraphemeStylesHolder";

// One cached display name: the text, the message id made for it, and the
// message registered under that id.
struct CCachedName {
  std::u16string Text;
  std::string Id;
  Corv::MessageText Resource{};
  std::unique_ptr<Corv::CMessage> Message;
};

struct CNameCache {
  std::mutex Lock;
  std::vector<std::unique_ptr<CCachedName>> Names;
};

CNameCache& NameCache() {
  static CNameCache cache;
  return cache;
}

const Corv::CMessage* CachedNameMessage(const Corv::CUnicodeString& text) {
  CNameCache& cache = NameCache();
  std::lock_guard<std::mutex> guard(cache.Lock);
  const std::u16string key(text.c_str(), text.size());
  for (const auto& name : cache.Names)
    if (name->Text == key) return name->Message.get();
  // The message must outlive the session and request heaps.
  Corv::CMemoryManagerSwitcher defaultManager(Corv::DefaultManager());
  auto name = std::make_unique<CCachedName>();
  name->Text = key;
  name->Id = "SCB_WRITING_STYLE_NAME_" + std::to_string(cache.Names.size());
  name->Resource = {name->Id.c_str(), name->Text.c_str()};
  name->Message = std::make_unique<Corv::CMessage>(name->Id.c_str());
  Corv::AddMessages(&name->Resource, 1);
  cache.Names.push_back(std::move(name));
  return cache.Names.back()->Message.get();
}

// A negative count in the style lists is the bad-archive error.
i32 ReadCount(Corv::CArchive& archive) {
  const i32 count = archive.ReadValue<i32>();
  if (count < 0) RaisePatternsBadArchive(archive);
  return count;
}

void SerializeStyle(Corv::CArchive& archive, CGraphemeStyle& style) {
  if (archive.IsStoring()) {
    archive.WriteValue<i32>(style.Languages.GetCount());
    std::vector<u16> ids(style.Languages.begin(), style.Languages.end());
    std::sort(ids.begin(), ids.end());
    for (u16 id : ids) archive.WriteValue<u16>(id);
    archive.WriteValue<i32>(style.StyleInfo.StyleIndex);
    return;
  }
  const i32 count = ReadCount(archive);
  if (!ArchiveHolds(archive, count, sizeof(u16))) RaisePatternsFileCorrupted(archive);
  style.Languages.DeleteAll();
  style.Languages.InitHashTable(count);
  for (i32 k = 0; k < count; ++k) {
    const u16 id = archive.ReadValue<u16>();
    // Language sets are asked only about valid ids.
    if (!Languages::IsValidId(id)) RaisePatternsFileIncompatible(archive);
    style.Languages.Add(id);
  }
  style.StyleInfo.StyleIndex = -1;
  style.StyleInfo.StyleIndex = archive.ReadValue<i32>();
}

void SerializeList(Corv::CArchive& archive, CGraphemeStyleList& list) {
  if (archive.IsStoring()) {
    archive.WriteValue<i32>(static_cast<i32>(list.size()));
    for (CGraphemeStyle& style : list) SerializeStyle(archive, style);
    return;
  }
  const i32 count = ReadCount(archive);
  // Users take variant 0 of every grapheme for granted; variants are i16.
  if (count == 0 || count > MaxGraphemeVariants) RaisePatternsFileCorrupted(archive);
  // A style record is at least its two counts.
  if (!ArchiveHolds(archive, count, 2 * sizeof(i32))) RaisePatternsFileCorrupted(archive);
  list.clear();
  list.reserve(static_cast<std::size_t>(count));
  for (i32 k = 0; k < count; ++k) {
    list.emplace_back(CGraphemeStyle::CNoLanguages{});
    SerializeStyle(archive, list.back());
  }
}

} // namespace

// Style info.

void CGraphemeStyleInfo::GetField(int k, CTypifiedObjectBase* result) {
  if (result == nullptr) CORV_INTERNAL_ERROR(kInfoSource, 19);
  result->Assign(CTypifiedObject<PTD_Logic>(k == StyleIndex));
}

void CGraphemeStyleInfo::AddField(const CTypeDescription*) { CORV_INTERNAL_ERROR(kInfoSource, 20); }

void CGraphemeStyleInfo::SetField(int, const CTypifiedObjectBase&) { CORV_INTERNAL_ERROR(kInfoSource, 21); }

void CGraphemeStyleInfo::GetMethodParameters(int, Corv::CArray<int>&) { CORV_INTERNAL_ERROR(kInfoSource, 23); }

void CGraphemeStyleInfo::CallMethod(int, const Corv::CArray<CTypifiedObjectBase*>&, CTypifiedObjectBase*) {
  CORV_INTERNAL_ERROR(kInfoSource, 26);
}

const CGraphemeStyle& DefaultGraphemeStyle() {
  static const CGraphemeStyle style;
  return style;
}

// Writing styles.

i32 CWritingStyleList::Add(u16 languageId, const Corv::CUnicodeString& name) {
  return Add(languageId, CachedNameMessage(name));
}

i32 CWritingStyleList::Add(u16 languageId, const Corv::CMessage* name) {
  entries_.push_back({languageId, name});
  return GetCount() - 1;
}

void ClearWritingStyleNames() {
  CNameCache& cache = NameCache();
  std::lock_guard<std::mutex> guard(cache.Lock);
  Corv::CMemoryManagerSwitcher defaultManager(Corv::DefaultManager());
  for (const auto& name : cache.Names) Corv::RemoveMessages(&name->Resource, 1);
  cache.Names.clear();
  cache.Names.shrink_to_fit();
}

// The holder.

CGraphemeStylesHolder::CGraphemeStylesHolder() {
  writingStyles_.Add(Languages::GetId("Esperanto"), &MSG_SCB_COMMON_WRITING_STYLE_NAME);
  const CGridSet& all = SharedGraphemeSets().AllGraphemes;
  TGraphemeCode last = -1;
  for (TGraphemeCode c = all.Has(0) ? 0 : all.FindNextElement(0); c >= 0; c = all.FindNextElement(c)) last = c;
  if (last < 0) CORV_INTERNAL_ERROR(kSource, 186);
  lists_.resize(static_cast<std::size_t>(last) + 1);
}

i32 CGraphemeStylesHolder::GetVariantCount(TGraphemeCode code) const {
  const CGraphemeStyleList* list = GetStyleList(code);
  return list != nullptr ? static_cast<i32>(list->size()) : 1;
}

const CGraphemeStyle& CGraphemeStylesHolder::GetStyle(const CPatternId& id) const {
  const auto variant = static_cast<Corv::i16>(id.Variant);
  if (!IsValidPatternId(id.Code, variant)) CORV_INTERNAL_ERROR(kSource, 231);
  if (const CGraphemeStyleList* list = GetStyleList(id.Code)) {
    if (variant >= static_cast<i32>(list->size())) CORV_INTERNAL_ERROR(kSource, 233);
    return (*list)[static_cast<std::size_t>(variant)];
  }
  if (variant != 0) CORV_INTERNAL_ERROR(kSource, 233);
  return DefaultGraphemeStyle();
}

i32 CGraphemeStylesHolder::FindVariantForLanguage(TGraphemeCode code, u16 languageId) const {
  const CGraphemeStyleList* list = GetStyleList(code);
  if (list == nullptr || languageId == 0) return 0;
  for (std::size_t v = 0; v < list->size(); ++v)
    if ((*list)[v].Languages.Has(languageId)) return static_cast<i32>(v);
  return 0;
}

bool CGraphemeStylesHolder::CollectCompatiblePairs(TGraphemeCode a, TGraphemeCode b,
                                                   std::vector<CPatternIdPair>& out, std::size_t limit) const {
  const i32 na = GetVariantCount(a);
  const i32 nb = GetVariantCount(b);
  for (i32 x = 0; x < na; ++x) {
    const CPatternId first(a, static_cast<u16>(x));
    const CGraphemeStyle& styleA = GetStyle(first);
    for (i32 y = 0; y < nb; ++y) {
      const CPatternId second(b, static_cast<u16>(y));
      if (!styleA.Languages.HasAnyOf(GetStyle(second).Languages)) continue;
      if (out.size() >= limit) return false;
      out.emplace_back(first, second);
    }
  }
  return true;
}

const CGraphemeStyleList* CGraphemeStylesHolder::GetStyleList(TGraphemeCode code) const {
  if (code < 0 || code >= static_cast<i32>(lists_.size())) return nullptr;
  return lists_[static_cast<std::size_t>(code)].get();
}

void CGraphemeStylesHolder::SetStyleList(TGraphemeCode code, CGraphemeStyleList list) {
  if (!IsValidGrapheme(code) || list.empty()) CORV_INTERNAL_ERROR(kSource, __LINE__);
  if (code >= static_cast<i32>(lists_.size())) lists_.resize(static_cast<std::size_t>(code) + 1);
  lists_[static_cast<std::size_t>(code)] = std::make_unique<CGraphemeStyleList>(std::move(list));
}

void CGraphemeStylesHolder::Serialize(Corv::CArchive& archive) {
  if (archive.IsLoading()) ReadWritingStyles(archive);
  SerializeStyleLists(archive);
}

void CGraphemeStylesHolder::ReadWritingStyles(Corv::CArchive& archive) {
  const i32 count = archive.ReadValue<i32>();
  for (i32 k = 0; k < count; ++k) {
    const u16 languageId = archive.ReadValue<u16>();
    writingStyles_.Add(languageId, archive.ReadUnicodeString());
  }
}

void CGraphemeStylesHolder::SerializeStyleLists(Corv::CArchive& archive) {
  if (archive.IsStoring()) {
    const i32 size = GetStyleListsSize();
    archive.WriteValue<i32>(size);
    for (i32 code = 0; code < size; ++code) {
      if (!lists_[static_cast<std::size_t>(code)]) continue;
      archive.WriteValue<i32>(code);
      SerializeList(archive, *lists_[static_cast<std::size_t>(code)]);
    }
    archive.WriteValue<i32>(size);
    return;
  }
  lists_.clear();
  const i32 size = archive.ReadValue<i32>();
  if (size < 0 || size > MaxStyleListsSize) RaisePatternsFileCorrupted(archive);
  lists_.resize(static_cast<std::size_t>(size));
  // Codes come in ascending order and name their own entry; the terminator
  // is the size itself.
  i32 previous = -1;
  for (;;) {
    const i32 code = archive.ReadValue<i32>();
    if (code == size) break;
    if (code <= previous || code > size || !IsValidGrapheme(static_cast<TGraphemeCode>(code)))
      RaisePatternsFileCorrupted(archive);
    previous = code;
    auto list = std::make_unique<CGraphemeStyleList>();
    SerializeList(archive, *list);
    lists_[static_cast<std::size_t>(code)] = std::move(list);
  }
}

Corv::u16 GetPatternsLanguage(Corv::u16 language) {
  CPatternsManager* manager = GetPatternsManager();
  const CWritingStyleList* styles = manager ? manager->GetWritingStyles() : nullptr;
  if (!styles || styles->GetCount() == 0) return language;
  for (Corv::i32 i = 0; i < styles->GetCount(); ++i)
    if ((*styles)[i].LanguageId == language) return language;
  return (*styles)[0].LanguageId;
}
