/*
 * Stores field parameters and text languages in an archive, reloads them, and registers both
 * classes for creation by name. The Serialize methods serve both directions, and the order of
 * their calls is the stored layout, so the writing and reading sides must change together.
 * Parameters store their text language last; that stores its own character sets, then its
 * languages with their dictionaries, then the prohibited dictionaries.
 */
#include "host/HostParams.h"

#include "corvel/Archive.h"

#include <mutex>
#include <typeinfo>

namespace ScriptorHost {

namespace {
// Held during the registration calls as well as the counting, so that the count and the registered
// state change together.
std::mutex g_lock;
int g_registrations = 0;
} // namespace

// A kind that was not set gives an empty set, not an error.
Corv::CUnicodeSet CHostCharacterSets::Get(Corv::i32 kind) const {
  auto found = sets_.find(kind);
  return found == sets_.end() ? Corv::CUnicodeSet() : found->second;
}

void CHostCharacterSets::Serialize(Corv::CArchive& archive) {
  Corv::i32 count = static_cast<Corv::i32>(sets_.size());
  // When loading, count is replaced by the stored number; when saving, it is written as it stands.
  archive.SerializeCount(count, sizeof(Corv::i32));
  if (archive.IsLoading()) {
    sets_.clear();
    for (Corv::i32 i = 0; i < count; ++i) {
      const Corv::i32 kind = archive.ReadValue<Corv::i32>();
      Corv::CUnicodeString characters;
      archive.Serialize(characters);
      sets_[kind] = Corv::CUnicodeSet(characters);
    }
    return;
  }
  for (const auto& [kind, set] : sets_) {
    archive.WriteValue(kind);
    // A set is stored as the string of its characters and rebuilt from that string on loading.
    Corv::CUnicodeString characters = set.ToString();
    archive.Serialize(characters);
  }
}

namespace {
// The kinds of description in the stored form.
enum : Corv::u8 { StoredStandard = 0, StoredUser = 1, StoredRegExp = 2 };
} // namespace

void SerializeDictionaries(Corv::CArchive& archive, CHostCollection& dictionaries) {
  Corv::i32 count = dictionaries.GetCount();
  // The size given is the fixed part of an entry, 9 bytes: one byte for the form of description
  // and two i32 values for kind and weight.
  archive.SerializeCount(count, 2 * sizeof(Corv::i32) + 1);
  if (archive.IsLoading()) {
    // Loading replaces the present contents instead of adding to them.
    dictionaries.RemoveAll();
    for (Corv::i32 i = 0; i < count; ++i) {
      const Corv::u8 stored = archive.ReadValue<Corv::u8>();
      const Corv::i32 kind = archive.ReadValue<Corv::i32>();
      const Corv::i32 weight = archive.ReadValue<Corv::i32>();
      Corv::IObject* dictionary = nullptr;
      // A standard entry ends with a u16 language id and the other two with a string, so the first
      // byte must be known before the tail can be read.
      if (stored == StoredStandard) {
        dictionary = new CHostStandardDictionary(kind, weight, archive.ReadValue<Corv::u16>());
      } else {
        Corv::CUnicodeString text;
        archive.Serialize(text);
        if (stored == StoredUser) dictionary = new CHostUserDictionary(kind, weight, text);
        else if (stored == StoredRegExp) dictionary = new CHostRegExpDictionary(kind, weight, text);
        else archive.Fail("dictionary description kind");
      }
      dictionaries.Insert(dictionaries.GetCount(), dictionary);
    }
    return;
  }
  for (Corv::i32 i = 0; i < count; ++i) {
    auto* dictionary = dictionaries.ItemAs<IDictionaryDescription>(i);
    // The collection accepts objects of other types too, so an item that is no dictionary
    // description is caught here.
    if (dictionary == nullptr) CORV_INTERNAL_ERROR("host/HostParams", __LINE__);
    Corv::CUnicodeString text;
    Corv::u8 stored = StoredStandard;
    // The tests go by interface, not by host class, so other implementations can be stored as
    // well; on loading they come back as the host's own classes.
    if (auto* user = dynamic_cast<IUserDictionaryDescription*>(dictionary)) {
      stored = StoredUser;
      text = user->GetName();
    } else if (auto* regexp = dynamic_cast<IRegExpDictionaryDescription*>(dictionary)) {
      stored = StoredRegExp;
      text = regexp->GetText();
    } else if (dynamic_cast<IStandardDictionaryDescription*>(dictionary) == nullptr) {
      CORV_INTERNAL_ERROR("host/HostParams", __LINE__);
    }
    archive.WriteValue(stored);
    archive.WriteValue(dictionary->GetKind());
    archive.WriteValue(dictionary->GetWeight());
    if (stored == StoredStandard)
      archive.WriteValue(dynamic_cast<IStandardDictionaryDescription*>(dictionary)->GetLanguageId());
    else
      archive.Serialize(text);
  }
}

void CHostLanguageItem::AddDictionary(IDictionaryDescription* dictionary) {
  dictionaries_->Insert(dictionaries_->GetCount(), dictionary);
}

void CHostLanguageItem::Serialize(Corv::CArchive& archive) {
  archive.Serialize(flags_);
  archive.Serialize(name_);
  archive.Serialize(languageId_);
  sets_.Serialize(archive);
  SerializeDictionaries(archive, *dictionaries_);
}

CHostLanguageItem& CHostTextLanguage::AddLanguage(Corv::u32 flags) {
  auto* item = new CHostLanguageItem(flags);
  // The collection's reference keeps the item alive, so the returned reference holds for as long
  // as the item stays in the list.
  languages_->Insert(languages_->GetCount(), item);
  return *item;
}

void CHostTextLanguage::AddProhibitedDictionary(IDictionaryDescription* dictionary) {
  prohibited_->Insert(prohibited_->GetCount(), dictionary);
}

void CHostTextLanguage::Serialize(Corv::CArchive& archive) {
  // The branch for versions below 2 only reads, so it is meant for loading; what is saved has the
  // full layout that follows it.
  const int version = archive.SerializeVersion(2);
  archive.Serialize(flags_);
  Corv::i32 count = 0;
  if (version < 2) {
    // The first form held the flags of each language only.
    count = archive.ReadCount(sizeof(Corv::u32));
    languages_->RemoveAll();
    // Languages from the first form get their flags only; name, language id, sets and dictionaries
    // keep their initial empty values.
    for (Corv::i32 i = 0; i < count; ++i) AddLanguage(archive.ReadValue<Corv::u32>());
    return;
  }
  sets_.Serialize(archive);
  count = languages_->GetCount();
  archive.SerializeCount(count, sizeof(Corv::u32));
  if (archive.IsLoading()) languages_->RemoveAll();
  for (Corv::i32 i = 0; i < count; ++i) {
    if (archive.IsLoading()) {
      // The 0 is a placeholder: the item's own Serialize reads the real flags at once.
      AddLanguage(0).Serialize(archive);
    } else {
      // GetLanguages exposes the list through an interface that takes any object, hence the check
      // that the item is the host's.
      auto* item = languages_->ItemAs<CHostLanguageItem>(i);
      if (item == nullptr) CORV_INTERNAL_ERROR("host/HostParams", __LINE__);
      item->Serialize(archive);
    }
  }
  SerializeDictionaries(archive, *prohibited_);
}

void CHostRecognizerParams::Serialize(Corv::CArchive& archive) {
  archive.SerializeVersion(1);
  archive.Serialize(textType_);
  archive.Serialize(caseMode_);
  archive.Serialize(kindCode_);
  archive.Serialize(languageId_);
  archive.Serialize(tag_);
  archive.Serialize(highlightMode_);
  // The form itself is not stored, so the object that loads must have been constructed with the
  // same form as the one that saved.
  if (form_ == CFlagsForm::CountedWords) {
    Corv::i32 count = static_cast<Corv::i32>(flags_.size());
    archive.SerializeCount(count, sizeof(Corv::u32));
    // On loading this makes room for the stored words; on saving the size stays as it is.
    flags_.resize(static_cast<std::size_t>(count));
    for (Corv::u32& word : flags_) archive.Serialize(word);
  } else {
    // This form keeps a single word: a list of 5 and 7 is reloaded as 5 alone, and an empty list
    // as one word of 0.
    Corv::u32 first = flags_.empty() ? 0 : flags_[0];
    archive.Serialize(first);
    if (archive.IsLoading()) flags_.assign(1, first);
    archive.Serialize(allowed_);
  }
  textLanguage_->Serialize(archive);
}

void RegisterHostParams() {
  std::lock_guard<std::mutex> lock(g_lock);
  // Only the call that finds the count at 0 registers; later ones just raise it.
  if (g_registrations++ > 0) return;
  Corv::RegisterCreateObjectFunction([] { return static_cast<Corv::IObject*>(new CHostRecognizerParams); },
                                     typeid(CHostRecognizerParams), HOST_PARAMS_CLASS);
  Corv::RegisterCreateObjectFunction([] { return static_cast<Corv::IObject*>(new CHostTextLanguage); },
                                     typeid(CHostTextLanguage), HOST_TEXT_LANGUAGE_CLASS);
}

void UnregisterHostParams() {
  std::lock_guard<std::mutex> lock(g_lock);
  // After two registrations the first call lowers the count to 1 and returns, and the second
  // reaches 0 and unregisters. A call at 0 changes nothing.
  if (g_registrations == 0 || --g_registrations > 0) return;
  Corv::UnregisterCreateObjectFunction(HOST_TEXT_LANGUAGE_CLASS);
  Corv::UnregisterCreateObjectFunction(HOST_PARAMS_CLASS);
}

} // namespace ScriptorHost
