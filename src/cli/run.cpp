#include "cli/run.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "cli/texts.h"
#include "cli/texts_utf8.h"
#include "elements/element_table.h"
#include "elements/locate.h"
#include "elements/records.h"
#include "formula/evaluate.h"
#include "formula/round.h"
#include "numeric/number_text.h"
#include "runtime/single_store.h"
#include "runtime/streams.h"
#include "runtime/text_file.h"
#include "text/lead_bytes.h"

namespace formasse {

namespace {

void say(const char* text) {
    out_text(text);
    out_text("\n");
}

// "/?" is the usage request of the original; "--help" and "-h" are a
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
    out_text(texts::missing_file_before);
    out_write(path, std::strlen(path));
    say(texts::missing_file_after);
    return exit_missing_file;
}

// The result line, written from the pieces of its template: the text as
// it stands, the formula exactly as typed for "%%s" and the weight for
// "%%.%df", which is what formatting the template with decimal_places and
// then the format it gives with the formula and the weight would write.
// Standard output may show the tool's text and the user's bytes
// differently, so each piece goes its own way.
void print_result(const char* formula, float result) {
    // The weight is the result, or the result times -1 when it carries the
    // no-stable-isotope mark, printed as that exact binary value.
    const float shown = result > 0 ? result : result * -1.0f;
    char weight[fixed_text_room];
    fixed_text(shown, decimal_places, weight);

    const char* t = texts::result_template;
    const char* text_start = t;  // the template's text not yet written
    while (*t != '\0') {
        if (std::strncmp(t, "%%s", 3) == 0) {
            out_text(text_start, static_cast<std::size_t>(t - text_start));
            out_write(formula, std::strlen(formula));
            t += 3;
            text_start = t;
        } else if (std::strncmp(t, "%%.%df", 6) == 0) {
            out_text(text_start, static_cast<std::size_t>(t - text_start));
            out_text(weight);
            t += 6;
            text_start = t;
        } else {
            // A two-byte character is passed over whole, whatever its
            // second byte is.
            t += is_shift_jis_lead(static_cast<unsigned char>(*t)) && t[1] != '\0' ? 2 : 1;
        }
    }
    out_text(text_start);
    if (result < 0) say(texts::no_stable_isotope_note);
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
        say(texts::version);
        return exit_result;
    }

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
        err_text(texts::output_failed);
        err_text("\n");
        if (status == exit_result) status = exit_output_failed;
    }
    return status;
}

}  // namespace formasse
