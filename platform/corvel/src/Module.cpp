// Modules: registration, the static-part bracket, loading shared objects by
// absolute path, resource modules, paths and the shared files folder.
#include "corvel/Module.h"

#include "corvel/Testing.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <link.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Corv {

namespace {

constexpr const char* kStaticSource = "CorvelKit/src/corvelstatic";
constexpr const char* kModulesSource = "CorvelKit/src/modules";

struct ModuleRecord {
  bool registered = false;
  ModuleFunction init = nullptr;
  ModuleFunction deinit = nullptr;
  int attach = -1; // -1 not told, 0 failed, 1 succeeded
};

struct ModuleState {
  std::mutex lock;
  std::map<ModuleInstance, ModuleRecord> modules;
  std::set<ModuleInstance> resources;
  std::vector<CString> events;
  int staticDepth = 0;
  bool staticError = false;
  CUnicodeString staticErrorText;
  CUnicodeString sharedRoot;
};

ModuleState& State() {
  static ModuleState* state = new ModuleState; // lives until process end
  return *state;
}

std::atomic<int> versionOverride{0};

void AddEventLocked(ModuleState& state, CString event) { state.events.push_back(std::move(event)); }

// The instances that register or answer their attach while one dlopen runs.
struct LoadFrame {
  std::vector<ModuleInstance> instances;
};
thread_local std::vector<LoadFrame*> loadFrames;

void NoteInstance(ModuleInstance instance) {
  if (loadFrames.empty()) return;
  std::vector<ModuleInstance>& list = loadFrames.back()->instances;
  for (ModuleInstance i : list)
    if (i == instance) return;
  list.push_back(instance);
}

struct LoadedModule {
  ModuleInstance instance;
  int count;
  CString name;
  CString path;
  std::vector<ModuleInstance> instances;
};

struct Loads {
  std::recursive_mutex lock;
  std::map<void*, LoadedModule> modules;
};

Loads& TheLoads() {
  static Loads* loads = new Loads;
  return *loads;
}

CString BaseName(const CString& path) {
  std::size_t slash = path.rfind('/');
  return slash == CString::npos ? path : CString(path.substr(slash + 1));
}

// The registered instance of an already resident shared object (one whose
// constructors did not run in this dlopen).
ModuleInstance FindResidentInstance(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  for (const auto& [instance, record] : state.modules) {
    Dl_info info{};
    if (record.registered && dladdr(instance, &info) && info.dli_fbase &&
        reinterpret_cast<ElfW(Addr)>(info.dli_fbase) == map->l_addr)
      return instance;
  }
  return nullptr;
}

// After dlclose: when the shared object is really gone, forget what it left.
void ForgetIfUnloaded(const CString& path, const std::vector<ModuleInstance>& instances) {
  if (void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
    dlclose(still);
    return;
  }
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  for (ModuleInstance i : instances) {
    state.modules.erase(i);
    state.resources.erase(i);
  }
}

} // namespace

int GetCorvelKitVersion() {
  int v = versionOverride.load(std::memory_order_relaxed);
  return v ? v : kCorvelKitVersion;
}

void RegisterModule(ModuleInstance instance, ModuleFunction init, ModuleFunction deinit) {
  if (!instance) CORV_INTERNAL_ERROR(kModulesSource, 128);
  bool duplicate;
  {
    ModuleState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    ModuleRecord& record = state.modules[instance];
    duplicate = record.registered;
    if (!duplicate) {
      record.registered = true;
      record.init = init;
      record.deinit = deinit;
      AddEventLocked(state, "RegisterModule");
    }
  }
  if (duplicate) CORV_INTERNAL_ERROR(kModulesSource, 143);
  NoteInstance(instance);
}

void UnregisterModule(ModuleInstance instance) {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  AddEventLocked(state, "UnregisterModule");
  auto it = state.modules.find(instance);
  if (it != state.modules.end()) state.modules.erase(it);
}

bool IsModuleRegistered(ModuleInstance instance) {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  auto it = state.modules.find(instance);
  return it != state.modules.end() && it->second.registered;
}

void BeginStaticPart() {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.staticDepth++ == 0) {
    state.staticError = false;
    state.staticErrorText.clear();
  }
  AddEventLocked(state, "BeginStaticPart");
}

void EndStaticPart() {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.staticDepth > 0) --state.staticDepth;
  AddEventLocked(state, "EndStaticPart");
}

bool HasStaticPartError() {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.staticError;
}

void RecordStaticPartError(CException* e) {
  if (!e) return;
  CUnicodeString text = e->GetErrorText();
  e->Delete();
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.staticError) state.staticErrorText = std::move(text);
  state.staticError = true;
}

CUnicodeString StaticPartErrorText() {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.staticErrorText;
}

void SetAttachResult(ModuleInstance instance, bool ok) {
  {
    ModuleState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.modules[instance].attach = ok ? 1 : 0;
  }
  NoteInstance(instance);
}

void AddNotUnloadingResourceModule(ModuleInstance instance) {
  if (!instance) CORV_INTERNAL_ERROR(kStaticSource, 48);
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.resources.insert(instance);
  AddEventLocked(state, "AddNotUnloadingResourceModule");
}

void RemoveResourceModule(ModuleInstance instance) {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.resources.erase(instance);
  AddEventLocked(state, "RemoveResourceModule");
}

ModuleHandle LoadModule(const CUnicodeString& path) {
  CString file = path.ToUtf8();
  // Only absolute paths: a search path could load a stranger's file.
  if (file.empty() || file[0] != '/') GenerateCheck(ERR_CANNOT_LOAD_MODULE, path, u"not an absolute path");

  Loads& loads = TheLoads();
  std::lock_guard<std::recursive_mutex> guard(loads.lock);
  CString name = BaseName(file);
  {
    ModuleState& state = State();
    std::lock_guard<std::mutex> g(state.lock);
    AddEventLocked(state, "LoadModule " + name);
  }

  LoadFrame frame;
  loadFrames.push_back(&frame);
  dlerror();
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  loadFrames.pop_back();
  if (!handle) {
    const char* error = dlerror();
    GenerateCheck(ERR_CANNOT_LOAD_MODULE, path, CUnicodeString::FromUtf8(error ? error : "dlopen failed"));
  }

  auto loaded = loads.modules.find(handle);
  if (loaded != loads.modules.end()) {
    // Loaded already: one more use, one loader reference as before.
    dlclose(handle);
    ++loaded->second.count;
    return handle;
  }

  ModuleInstance instance = frame.instances.empty() ? FindResidentInstance(handle) : frame.instances.front();
  ModuleFunction init = nullptr;
  bool attached = true;
  {
    ModuleState& state = State();
    std::lock_guard<std::mutex> g(state.lock);
    for (ModuleInstance i : frame.instances) {
      auto it = state.modules.find(i);
      if (it != state.modules.end() && it->second.attach == 0) attached = false;
    }
    auto it = state.modules.find(instance);
    if (it != state.modules.end()) {
      if (it->second.attach == 0) attached = false;
      if (it->second.registered) init = it->second.init;
    }
  }
  if (!attached) {
    CUnicodeString reason = StaticPartErrorText();
    if (reason.empty()) reason = u"the module refused to attach";
    dlclose(handle);
    ForgetIfUnloaded(file, frame.instances);
    GenerateCheck(ERR_CANNOT_LOAD_MODULE, path, reason);
  }

  loads.modules[handle] = LoadedModule{instance, 1, name, file, frame.instances};
  if (init) {
    {
      ModuleState& state = State();
      std::lock_guard<std::mutex> g(state.lock);
      AddEventLocked(state, "Init");
    }
    try {
      init();
    } catch (...) {
      // A failed initialisation unloads the module; the exception travels on.
      loads.modules.erase(handle);
      dlclose(handle);
      ForgetIfUnloaded(file, frame.instances);
      throw;
    }
  }
  return handle;
}

void UnloadModule(ModuleHandle handle) {
  Loads& loads = TheLoads();
  std::lock_guard<std::recursive_mutex> guard(loads.lock);
  auto it = loads.modules.find(handle);
  if (it == loads.modules.end()) CORV_INTERNAL_ERROR(kModulesSource, 301);
  {
    ModuleState& state = State();
    std::lock_guard<std::mutex> g(state.lock);
    AddEventLocked(state, "UnloadModule " + it->second.name);
  }
  if (--it->second.count > 0) return;
  LoadedModule module = std::move(it->second);
  loads.modules.erase(it);

  ModuleFunction deinit = nullptr;
  {
    ModuleState& state = State();
    std::lock_guard<std::mutex> g(state.lock);
    auto rec = state.modules.find(module.instance);
    if (rec != state.modules.end() && rec->second.registered) deinit = rec->second.deinit;
    if (deinit) AddEventLocked(state, "Deinit");
  }
  std::exception_ptr failure;
  if (deinit) {
    try {
      deinit();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  dlclose(handle);
  ForgetIfUnloaded(module.path, module.instances);
  if (failure) std::rethrow_exception(failure);
}

ModuleInstance InstanceOf(ModuleHandle handle) {
  Loads& loads = TheLoads();
  std::lock_guard<std::recursive_mutex> guard(loads.lock);
  auto it = loads.modules.find(handle);
  return it == loads.modules.end() ? nullptr : it->second.instance;
}

namespace FileSystem {

CUnicodeString Merge(const CUnicodeString& a, const CUnicodeString& b) {
  std::size_t end = a.size();
  while (end > 1 && a[end - 1] == u'/') --end;
  std::size_t begin = 0;
  while (begin < b.size() && b[begin] == u'/') ++begin;
  if (end == 0) return CUnicodeString(b.substr(begin));
  CUnicodeString out = a.substr(0, end);
  if (out != u"/") out += u'/';
  out += b.substr(begin);
  return out;
}

CUnicodeString Merge(const CUnicodeString& folder, const CUnicodeString& name,
                     const CUnicodeString& extension) {
  CUnicodeString file = name;
  if (!extension.empty()) {
    if (extension[0] != u'.') file += u'.';
    file += extension;
  }
  return Merge(folder, file);
}

CUnicodeString GetDrivePath(const CUnicodeString& path) {
  std::size_t slash = path.rfind(u'/');
  return slash == CUnicodeString::npos ? CUnicodeString() : CUnicodeString(path.substr(0, slash + 1));
}

CUnicodeString GetModuleFileNameW(ModuleInstance instance) {
  if (!instance) CORV_INTERNAL_ERROR(kStaticSource, 48);
  Dl_info info{};
  if (!dladdr(instance, &info)) return {};
  CString name = info.dli_fname ? info.dli_fname : "";
  if (name.empty() || name[0] != '/') {
    // The main program may be named as it was started: take its real path.
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return CUnicodeString::FromUtf8(name);
    name.assign(buffer, static_cast<std::size_t>(n));
  }
  return CUnicodeString::FromUtf8(name);
}

bool FileExists(const CUnicodeString& path) {
  struct stat st{};
  CString name = path.ToUtf8();
  return !name.empty() && stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const CUnicodeString& path) {
  struct stat st{};
  CString name = path.ToUtf8();
  return !name.empty() && stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace FileSystem

CUnicodeString GetSharedFilesFolder(const CUnicodeString& moduleFolder, const CUnicodeString& subFolder,
                                    const CUnicodeString& second) {
  CUnicodeString root;
  {
    ModuleState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    root = state.sharedRoot;
  }
  if (root.empty()) root = moduleFolder;
  CUnicodeString folder = subFolder.empty() ? root : FileSystem::Merge(root, subFolder);
  if (!second.empty()) folder = FileSystem::Merge(folder, second);
  return folder;
}

void SetSharedFilesRoot(const CUnicodeString& root) {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.sharedRoot = root;
}

namespace Testing {

std::vector<CString> Events() {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.events;
}

void ClearEvents() {
  ModuleState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.events.clear();
}

void SetCorvelKitVersion(int version) { versionOverride.store(version, std::memory_order_relaxed); }

} // namespace Testing

} // namespace Corv
