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
    // The line is the tool's text around the user's formula, and standard
    // output may show the two kinds differently: the part before the %s,
    // the formula exactly as typed, then the rest, formatted with the
    // weight. (The template holds one %s, and no Shift_JIS trail byte is
    // a '%'.)
    char* formula_at = std::strstr(format, "%s");
    *formula_at = '\0';
    out_text(format);
    out_write(formula, std::strlen(formula));
    // A float has at most 39 integer digits, so the rest fits.
    char rest[sizeof format];
    std::snprintf(rest, sizeof rest, formula_at + 2, shown);
    out_text(rest);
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
