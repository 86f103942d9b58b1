// The overflow stop of the program itself. It has a file of its own so
// that the fuzz build can put a stop there that returns control to the
// fuzz target instead of ending the process.
#include "os/os.h"
#include "runtime/overflow_status.h"
#include "runtime/single_store.h"
#include "runtime/streams.h"

namespace formasse {

void overflow_stop() {
    err_write_text("Floating point error: Overflow.\n");
    err_write_text("Abnormal program termination\n");
    process_exit(overflow_stop_status);
}

}  // namespace formasse
