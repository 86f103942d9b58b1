#include "cli/run.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "cli/texts.h"
#include "elements/element_table.h"
#include "elements/locate.h"
#include "elements/records.h"
#include "formula/evaluate.h"
#include "formula/round.h"
#include "platform/console.h"
#include "platform/single_store.h"
#include "numeric/number_text.h"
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

// The result template formatted printf-style with decimal_places as its one
// argument: each "%%" becomes "%" and "%d" the number, so that the format
// holds one %s and one %.<n>f. (No Shift_JIS trail byte is a '%'.)
void build_result_format(char* format, std::size_t room) {
    std::size_t used = 0;
    for (const char* t = texts::result_template; *t != '\0' && used + 1 < room; ++t) {
        if (t[0] == '%' && t[1] == '%') {
            format[used++] = '%';
            ++t;
        } else if (t[0] == '%' && t[1] == 'd') {
            format[used++] = static_cast<char>('0' + decimal_places);
            ++t;
        } else {
            format[used++] = *t;
        }
    }
    format[used] = '\0';
}

void print_result(const char* formula, float result) {
    char format[400];
    build_result_format(format, sizeof format);
    // The format written printf-style, a piece at a time: standard output
    // may show the tool's text and the formula exactly as typed
    // differently.
    char* formula_at = std::strstr(format, "%s");
    char* weight_at = std::strstr(formula_at + 2, "%.");
    *formula_at = '\0';
    *weight_at = '\0';
    out_text(format);
    out_write(formula, std::strlen(formula));
    out_text(formula_at + 2);
    // The weight is the result, or the result times -1 when it carries the
    // no-stable-isotope mark, printed as that exact binary value.
    const float shown = result > 0 ? result : result * -1.0f;
    char weight[fixed_text_room];
    fixed_text(shown, decimal_places, weight);
    out_text(weight);
    out_text(weight_at + 4);  // past "%.<n>f"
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
