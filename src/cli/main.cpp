// formasse: the molecular (formula) weight of a chemical formula.
#include "cli/run.h"
#include "platform/fpu.h"
#include "platform/program_path.h"

int main(int argc, char** argv) {
    formasse::fpu_init();
    const char* program = formasse::program_path(argc > 0 ? argv[0] : nullptr);
    return formasse::run(argc, argv, program);
}
