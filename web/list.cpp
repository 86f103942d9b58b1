#include "list.h"

#include <csetjmp>
#include <cstdint>
#include <cstdlib>

#include "cli/process.h"
#include "cli/faces.h"
#include "entry.h"
#include "os/os.h"
#include "os/os_web.h"

namespace {

// The list's file in the web's system: a name no data file has.
const char list_name[] = "formulas.txt";

char* list_bytes = nullptr;
std::size_t list_size = 0;

}  // namespace

extern "C" {

char* formasse_list_room(std::size_t n) {
    std::free(list_bytes);
    // One byte more, so that an empty list still has an address.
    list_bytes = n < SIZE_MAX ? static_cast<char*>(std::malloc(n + 1)) : nullptr;
    list_size = list_bytes != nullptr ? n : 0;
    return list_bytes;
}

int formasse_run_list(const char* decimals) {
    // The first run starts the process (the data file placed, the lead
    // bytes set), as for a single formula.
    static bool started = false;
    if (!started) {
        formasse_run("/?", 2, nullptr);
        started = true;
    }
    formasse::web_place_file(list_name, list_bytes != nullptr ? list_bytes : "", list_size);
    const char* argv[] = {"formasse", "--list", "-d", decimals, list_name, nullptr};
    formasse::web_clear_streams();
    formasse::restart_process();
    std::jmp_buf exit_point;
    int status;
    if (setjmp(exit_point) == 0) {
        formasse::web_exit_point = &exit_point;
        status = formasse::run_command_line(5, argv, formasse::program_path(argv[0]));
    } else {
        status = formasse::web_exit_status;
    }
    formasse::web_exit_point = nullptr;
    return status;
}

}  // extern "C"
