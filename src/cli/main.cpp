// formasse: the molecular (formula) weight of a chemical formula.

#include "cli/process.h"
#include "cli/faces.h"
#include "cli/run.h"
#include "os/os.h"
#include "runtime/arguments.h"

int main(int argc, char** argv) {
    formasse::start_process();
    const char* const* args = formasse::program_arguments(argc, argv);
    const char* program = formasse::program_path(argc > 0 ? args[0] : nullptr);
    // The UTF-8 faces are asked for by their first argument; anything else
    // is the default run, which reaches none of their code.
    if (formasse::asks_face(argc, args)) return formasse::run_face(argc, args, program);
    return formasse::run(argc, args, program);
}
