#include "support/HostDoubles.h"

#include <typeinfo>

namespace Support {

namespace {

int registrations = 0;

Corv::IObject* CreateParams() { return new CTestRecognizerParams; }
Corv::IObject* CreateTextLanguage() { return new CTestTextLanguage; }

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

CTestRecognizerParams::CTestRecognizerParams()
    : CHostRecognizerParams(new CTestTextLanguage, CFlagsForm::CountedWords) {
  SetTextType(0);
  SetFlags(std::vector<Corv::u32>{});
}

CTestTextLanguage& CTestRecognizerParams::TextLanguage() {
  return static_cast<CTestTextLanguage&>(CHostRecognizerParams::TextLanguage());
}

CTestImageSource::CTestImageSource(Corv::i32 width, Corv::i32 height, Corv::i32 resolution)
    : CHostImageSource(width, height,
                       std::vector<Corv::u8>(static_cast<std::size_t>(width < 0 ? 0 : width) *
                                                 static_cast<std::size_t>(height < 0 ? 0 : height),
                                             255),
                       resolution) {
  SetCapabilities(0);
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
