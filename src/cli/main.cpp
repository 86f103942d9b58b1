// formasse: the molecular (formula) weight of a chemical formula.

#include "cli/run.h"
#include "platform/arguments.h"
#include "platform/lead_bytes.h"
#include "platform/program_path.h"

int main(int argc, char** argv) {
    formasse::init_lead_bytes();
    const char* const* args = formasse::program_arguments(argc, argv);
    const char* program = formasse::program_path(argc > 0 ? args[0] : nullptr);
    return formasse::run(argc, args, program);
}
