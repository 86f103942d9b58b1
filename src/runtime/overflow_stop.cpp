// The overflow stop of the program itself. It has a file of its own so
// that the fuzz build can put a stop there that returns control to the
// fuzz target instead of ending the process.
#include "os/os.h"
#include "runtime/overflow_status.h"
#include "runtime/single_store.h"
#include "runtime/streams.h"

namespace formasse {

// ASCII, which reads the same in either form of standard error.
void overflow_stop() {
    if (overflow_ends_formula) throw OverflowStopped{};
    static const char report[] = "Floating point error: Overflow.\n";
    static const char end[] = "Abnormal program termination\n";
    write_shown(Stream::error, report, sizeof report - 1);
    write_shown(Stream::error, end, sizeof end - 1);
    process_exit(overflow_stop_status);
}

}  // namespace formasse
