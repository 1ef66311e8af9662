/*
 * Makes the recogniser information object creatable by class name, while each of its queries ends
 * in an internal error. Registration pairs the name with a creator function, and unregistration
 * withdraws it by the same name.
 */
#include "Scriptor/Scriptor/RecognizerInfoImpl.h"

#include "corvel/Exception.h"

#include <typeinfo>

namespace {

constexpr const char* kSource = "Scriptor/RecognizerInfoImpl";

// The counted base of the object is the IObject both interfaces share.
Corv::IObject* CreateRecognizerInfo() {
  // The cast picks one of the two interfaces as the route to IObject; the return converts the rest
  // of the way.
  return static_cast<IHandprintedRecognizerInfo*>(new CRecognizerInfoImpl);
}

} // namespace

// The error macro does not return, so the queries with a result need no return statement. The line
// number it is given tells which query was called.
Corv::i32 CRecognizerInfoImpl::GetLanguageCount() const { CORV_INTERNAL_ERROR(kSource, __LINE__); }

Corv::CUnicodeString CRecognizerInfoImpl::GetLanguageName(Corv::i32) const { CORV_INTERNAL_ERROR(kSource, __LINE__); }

Corv::u16 CRecognizerInfoImpl::GetLanguageId(Corv::i32) const { CORV_INTERNAL_ERROR(kSource, __LINE__); }

Corv::i32 CRecognizerInfoImpl::FindLanguage(Corv::u16) const { CORV_INTERNAL_ERROR(kSource, __LINE__); }

bool CRecognizerInfoImpl::IsCharacterSetSupported(const ICharacterSet*, bool) const {
  CORV_INTERNAL_ERROR(kSource, __LINE__);
}

bool CRecognizerInfoImpl::IsUnicodeSetSupported(const Corv::CUnicodeSet&) const {
  CORV_INTERNAL_ERROR(kSource, __LINE__);
}

void CRecognizerInfoImpl::GetRecognizableCharacters(ITextLanguage*, Corv::CUnicodeSet&) const {
  CORV_INTERNAL_ERROR(kSource, __LINE__);
}

void CRecognizerInfoImpl::GetGraphemeTexts(Corv::i32, bool, Corv::i16, Corv::CArray<Corv::CUnicodeString>&) const {
  CORV_INTERNAL_ERROR(kSource, __LINE__);
}

void RegisterRecognizerInfo() {
  Corv::RegisterCreateObjectFunction(CreateRecognizerInfo, typeid(CRecognizerInfoImpl), RECOGNIZER_INFO_CLASS);
}

void UnregisterRecognizerInfo() { Corv::UnregisterCreateObjectFunction(RECOGNIZER_INFO_CLASS); }
