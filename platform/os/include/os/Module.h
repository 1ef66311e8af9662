// Module handles and paths: a module is named by the load address of its
// shared object (or of the program).
#pragma once

#include <string>

namespace Os {

using ModuleInstance = void*;

// The module whose code or data holds the address; null when none does.
ModuleInstance GetModuleInstanceOf(const void* address);
// The module of the program itself.
ModuleInstance GetMainModuleInstance();
// The absolute path of the module's file; empty when the instance is not the
// load address of a loaded module.
std::string GetModuleFilePath(ModuleInstance instance);

}  // namespace Os
