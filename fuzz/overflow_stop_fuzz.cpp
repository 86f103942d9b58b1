// The fuzz build's overflow stop: control goes back to the fuzz target,
// which sees the stop as an OverflowStopped, instead of the process ending.
// Where the caller has the store end one formula (the list), it does so
// as the program's stop does.
#include "fuzz_support.h"
#include "runtime/single_store.h"

namespace formasse {

void overflow_stop() {
    if (overflow_ends_formula) throw OverflowStopped{};
    throw formasse_fuzz::OverflowStopped{};
}

}  // namespace formasse
