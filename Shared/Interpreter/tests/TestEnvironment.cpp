// Every test program of the interpreter runs with its registries loaded.
#include "support/CodeAssembler.h"

namespace {
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new Support::CInterpreterEnvironment);
}
