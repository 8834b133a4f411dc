// Linked into the test binaries whose tests share single objects made once per process (the running game, the
// graphics factory, the log, the options): two of their tests in one process would see each other's state.
#include "process_per_test.h"

namespace {
const bool marked = (TestsNeedAProcessEach() = true);
}  // namespace
