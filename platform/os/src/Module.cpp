// Module handles through the dynamic linker's list of loaded objects.
#include "os/Module.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace Os {

namespace {

// The load address of an object: its lowest loaded page.
std::uintptr_t LoadAddress(const dl_phdr_info* info) {
  std::uintptr_t lowest = UINTPTR_MAX;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
    if (start < lowest) lowest = start;
  }
  if (lowest == UINTPTR_MAX) return 0;
  std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  return lowest & ~(page - 1);
}

struct Search {
  std::uintptr_t instance = 0;  // the load address sought; 0 for the program
  bool found = false;
  std::uintptr_t base = 0;
  std::string name;
};

int Visit(dl_phdr_info* info, std::size_t, void* data) {
  Search& search = *static_cast<Search*>(data);
  std::uintptr_t base = LoadAddress(info);
  // The program is the first object listed.
  if (search.instance == 0 || base == search.instance) {
    search.found = true;
    search.base = base;
    search.name = info->dlpi_name ? info->dlpi_name : "";
    return 1;
  }
  return 0;
}

std::string ProgramPath() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string Absolute(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

}  // namespace

ModuleInstance GetModuleInstanceOf(const void* address) {
  Dl_info info;
  if (!address || dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

ModuleInstance GetMainModuleInstance() {
  Search search;
  dl_iterate_phdr(Visit, &search);
  return search.found ? reinterpret_cast<ModuleInstance>(search.base) : nullptr;
}

std::string GetModuleFilePath(ModuleInstance instance) {
  if (!instance) return {};
  Search search;
  search.instance = reinterpret_cast<std::uintptr_t>(instance);
  dl_iterate_phdr(Visit, &search);
  if (!search.found) return {};
  // The program is listed without a name.
  if (search.name.empty()) return instance == GetMainModuleInstance() ? ProgramPath() : std::string();
  return Absolute(search.name);
}

}  // namespace Os
