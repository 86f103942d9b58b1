// formasse: the molecular (formula) weight of a chemical formula.
#include <string>
#include <vector>

#include "cli/run.h"
#include "platform/arguments.h"
#include "platform/fpu.h"
#include "platform/lead_bytes.h"
#include "platform/program_path.h"

int main(int argc, char** argv) {
    formasse::fpu_init();
    formasse::init_lead_bytes();
    const std::vector<std::string> args = formasse::program_arguments(argc, argv);
    std::vector<const char*> arg_texts;
    for (const std::string& a : args) arg_texts.push_back(a.c_str());
    const std::string program = formasse::program_path(args.empty() ? nullptr : arg_texts[0]);
    return formasse::run(static_cast<int>(arg_texts.size()), arg_texts.data(), program.c_str());
}
