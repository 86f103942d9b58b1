/*
 * Answers for one formula from the command line. Options and operand count are checked first, then
 * the data is loaded, and only then is the operand weighed as a single list line. The line's
 * status picks between the working on standard output and the reason on standard error, and is
 * also what the function returns.
 */
#include "cli/working_run.h"

#include <string>

#include "cli/face_options.h"
#include "cli/face_texts.h"
#include "cli/faces.h"
#include "cli/run.h"
#include "formula/list_row.h"
#include "formula/weigh.h"
#include "formula/working_text.h"
#include "runtime/arguments.h"
#include "runtime/single_store.h"
#include "runtime/streams.h"

namespace formasse {

int run_working(int argc, const char* const* argv, const char* program) {
    const FaceOptions options = read_face_options(argc, argv, 2, false);
    if (options.help) return say_usage(face_texts::working_usage);
    if (options.fault != OptionFault::none) {
        return report_option_fault(options, face_texts::see_working_usage);
    }
    if (options.operands.size() != 1) {
        say_error(face_texts::working_operand_count, "", "");
        say_error(face_texts::see_working_usage, "", "");
        return exit_face_usage;
    }
    if (!load_data(program, options.decimals)) return exit_missing_file;

    std::string typed;
    argument_in_utf8(options.operands[0], typed);
    // Set around the weighing alone, so that nothing after it runs under this setting.
    overflow_ends_formula = true;
    static ListLine line;
    weigh_list_line(typed, false, true, decimal_places, line);
    overflow_ends_formula = false;

    const int status = row_status(line);
    std::string text;
    if (status != exit_result) {
        // The row's note is the reason, and the warnings after it.
        append_list_row(line, text);
        // The note starts after the second tab: in "a\tb\tnote" the tabs are at 1 and 3, so the
        // first 4 characters go.
        const std::size_t note = text.find('\t', text.find('\t') + 1) + 1;
        text.erase(0, note);
        write_shown(Stream::error, text.data(), text.size());
        return status;
    }
    append_working_text(line.weighing, text);
    write_shown(Stream::output, text.data(), text.size());
    return exit_result;
}

}  // namespace formasse
