/*
 * Loads the morphology engine and the recognizer module from one folder, keeps them loaded for the
 * lifetime of a host object, and reports what could be created. Paths are resolved first, and the
 * engine goes in before the module and comes out after it. Objects created from the module must be
 * released before the host object is destroyed, as LoadAndReport does with an inner scope.
 */
#include "host/ModuleHost.h"

#include "inc/RecognizerSession.h"

#include "corvel/Exception.h"
#include "corvel/String.h"

#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

namespace ScriptorHost {

namespace {

// Gives an empty string when the path has no slash; Join then returns the bare file name.
std::string Folder(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Join(const std::string& folder, const char* name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The absolute, resolved form of a folder; the path as given when it does not exist.
std::string Resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

} // namespace

std::string DefaultModuleFolder() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "modules";
  std::string program(buffer, static_cast<std::size_t>(n));
  return Resolved(Folder(program) + "/../modules");
}

void UseSharedFilesFolder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path path(folder);
  // The overloads taking an error code report a failed lookup as false instead of throwing, so
  // such failures end in the same invalid_argument.
  if (folder.empty() || !std::filesystem::is_directory(path, error))
    throw std::invalid_argument("the patterns folder '" + folder + "' does not exist");
  if (!std::filesystem::is_directory(path / "StandardPatterns", error))
    throw std::invalid_argument("the patterns folder '" + folder + "' holds no StandardPatterns folder");
  // Made absolute so that a later change of working directory does not move the shared files.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) throw std::invalid_argument("the patterns folder '" + folder + "' cannot be resolved");
  Corv::SetSharedFilesRoot(Corv::CUnicodeString::FromUtf8(absolute.string()));
}

CModuleHost::CModuleHost(const std::string& moduleFolder)
    : folder_(Resolved(moduleFolder)), modulePath_(Join(folder_, MODULE_FILE)) {
  // folder_ is declared before modulePath_, so it is already resolved when the module path is
  // built from it.
  engine_ = Corv::LoadModule(Corv::CUnicodeString::FromUtf8(Join(folder_, ENGINE_FILE)));
  try {
    handle_ = Corv::LoadModule(Corv::CUnicodeString::FromUtf8(modulePath_));
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the engine has to be
    // unloaded here.
    Corv::UnloadModule(engine_);
    throw;
  }
}

CModuleHost::~CModuleHost() {
  // Each handle has its own try block, so a failure with the module still lets the engine be
  // unloaded, and no framework exception leaves the destructor.
  for (Corv::ModuleHandle handle : {handle_, engine_}) {
    try {
      Corv::UnloadModule(handle);
    } catch (Corv::CException* e) {
      Corv::Trace("host: unloading a module failed: %s\n", e->GetErrorText().ToUtf8().c_str());
      e->Delete();
    }
  }
}

std::vector<std::string> CModuleHost::LoadedSiblings() const {
  std::vector<std::string> loaded;
  for (const char* name : SIBLING_FILES) {
    std::string path = Join(folder_, name);
    // RTLD_NOLOAD yields a handle only for a library already in the process. It still adds a
    // reference, which dlclose gives back.
    if (void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
      dlclose(handle);
      loaded.push_back(path);
    }
  }
  return loaded;
}

CLoadReport LoadAndReport(const std::string& moduleFolder) {
  CModuleHost host(moduleFolder);
  CLoadReport report;
  report.modulePath = host.ModulePath();
  // Taken before the session is created, so the list shows the state right after loading.
  report.siblings = host.LoadedSiblings();
  {
    // Released before the module goes.
    Corv::CPtr<IRecognizerSession> session = Corv::CreateObject<IRecognizerSession>("HandprintedRecognizerSession");
    report.classes.push_back({"HandprintedRecognizerSession", "IRecognizerSession", bool(session)});
  }
  return report;
}

std::string FormatReport(const CLoadReport& report) {
  std::string text = "module: " + report.modulePath + "\n";
  for (const std::string& sibling : report.siblings) text += "sibling loaded: " + sibling + "\n";
  for (const CClassReport& c : report.classes) {
    text += "class: " + c.name + (c.created ? " created as " + c.interfaceName : " not created") + "\n";
  }
  return text;
}

} // namespace ScriptorHost
