// The module's entry: attach to and detach from the process, and the
// initialisation and de-initialisation that the framework calls.
//
// Attach, in this order: record the instance and open the framework's static
// part; construct the module's statics (ModuleRegistration.cpp); register the
// module with the framework and close the static part; the load fails when an
// error was recorded inside the part. Detach runs the reverse.
#include "Scriptor/Scriptor/ModuleRegistration.h"
#include "Scriptor/Scriptor/ModuleStatic.h"

#include "Shared/RecTools/InitializerList.h"
#include "corvel/Exception.h"
#include "corvel/Module.h"
#include "os/Module.h"

#include <utility>

// The module's one export. Nothing in the module reads or writes it.
extern "C" {
__attribute__((visibility("default"), used)) Corv::u32 __CorvelUsed = 0;
}

void ModuleInit();
void ModuleDeinit();

namespace {

constexpr const char* kSource = "Scriptor/Scriptor/ModuleMain";

// The sibling modules, loaded from the module's own folder in this order.
// Their handles are not kept: once loaded they stay for the process's life.
constexpr const char16_t* kSiblings[] = {u"RegExp.dll", u"Recognizer.dll"};

int constructedSteps = 0;

// Runs a framework call of the entry; a failure is recorded in the static part.
template <class F> void Recorded(F&& call) {
  try {
    std::forward<F>(call)();
  } catch (Corv::CException* e) {
    Corv::RecordStaticPartError(e);
  } catch (...) {
    try {
      CORV_INTERNAL_ERROR(kSource, __LINE__);
    } catch (Corv::CException* e) {
      Corv::RecordStaticPartError(e);
    }
  }
}

__attribute__((constructor)) void AttachModule() {
  Corv::ModuleInstance instance = Os::GetModuleInstanceOf(reinterpret_cast<const void*>(&__CorvelUsed));
  // Before static construction.
  Corv::CException* early = nullptr;
  try {
    RecordModuleInstance(instance);
  } catch (Corv::CException* e) {
    early = e;
  }
  Corv::BeginStaticPart();
  if (early != nullptr) Corv::RecordStaticPartError(early);
  // Static construction.
  if (early == nullptr) constructedSteps = ConstructModuleStatics();
  // Registration.
  Recorded([instance] { Corv::RegisterModule(instance, ModuleInit, ModuleDeinit); });
  Corv::EndStaticPart();
  Corv::SetAttachResult(instance, !Corv::HasStaticPartError());
}

__attribute__((destructor)) void DetachModule() {
  Corv::ModuleInstance instance = GetModuleInstance();
  Corv::BeginStaticPart();
  Recorded([instance] { Corv::UnregisterModule(instance); });
  // Static destruction, in exactly the reverse order.
  DestructModuleStatics(std::exchange(constructedSteps, 0));
  Corv::EndStaticPart();
}

} // namespace

void ModuleInit() {
  // Siblings come from the module's own folder, by absolute path (the
  // framework loads nothing through a search path).
  Corv::CUnicodeString folder = GetModuleFolder();
  for (const char16_t* sibling : kSiblings) Corv::LoadModule(Corv::FileSystem::Merge(folder, sibling));
  ModuleInitializers.DoInitialization();
}

void ModuleDeinit() { ModuleInitializers.DoDeinitialization(); }
