// The host side of the module: load it through the framework, create its
// objects by name, and report what was loaded.
#pragma once

#include "corvel/Module.h"
#include "corvel/Object.h"

#include <string>
#include <vector>

namespace ScriptorHost {

inline constexpr const char* MODULE_FILE = "Scriptor.dll";
inline constexpr const char* SIBLING_FILES[] = {"RegExp.dll", "Recognizer.dll"};
// The morphology engine the module reaches by name; the host loads it first.
inline constexpr const char* ENGINE_FILE = "MorphologyEngine.dll";

// The module folder of an installed program: ../modules beside the program.
std::string DefaultModuleFolder();

// Points the module's shared files at a folder named by the user (the
// folder whose "StandardPatterns" holds the pattern sets, as the module
// folder does by default). Only ever used as a folder: a missing one, or one
// without "StandardPatterns", is refused with std::invalid_argument naming it.
void UseSharedFilesFolder(const std::string& folder);

// The loaded engine and module; unloads both when destroyed. Failures are framework
// exceptions (Corv::CException pointers).
class CModuleHost {
public:
  explicit CModuleHost(const std::string& moduleFolder);
  ~CModuleHost();
  CModuleHost(const CModuleHost&) = delete;
  CModuleHost& operator=(const CModuleHost&) = delete;

  const std::string& ModulePath() const { return modulePath_; }
  // The sibling modules of the module folder that are loaded in the process.
  std::vector<std::string> LoadedSiblings() const;

private:
  std::string folder_;
  std::string modulePath_;
  Corv::ModuleHandle engine_ = nullptr;
  Corv::ModuleHandle handle_ = nullptr;
};

struct CClassReport {
  std::string name;
  std::string interfaceName;
  bool created = false;
};

struct CLoadReport {
  std::string modulePath;
  std::vector<std::string> siblings;
  std::vector<CClassReport> classes;
};

// Loads the module from the folder, creates its session by name, and unloads.
CLoadReport LoadAndReport(const std::string& moduleFolder);
std::string FormatReport(const CLoadReport& report);

} // namespace ScriptorHost
