#include "host/HostParams.h"

#include "corvel/Archive.h"

#include <mutex>
#include <typeinfo>

namespace ScriptorHost {

namespace {
std::mutex g_lock;
int g_registrations = 0;
} // namespace

void CHostTextLanguage::AddLanguage(Corv::u32 flags) {
  languages_->Insert(languages_->GetCount(), new CHostLanguageItem(flags));
}

void CHostTextLanguage::Serialize(Corv::CArchive& archive) {
  archive.SerializeVersion(1);
  archive.Serialize(flags_);
  Corv::i32 count = languages_->GetCount();
  archive.SerializeCount(count, sizeof(Corv::u32));
  if (archive.IsLoading()) {
    languages_->RemoveAll();
    for (Corv::i32 i = 0; i < count; ++i) AddLanguage(archive.ReadValue<Corv::u32>());
  } else {
    for (Corv::i32 i = 0; i < count; ++i)
      archive.WriteValue(languages_->ItemAs<ITextLanguageItem>(i)->GetFlags());
  }
}

void CHostRecognizerParams::Serialize(Corv::CArchive& archive) {
  archive.SerializeVersion(1);
  archive.Serialize(textType_);
  archive.Serialize(caseMode_);
  archive.Serialize(kindCode_);
  archive.Serialize(languageId_);
  archive.Serialize(tag_);
  archive.Serialize(highlightMode_);
  if (form_ == CFlagsForm::CountedWords) {
    Corv::i32 count = static_cast<Corv::i32>(flags_.size());
    archive.SerializeCount(count, sizeof(Corv::u32));
    flags_.resize(static_cast<std::size_t>(count));
    for (Corv::u32& word : flags_) archive.Serialize(word);
  } else {
    Corv::u32 first = flags_.empty() ? 0 : flags_[0];
    archive.Serialize(first);
    if (archive.IsLoading()) flags_.assign(1, first);
    archive.Serialize(allowed_);
  }
  textLanguage_->Serialize(archive);
}

void RegisterHostParams() {
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_registrations++ > 0) return;
  Corv::RegisterCreateObjectFunction([] { return static_cast<Corv::IObject*>(new CHostRecognizerParams); },
                                     typeid(CHostRecognizerParams), HOST_PARAMS_CLASS);
  Corv::RegisterCreateObjectFunction([] { return static_cast<Corv::IObject*>(new CHostTextLanguage); },
                                     typeid(CHostTextLanguage), HOST_TEXT_LANGUAGE_CLASS);
}

void UnregisterHostParams() {
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_registrations == 0 || --g_registrations > 0) return;
  Corv::UnregisterCreateObjectFunction(HOST_TEXT_LANGUAGE_CLASS);
  Corv::UnregisterCreateObjectFunction(HOST_PARAMS_CLASS);
}

} // namespace ScriptorHost
