/*
 * Answers a revision number, zero at first, from one atomic value that tests can replace.
 */
#include "tarn/Tarn.h"

#include <atomic>

namespace TARN {

namespace {
std::atomic<int> revision{0};
}

int GetTarnLibraryRevision() { return revision.load(); }

namespace Testing {
void SetTarnLibraryRevision(int value) { revision.store(value); }
}  // namespace Testing

}  // namespace TARN
