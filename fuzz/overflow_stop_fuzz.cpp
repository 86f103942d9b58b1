// The fuzz build's overflow stop: control goes back to the fuzz target,
// which sees the stop as an OverflowStopped, instead of the process ending.
#include "fuzz_support.h"
#include "runtime/single_store.h"

namespace formasse {

void overflow_stop() { throw formasse_fuzz::OverflowStopped{}; }

}  // namespace formasse
