#include "support/HostDoubles.h"

#include <typeinfo>

namespace Support {

namespace {

int registrations = 0;

Corv::IObject* CreateParams() { return new CTestRecognizerParams; }
Corv::IObject* CreateTextLanguage() { return new CTestTextLanguage; }

void SerializeU32s(Corv::CArchive& archive, std::vector<Corv::u32>& values) {
  Corv::i32 count = static_cast<Corv::i32>(values.size());
  archive.SerializeCount(count, sizeof(Corv::u32));
  values.resize(static_cast<std::size_t>(count));
  for (Corv::u32& value : values) archive.Serialize(value);
}

} // namespace

void RegisterHostDoubles() {
  if (registrations++ > 0) return;
  Corv::RegisterCreateObjectFunction(CreateParams, typeid(CTestRecognizerParams), TEST_PARAMS_CLASS);
  Corv::RegisterCreateObjectFunction(CreateTextLanguage, typeid(CTestTextLanguage), TEST_TEXT_LANGUAGE_CLASS);
}

void UnregisterHostDoubles() {
  if (registrations == 0 || --registrations > 0) return;
  Corv::UnregisterCreateObjectFunction(TEST_TEXT_LANGUAGE_CLASS);
  Corv::UnregisterCreateObjectFunction(TEST_PARAMS_CLASS);
}

void CTestCollection::Insert(Corv::i32 index, Corv::IObject* item) {
  items_.insert(items_.begin() + index, Corv::CPtr<Corv::IObject>(item));
}

void CTestCollection::Remove(Corv::i32 index) { items_.erase(items_.begin() + index); }

CTestTextLanguage::CTestTextLanguage() : languages_(new CTestCollection) {}

void CTestTextLanguage::AddLanguage(Corv::u32 flags) {
  languages_->Insert(languages_->GetCount(), new CTestLanguageItem(flags));
}

void CTestTextLanguage::Serialize(Corv::CArchive& archive) {
  archive.SerializeVersion(1);
  archive.Serialize(flags_);
  std::vector<Corv::u32> languageFlags;
  for (Corv::i32 i = 0; i < languages_->GetCount(); ++i)
    languageFlags.push_back(dynamic_cast<ITextLanguageItem*>(languages_->GetItem(i))->GetFlags());
  SerializeU32s(archive, languageFlags);
  if (archive.IsLoading()) {
    languages_->RemoveAll();
    for (Corv::u32 flags : languageFlags) AddLanguage(flags);
  }
}

CTestRecognizerParams::CTestRecognizerParams() : textLanguage_(new CTestTextLanguage) {}

void CTestRecognizerParams::Serialize(Corv::CArchive& archive) {
  archive.SerializeVersion(1);
  archive.Serialize(textType_);
  archive.Serialize(caseMode_);
  archive.Serialize(kindCode_);
  archive.Serialize(languageId_);
  archive.Serialize(tag_);
  archive.Serialize(highlightMode_);
  SerializeU32s(archive, flags_);
  textLanguage_->Serialize(archive);
}

bool CTestImageSource::ReadImage(const IRecognizerBlockImage* region, IRecognizerImageCallback* callback,
                                 Corv::i32 format, Corv::i32 blockValue, Corv::i32 limit) {
  requests_.push_back({region ? region->GetBoundingRect() : Corv::CRect{}, format, blockValue, limit});
  bool any = false;
  for (const CChunk& chunk : chunks_) {
    if (chunk.Format != format) continue;
    any = true;
    callback->OnImageData(chunk.Bytes.data(), static_cast<Corv::i32>(chunk.Bytes.size()));
  }
  return any;
}

void CTestImageSource::AddChunk(Corv::i32 format, std::vector<Corv::u8> bytes) {
  chunks_.push_back({format, std::move(bytes)});
}

} // namespace Support
