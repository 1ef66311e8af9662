// scriptor: the host program.
//   scriptor [info]   loads the module and reports what it loaded
#include "host/ModuleHost.h"

#include "corvel/Exception.h"

#include <cstdio>
#include <cstring>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: scriptor [info]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "info") != 0)) return Usage();
  try {
    ScriptorHost::CLoadReport report = ScriptorHost::LoadAndReport(ScriptorHost::DefaultModuleFolder());
    std::fputs(ScriptorHost::FormatReport(report).c_str(), stdout);
    return 0;
  } catch (Corv::CException* e) {
    std::fprintf(stderr, "scriptor: %s\n", e->GetErrorText().ToUtf8().c_str());
    e->Delete();
    return 1;
  }
}
