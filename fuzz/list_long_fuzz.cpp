// Lists whose first line is stretched to the reader's 64 KiB limit, on
// either side of it, through the list face: list_runs.cpp tells the input
// and the checks.
#include <cstddef>
#include <cstdint>

#include "list_runs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    formasse_fuzz::list_setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return formasse_fuzz::list_run(data, size, true);
}
