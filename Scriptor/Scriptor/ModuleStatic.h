// Module-level services and the module's own static steps: the instance
// handle, the module's file and folder, the shared files folder, the checks
// that make a load fail, and the module's resource registration.
#pragma once

#include "corvel/Module.h"
#include "corvel/String.h"

// The recorded instance; when none was recorded yet, the main program's is
// taken and recorded.
Corv::ModuleInstance GetModuleInstance();
// Records the instance at attach; a second, different instance is an internal error.
void RecordModuleInstance(Corv::ModuleInstance instance);

Corv::CUnicodeString GetModuleFilePath();
// Drive and directory of the module file, with the trailing separator.
Corv::CUnicodeString GetModuleFolder();
// The shared files folder under the module folder, kept in one process-wide
// string that lives until unload.
const Corv::CUnicodeString& GetModuleSharedFilesFolder(const Corv::CUnicodeString& subFolder,
                                                       const Corv::CUnicodeString& second);

// Static steps of the module, in their registration order.
inline constexpr int REQUIRED_CORVEL_KIT_VERSION = 12014;
inline constexpr int REQUIRED_TARN_REVISION = 0;
void CheckCorvelKitVersion();
void CheckTarnRevision();
void RegisterModuleResources();
void UnregisterModuleResources();
// Frees the shared files folder string.
void ReleaseModuleSharedFilesFolder();
