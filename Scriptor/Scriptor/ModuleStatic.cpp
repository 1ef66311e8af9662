/*
 * Keeps the module's instance handle and derives the file path, folder and shared files folder
 * from it. The handle should be recorded before anything asks for it, because the first request on
 * an empty handle settles on the main program's. The remaining functions are steps of the static
 * table, which report failure by throwing.
 */
#include "Scriptor/Scriptor/ModuleStatic.h"

#include "corvel/Exception.h"
#include "corvel/Memory.h"
#include "os/Module.h"
#include "tarn/Tarn.h"

namespace {

constexpr const char* kStaticSource = "CorvelKit/src/corvelstatic";

Corv::ModuleInstance moduleInstance = nullptr;
Corv::CUnicodeString* sharedFilesFolder = nullptr;

} // namespace

Corv::ModuleInstance GetModuleInstance() {
  // This fallback is stored too, so recording a different instance afterwards raises the internal
  // error.
  if (moduleInstance == nullptr) moduleInstance = Os::GetMainModuleInstance();
  return moduleInstance;
}

void RecordModuleInstance(Corv::ModuleInstance instance) {
  // Recording the same instance again is harmless.
  if (moduleInstance != nullptr && moduleInstance != instance) CORV_INTERNAL_ERROR(kStaticSource, 27);
  moduleInstance = instance;
}

Corv::CUnicodeString GetModuleFilePath() {
  Corv::ModuleInstance instance = GetModuleInstance();
  if (instance == nullptr) CORV_INTERNAL_ERROR(kStaticSource, 48);
  return Corv::FileSystem::GetModuleFileNameW(instance);
}

Corv::CUnicodeString GetModuleFolder() {
  return Corv::FileSystem::GetDrivePath(GetModuleFilePath());
}

const Corv::CUnicodeString& GetModuleSharedFilesFolder(const Corv::CUnicodeString& subFolder,
                                                       const Corv::CUnicodeString& second) {
  // Computed before the switch below, so temporaries use the caller's manager.
  Corv::CUnicodeString folder = Corv::GetSharedFilesFolder(GetModuleFolder(), subFolder, second);
  // The string outlives every scoped heap: it lives on the runtime heap.
  Corv::CMemoryManagerSwitcher runtimeHeap(Corv::DefaultManager());
  if (sharedFilesFolder == nullptr) sharedFilesFolder = new Corv::CUnicodeString;
  sharedFilesFolder->assign(folder.data(), folder.size());
  // Each call overwrites this one string, so an earlier reference then shows the newer folder.
  return *sharedFilesFolder;
}

void ReleaseModuleSharedFilesFolder() {
  delete sharedFilesFolder;
  // Cleared so that a later request builds a new string.
  sharedFilesFolder = nullptr;
}

void CheckCorvelKitVersion() {
  if (Corv::GetCorvelKitVersion() != REQUIRED_CORVEL_KIT_VERSION) CORV_INTERNAL_ERROR(kStaticSource, 185);
}

void CheckTarnRevision() {
  if (TARN::GetTarnLibraryRevision() != REQUIRED_TARN_REVISION) CORV_INTERNAL_ERROR("Tarn/inc/TarnGlobals", 79);
}

void RegisterModuleResources() {
  Corv::ModuleInstance instance = GetModuleInstance();
  if (instance == nullptr) CORV_INTERNAL_ERROR(kStaticSource, 48);
  Corv::AddNotUnloadingResourceModule(instance);
}

void UnregisterModuleResources() { Corv::RemoveResourceModule(GetModuleInstance()); }
