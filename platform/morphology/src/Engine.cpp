// The engine objects created by name, and their registration by the engine's
// module (MorphologyEngine.dll).
#include "EngineCore.h"
#include "RequestProcessor.h"

#include "morphology/EngineRegistration.h"

namespace Morphology {

namespace {

// Holds no state of its own: each call goes to the one CEngineCore, so a user dictionary
// registered through one engine object can be opened through another.
class CEngine final : public IEngine, public IUserDictionaryRegistry {
public:
  void GetLanguageSupport(Corv::u16 languageId, CLanguageSupport& info) override {
    info = CEngineCore::Instance().GetLanguageSupport(languageId);
  }
  void OpenUserDictionary(Corv::CPtr<IDictionary>& dictionary, Corv::i32, const Corv::CUnicodeString&,
                          const Corv::CUnicodeString&, const Corv::CUnicodeString& name) override {
    dictionary = CEngineCore::Instance().OpenUser(name);
  }
  void OpenStandardDictionary(Corv::CPtr<IDictionary>& dictionary, Corv::u32 parameter) override {
    // The parameter is the language id that GetLanguageSupport handed out, which has 16 bits.
    // Without this check the cast would drop the high bits, and 0x10409 would quietly open the
    // dictionary of 0x0409.
    if (parameter > 0xFFFF) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"standard dictionary parameter");
    dictionary = CEngineCore::Instance().OpenStandard(static_cast<Corv::u16>(parameter));
  }
  void RegisterUserDictionary(const Corv::CUnicodeString& name, const Corv::CUnicodeString* words,
                              int count) override {
    CEngineCore::Instance().RegisterUser(name, words, count);
  }
};

Corv::IObject* CreateEngine() { return static_cast<IEngine*>(new CEngine()); }
Corv::IObject* CreateRequestProcessor() { return static_cast<IRecognitionRequestProcessor*>(new CRequestProcessor()); }

} // namespace

void RegisterEngine() {
  Corv::RegisterCreateObjectFunction(&CreateEngine, typeid(CEngine), ENGINE_CLASS);
  Corv::RegisterCreateObjectFunction(&CreateRequestProcessor, typeid(CRequestProcessor), REQUEST_PROCESSOR_CLASS);
}

// The class names go first, so that no new object can be made by name while the shared state is
// emptied. Clear drops just the core's own references; a dictionary that a caller or a machine
// still holds lives on until released.
void UnregisterEngine() {
  Corv::UnregisterCreateObjectFunction(REQUEST_PROCESSOR_CLASS);
  Corv::UnregisterCreateObjectFunction(ENGINE_CLASS);
  CEngineCore::Instance().Clear();
}

} // namespace Morphology

void RegisterSiblingClasses() { Morphology::RegisterEngine(); }
void UnregisterSiblingClasses() { Morphology::UnregisterEngine(); }
