// formasse: the molecular (formula) weight of a chemical formula.

#include "cli/process.h"
#include "cli/faces.h"
#include "os/os.h"
#include "runtime/arguments.h"

int main(int argc, char** argv) {
    formasse::start_process();
    const char* const* args = formasse::program_arguments(argc, argv);
    const char* program = formasse::program_path(argc > 0 ? args[0] : nullptr);
    return formasse::run_command_line(argc, args, program);
}
