// The process's memory mappings as /proc/self/maps lists them, for tests of
// code memory.
#pragma once

#include <string>

namespace Support {

// The "rwx" letters of the mapping that holds p; "" when no mapping does.
std::string MappingPermissions(const void* p);
// The first mapping of the process that is writable and executable at once
// (its line of /proc/self/maps); "" when there is none.
std::string WritableExecutableMapping();

} // namespace Support
