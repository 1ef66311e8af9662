// A tiny module for the load tests. Its constructor attaches like a real
// module: static part, registration, attach answer. The environment steers it:
//   CORVEL_TEST_MODULE_FAIL_ATTACH  an error is raised inside the static part
//   CORVEL_TEST_MODULE_FAIL_INIT    its initialisation raises ERR_BAD_ARGUMENT
#include "corvel/Corvel.h"

#include <cstdlib>
#include <dlfcn.h>

namespace {

int anchor;

Corv::ModuleInstance Instance() {
  Dl_info info{};
  dladdr(&anchor, &info);
  return info.dli_fbase;
}

void Init() {
  if (std::getenv("CORVEL_TEST_MODULE_FAIL_INIT")) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"init refused");
}

void Deinit() {}

__attribute__((constructor)) void Attach() {
  Corv::BeginStaticPart();
  try {
    if (std::getenv("CORVEL_TEST_MODULE_FAIL_ATTACH")) CORV_INTERNAL_ERROR("tests/TestModule", 31);
    Corv::AddNotUnloadingResourceModule(Instance());
  } catch (Corv::CException* e) {
    Corv::RecordStaticPartError(e);
  }
  Corv::RegisterModule(Instance(), Init, Deinit);
  Corv::EndStaticPart();
  Corv::SetAttachResult(Instance(), !Corv::HasStaticPartError());
}

__attribute__((destructor)) void Detach() {
  Corv::BeginStaticPart();
  Corv::UnregisterModule(Instance());
  Corv::RemoveResourceModule(Instance());
  Corv::EndStaticPart();
}

} // namespace
