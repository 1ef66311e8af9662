/*
 * Looks up page permissions of the running process in /proc/self/maps, either for one address or
 * for the first mapping that is both writable and executable. The map is read anew on each call;
 * an empty string means no match.
 */
#include "support/ProcessMaps.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace Support {

namespace {

struct MapsLine {
  std::uintptr_t Start = 0;
  std::uintptr_t End = 0;
  std::string Permissions;
};

// The line "1000-3000 r-xp" gives Start 0x1000, End 0x3000 and "r-xp". At least three permission
// characters are required, because the callers index them.
bool Parse(const std::string& line, MapsLine& out) {
  std::istringstream in(line);
  char dash = 0;
  in >> std::hex >> out.Start >> dash >> out.End >> out.Permissions;
  return static_cast<bool>(in) && dash == '-' && out.Permissions.size() >= 3;
}

} // namespace

std::string MappingPermissions(const void* p) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  auto address = reinterpret_cast<std::uintptr_t>(p);
  while (std::getline(maps, line)) {
    MapsLine m;
    // End is exclusive, so an address equal to it belongs to the next mapping, if any.
    if (Parse(line, m) && address >= m.Start && address < m.End) return m.Permissions.substr(0, 3);
  }
  return "";
}

std::string WritableExecutableMapping() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    MapsLine m;
    if (Parse(line, m) && m.Permissions[1] == 'w' && m.Permissions[2] == 'x') return line;
  }
  return "";
}

} // namespace Support
