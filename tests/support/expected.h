// What the built program is expected to write, and the check of a whole
// run against it, shared by the suites that run the program.
#pragma once

#include <string>

#include "support/process.h"

namespace formasse_test {

// The tool's messages as a reader sees them: UTF-8, line feeds, each as it
// ends its run. A pipe or a file gets console(text), the Shift_JIS bytes;
// a UTF-8 terminal gets crlf(text); a console shows the text itself.
namespace message {
extern const char* const argument_count;
extern const char* const decimals;
extern const char* const invalid_formula;
extern const char* const no_stable_isotope;  // after the result line
extern const char* const output_failed;      // on standard error
// The result line for formula with weight as printed.
std::string result(const std::string& formula, const std::string& weight);
}  // namespace message

// Standard output (Shift_JIS, CR LF) of the invalid-formula message.
extern const std::string invalid_formula_output;
// Standard error of the overflow stop.
extern const std::string overflow_output;

// The result line for formula with weight as printed.
std::string result_line(const std::string& formula, const std::string& weight);
// The missing-data-file message naming path (its bytes as they are).
std::string missing_file(const std::string& path);

// Standard output, standard error and the status of one run.
void expect_outcome(const Outcome& got, const std::string& out, int status,
                    const std::string& err = "");

// When set, shown every outcome that expect_outcome expects (the cases'
// table is written through it: see case_record.h).
extern void (*expected_outcome_observer)(const std::string& out, int status, const std::string& err);

}  // namespace formasse_test
