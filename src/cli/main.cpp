// formasse: the molecular (formula) weight of a chemical formula.

#include "cli/run.h"
#include "os/os.h"
#include "runtime/arguments.h"
#include "text/lead_bytes.h"

int main(int argc, char** argv) {
    formasse::active_lead_bytes(formasse::lead_byte_table.is_lead);
    const char* const* args = formasse::program_arguments(argc, argv);
    const char* program = formasse::program_path(argc > 0 ? args[0] : nullptr);
    return formasse::run(argc, args, program);
}
