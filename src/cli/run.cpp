#include "cli/run.h"

#include <cstdlib>
#include <cstring>

#include "cli/texts.h"
#include "cli/write_text.h"
#include "elements/element_table.h"
#include "elements/locate.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "numeric/number_text.h"
#include "runtime/streams.h"
#include "runtime/text_file.h"

namespace formasse {

namespace {

// One of the tool's texts and a line end, on standard output.
void say(const char* text) {
    write_text(Stream::output, text);
    write_text(Stream::output, "\n");
}

// "/?" is the DOS-style usage request; "--help" and "-h" are a Unix
// shell's. None of them can be a formula, which begins with a letter or a
// bracket.
bool asks_usage(const char* arg) {
    return std::strcmp(arg, "/?") == 0 || std::strcmp(arg, "--help") == 0 ||
           std::strcmp(arg, "-h") == 0;
}

int show_usage() {
    for (const char* line : texts::usage_lines) say(line);
    return exit_usage;
}

// atol semantics, saturating: any number outside 0..6 is rejected, however
// large, and never wraps around into the range.
bool take_decimals(const char* text) {
    const long n = std::strtol(text, nullptr, 10);
    if (n < 0 || n > 6) return false;
    decimal_places = static_cast<std::int16_t>(n);
    return true;
}

int report_missing_file(const char* path) {
    close_all_files();
    write_text(Stream::output, texts::missing_file_before);
    write_user_bytes(Stream::output, path, std::strlen(path));
    say(texts::missing_file_after);
    return exit_missing_file;
}

// The result line, from the pieces of its template: what formatting the
// template with decimal_places, and then the format it gives with the
// formula and the weight, would write. Standard output may show the
// tool's text and the user's bytes differently, so each goes its own way.
void print_result(const char* formula, const FormulaWeight& result) {
    // The weight without its mark, printed as that exact binary value.
    char weight[fixed_text_room];
    fixed_text(result.weight, decimal_places, weight);
    write_text(Stream::output, texts::result_before_formula);
    write_user_bytes(Stream::output, formula, std::strlen(formula));
    write_text(Stream::output, texts::result_before_weight);
    write_text(Stream::output, weight);
    write_text(Stream::output, texts::result_after_weight);
    if (result.no_stable_isotope) say(texts::no_stable_isotope_note);
}

int run_steps(int argc, const char* const* argv, const char* program) {
    if (argc != 2 && argc != 3) {
        say(texts::wrong_argument_count);
        return exit_argument_count;
    }
    // Alone only: followed by a number of decimals, each is taken as a
    // formula (an invalid one), as "/?" always was.
    if (argc == 2 && asks_usage(argv[1])) return show_usage();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        // A script's test of the version reads one line, LF-terminated.
        write_line_feeds_as_is();
        say(texts::version);
        return exit_result;
    }

    decimal_places = default_decimal_places;
    if (argc == 3 && !take_decimals(argv[2])) {
        say(texts::decimals_out_of_range);
        return exit_decimals;
    }

    const char* data_path = locate_data_file(program, native_path_style());
    if (!load_element_records(data_path)) return report_missing_file(data_path);
    init_symbol_table();

    const FormulaWeight result = weigh_formula(argv[1]);
    if (!result.valid) {
        say(texts::invalid_formula);
        return exit_invalid_formula;
    }
    print_result(argv[1], result);
    return exit_result;
}

}  // namespace

int run(int argc, const char* const* argv, const char* program) {
    int status = run_steps(argc, argv, program);
    if (!flush_output()) {
        // A result that did not reach its reader is no success. A failure
        // keeps its own status, which tells more than this one would.
        write_text(Stream::error, texts::output_failed);
        write_text(Stream::error, "\n");
        if (status == exit_result) status = exit_output_failed;
    }
    return status;
}

}  // namespace formasse
