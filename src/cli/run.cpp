#include "cli/run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/texts.h"
#include "elements/element_table.h"
#include "elements/locate.h"
#include "elements/records.h"
#include "formula/evaluate.h"
#include "formula/round.h"
#include "platform/console.h"
#include "platform/fpu.h"
#include "platform/text_file.h"

namespace formasse {

namespace {

void say(const char* text) {
    out_text(text);
    out_text("\n");
}

int show_usage() {
    say(texts::usage_1);
    say(texts::usage_2);
    say(texts::usage_3);
    say(texts::usage_4);
    say(texts::usage_5);
    say(texts::usage_6);
    say(texts::credit_1);
    say(texts::credit_2);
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
    out_text(texts::missing_file_before);
    out_write(path, std::strlen(path));
    say(texts::missing_file_after);
    return exit_missing_file;
}

void print_result(const char* formula, float result) {
    char format[400];
    std::snprintf(format, sizeof format, texts::result_template, decimal_places);
    const double shown = result > 0 ? static_cast<double>(result) : result * -1.0;
    // The texts of the line take the console's form before the formula
    // joins them, so that the formula is written exactly as typed.
    char shown_format[3 * sizeof format];
    out_form_of(format, shown_format, sizeof shown_format);
    // The formula fits the evaluator's 600-byte buffer (a longer one is
    // invalid) and a float has at most 39 integer digits, so the line fits.
    char line[1024];
    int n = std::snprintf(line, sizeof line, shown_format, formula, shown);
    if (n > 0) out_write(line, static_cast<std::size_t>(n) < sizeof line ? n : sizeof line - 1);
    if (result < 0) say(texts::no_stable_isotope_note);
}

int run_steps(int argc, const char* const* argv, const char* program) {
    if (argc != 2 && argc != 3) {
        say(texts::wrong_argument_count);
        return exit_argument_count;
    }
    if (argc == 2 && std::strcmp(argv[1], "/?") == 0) return show_usage();

    decimal_places = 1;
    if (argc == 3 && !take_decimals(argv[2])) {
        say(texts::decimals_out_of_range);
        return exit_decimals;
    }

    const char* data_path = locate_data_file(program, native_path_style());
    if (!load_element_records(data_path)) return report_missing_file(data_path);
    init_symbol_table();

    const float result = to_single(evaluate_formula(argv[1], true));
    if (result == 0 || std::isnan(result)) {
        say(texts::invalid_formula);
        return exit_invalid_formula;
    }
    print_result(argv[1], result);
    return exit_result;
}

}  // namespace

int run(int argc, const char* const* argv, const char* program) {
    int status = run_steps(argc, argv, program);
    if (!out_flush()) {
        // A result that did not reach its reader is no success. A failure
        // keeps its own status, which tells more than this one would.
        err_write_text(texts::output_failed);
        err_write_text("\n");
        if (status == exit_result) status = exit_output_failed;
    }
    return status;
}

}  // namespace formasse
