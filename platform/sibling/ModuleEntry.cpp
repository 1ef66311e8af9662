// The entry of a sibling module (RegExp.dll, Recognizer.dll): it attaches to
// the process and registers with the framework. Each sibling compiles it; a
// sibling with creatable classes defines SIBLING_CLASSES and the two hooks.
#include "corvel/Exception.h"
#include "corvel/Module.h"
#include "os/Module.h"

extern "C" {
__attribute__((visibility("default"), used)) Corv::u32 __CorvelUsed = 0;
}

#ifdef SIBLING_CLASSES
void RegisterSiblingClasses();
void UnregisterSiblingClasses();
#endif

namespace {

Corv::ModuleInstance instance = nullptr;

#ifdef SIBLING_CLASSES
void Init() { RegisterSiblingClasses(); }
void Deinit() { UnregisterSiblingClasses(); }
#else
void Init() {}
void Deinit() {}
#endif

__attribute__((constructor)) void Attach() {
  instance = Os::GetModuleInstanceOf(reinterpret_cast<const void*>(&__CorvelUsed));
  Corv::BeginStaticPart();
  try {
    Corv::RegisterModule(instance, Init, Deinit);
  } catch (Corv::CException* e) {
    Corv::RecordStaticPartError(e);
  }
  Corv::EndStaticPart();
  Corv::SetAttachResult(instance, !Corv::HasStaticPartError());
}

__attribute__((destructor)) void Detach() {
  Corv::BeginStaticPart();
  Corv::UnregisterModule(instance);
  Corv::EndStaticPart();
}

} // namespace
