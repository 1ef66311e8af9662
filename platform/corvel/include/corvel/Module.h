// Modules: registration, the static-part bracket, loading by path, resource
// modules, file-system paths and the shared files folder.
#pragma once

#include "corvel/Exception.h"

namespace Corv {

using ModuleFunction = void (*)();

// The version of this framework.
inline constexpr int kCorvelKitVersion = 12014;
CORV_API int GetCorvelKitVersion();

// Registration of a module with its initialisation and de-initialisation.
CORV_API void RegisterModule(ModuleInstance instance, ModuleFunction init, ModuleFunction deinit);
CORV_API void UnregisterModule(ModuleInstance instance);
CORV_API bool IsModuleRegistered(ModuleInstance instance);

// The bracket inside which a module's static construction and destruction run.
CORV_API void BeginStaticPart();
CORV_API void EndStaticPart();
CORV_API bool HasStaticPartError();
// Records an error raised inside the bracket; takes the exception.
CORV_API void RecordStaticPartError(CException* e);
// The text of the first recorded error of the last bracket (empty if none).
CORV_API CUnicodeString StaticPartErrorText();

// The answer of a module's attach to the process (the loader's view of it).
CORV_API void SetAttachResult(ModuleInstance instance, bool ok);

CORV_API void AddNotUnloadingResourceModule(ModuleInstance instance);
CORV_API void RemoveResourceModule(ModuleInstance instance);

// A loaded module. LoadModule opens the shared object by absolute path,
// fails when its attach failed (ERR_CANNOT_LOAD_MODULE), then initialises it;
// a failing initialisation unloads it again and the exception travels on.
// Loading a module already loaded counts one more use.
using ModuleHandle = void*;
CORV_API ModuleHandle LoadModule(const CUnicodeString& path);
// De-initialises at the last use and unloads.
CORV_API void UnloadModule(ModuleHandle handle);
CORV_API ModuleInstance InstanceOf(ModuleHandle handle);

namespace FileSystem {
// a and b joined by one separator.
CORV_API CUnicodeString Merge(const CUnicodeString& a, const CUnicodeString& b);
// folder / name.extension (an empty extension adds no dot).
CORV_API CUnicodeString Merge(const CUnicodeString& folder, const CUnicodeString& name,
                              const CUnicodeString& extension);
// The folder of a path, with its trailing separator ("" when it has none).
CORV_API CUnicodeString GetDrivePath(const CUnicodeString& path);
// The path of the shared object at an instance; internal error when null.
CORV_API CUnicodeString GetModuleFileNameW(ModuleInstance instance);
CORV_API bool FileExists(const CUnicodeString& path);
CORV_API bool FolderExists(const CUnicodeString& path);
} // namespace FileSystem

// The folder of shared files: root / subFolder / second (an empty second name
// is left out). The root is the host's setting, else the module folder.
CORV_API CUnicodeString GetSharedFilesFolder(const CUnicodeString& moduleFolder,
                                             const CUnicodeString& subFolder,
                                             const CUnicodeString& second);
CORV_API void SetSharedFilesRoot(const CUnicodeString& root);

} // namespace Corv
