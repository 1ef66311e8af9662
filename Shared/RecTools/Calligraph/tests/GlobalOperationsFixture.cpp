// The global operations' tests run after the module's load: registries set
// up, global operations registered and numbered.
#include "support/GlobalOperationRun.h"

namespace {

[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new Support::CGlobalOperationsEnvironment);

} // namespace
