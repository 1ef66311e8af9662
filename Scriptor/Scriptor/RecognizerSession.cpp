#include "Scriptor/Scriptor/RecognizerSession.h"

#include "corvel/Exception.h"

#include <typeinfo>

namespace {

constexpr const char* kSource = "Scriptor/RecognizerSession";

Corv::IObject* CreateSessionHolder() { return new CHPRecognizerSessionHolder; }

} // namespace

Corv::i32 CHPRecognizerSessionHolder::AddParams(IRecognizerParams*) { CORV_INTERNAL_ERROR(kSource, __LINE__); }

bool CHPRecognizerSessionHolder::ReleaseParams(Corv::i32, bool) { CORV_INTERNAL_ERROR(kSource, __LINE__); }

bool CHPRecognizerSessionHolder::Recognize(const Corv::CArray<IRecognizerBlock*>&, IRecognizerCallback*,
                                           Corv::u32, Corv::u32) {
  CORV_INTERNAL_ERROR(kSource, __LINE__);
}

void CHPRecognizerSessionHolder::RecognizeCharacter(Image::IImage*, Corv::i32, Corv::i32, Corv::i32,
                                                    Corv::u32, Corv::CArray<CCharacterVariantItem>&) {
  CORV_INTERNAL_ERROR(kSource, __LINE__);
}

void RegisterRecognizerSession() {
  Corv::RegisterCreateObjectFunction(CreateSessionHolder, typeid(CHPRecognizerSessionHolder),
                                     RECOGNIZER_SESSION_CLASS);
}

void UnregisterRecognizerSession() { Corv::UnregisterCreateObjectFunction(RECOGNIZER_SESSION_CLASS); }
