// What the built program is expected to write, written once for every
// suite that checks it (the end-to-end, terminal and console suites, the
// page's entry, the tool's own table of texts, CI's install step through
// formasse_test_files), and the check of a whole run.
#pragma once

#include <string>

#include "support/process.h"

namespace formasse_test {

// The tool's texts as a reader sees them: UTF-8, line feeds, each as a run
// writes it. A pipe or a file gets console(text), the Shift_JIS bytes; a
// UTF-8 terminal and the page get crlf(text); a console shows the text
// itself.
namespace message {
extern const char* const argument_count;
extern const char* const decimals;
extern const char* const invalid_formula;
extern const char* const no_stable_isotope;  // after the result line
extern const char* const output_failed;      // on standard error
// The missing-data-file message is the path between these two.
extern const char* const missing_file_before;
extern const char* const missing_file_after;
// The result line is the formula and the weight between these three.
extern const char* const result_before;
extern const char* const result_between;
extern const char* const result_after;
// The usage screen, each line followed by a line feed.
constexpr int usage_line_count = 8;
extern const char* const usage_lines[usage_line_count];
// What --version writes.
extern const char* const version;
// On standard error: ASCII, and the same bytes in every form.
extern const char* const overflow;

// The result line for formula with weight as printed.
std::string result(const std::string& formula, const std::string& weight);
// The missing-data-file message naming path (its bytes as they are).
std::string missing_file(const std::string& path);
std::string usage_screen();
// The worked example every suite runs: CuSO4.5H2O with 3 decimals by the
// shipped data.
std::string copper_sulfate();
}  // namespace message

// The same in the bytes a pipe or a file gets (Shift_JIS, CR LF).
extern const std::string invalid_formula_output;
extern const std::string overflow_output;
std::string result_line(const std::string& formula, const std::string& weight);
// The path's bytes as they are.
std::string missing_file(const std::string& path);

// Standard output, standard error and the status of one run.
void expect_outcome(const Outcome& got, const std::string& out, int status,
                    const std::string& err = "");

// When set, shown every outcome that expect_outcome checks with what it
// expects (the cases' table is written through it: see case_record.h).
extern void (*expected_outcome_observer)(const Outcome& got, const std::string& out, int status,
                                         const std::string& err);

}  // namespace formasse_test
