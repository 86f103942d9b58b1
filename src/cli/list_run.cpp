#include "cli/list_run.h"

#include <cstring>
#include <memory>
#include <string>

#include "cli/face_options.h"
#include "cli/face_texts.h"
#include "cli/faces.h"
#include "cli/run.h"
#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/list_row.h"
#include "formula/weigh.h"
#include "runtime/input_lines.h"
#include "runtime/single_store.h"
#include "runtime/streams.h"

namespace formasse {

namespace {

// Rows are collected and handed to standard output in pieces of about
// this size, so that memory stays flat however long the list.
constexpr std::size_t rows_piece = 1 << 16;

struct ListRun {
    bool json;
    int decimals;
    int status;  // of the first failure, or exit_result
    std::string rows;
    ListLine line;
};

void fail_with(ListRun& run, int status) {
    if (run.status == exit_result) run.status = status;
}

// A line holding nothing but blanks (ASCII, or the ideographic space a
// Japanese keyboard gives) is no formula and no row.
bool is_blank(const char* line, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (n - i >= 3 && std::memcmp(line + i, "\xE3\x80\x80", 3) == 0) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

void weigh_line(ListRun& run, const char* line, std::size_t n, bool cut) {
    weigh_list_line(std::string_view(line, n), cut, run.json, run.decimals, run.line);
    if (run.json) {
        append_list_json(run.line, run.rows);
    } else {
        append_list_row(run.line, run.rows);
    }
    fail_with(run, row_status(run.line));
    if (run.rows.size() >= rows_piece) {
        write_shown(Stream::output, run.rows.data(), run.rows.size());
        run.rows.clear();
    }
}

// Every row of one input. name is the operand ("-" for standard input)
// or nullptr for standard input when no file was named.
void weigh_input(ListRun& run, InputLines& in, const char* name) {
    const bool standard_input = name == nullptr || std::strcmp(name, "-") == 0;
    if (!input_open(in, standard_input ? nullptr : name)) {
        say_error(face_texts::unreadable_before, name, face_texts::unreadable_after);
        fail_with(run, exit_unreadable_list);
        return;
    }
    const char* line;
    std::size_t n;
    bool cut;
    while (input_next_line(in, line, n, cut)) {
        if (!is_blank(line, n)) weigh_line(run, line, n, cut);
    }
    if (in.failed) {
        say_error(face_texts::unreadable_before, standard_input ? "-" : name,
                  face_texts::read_failed_after);
        fail_with(run, exit_unreadable_list);
    }
    input_close(in);
}

}  // namespace

int run_list(int argc, const char* const* argv, const char* program) {
    const FaceOptions options = read_face_options(argc, argv, 2, true);
    if (options.help) return say_usage(face_texts::list_usage);
    if (options.fault != OptionFault::none) {
        return report_option_fault(options, face_texts::see_list_usage);
    }
    if (!load_data(program, options.decimals)) return exit_missing_file;

    // One table for every row: each symbol is found and each element's
    // line split once, and an overflow ends the row it is in, not the list.
    index_symbols(true);
    keep_record_weights(true);
    overflow_ends_formula = true;
    static ListRun run;
    run.json = options.json;
    run.decimals = decimal_places;
    run.status = exit_result;
    run.rows.clear();
    // The reader's buffer is the size of the longest line: not for the stack.
    static InputLines in;
    if (options.operands.empty()) {
        weigh_input(run, in, nullptr);
    } else {
        for (const char* name : options.operands) weigh_input(run, in, name);
    }
    write_shown(Stream::output, run.rows.data(), run.rows.size());
    run.rows.clear();
    overflow_ends_formula = false;
    return run.status;
}

}  // namespace formasse
