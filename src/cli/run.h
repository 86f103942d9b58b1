// One run of the tool, from its arguments to its exit status.
#pragma once

#include "runtime/overflow_status.h"

namespace formasse {

enum ExitStatus {
    exit_result = 0,
    exit_argument_count = 1,
    exit_usage = 2,
    exit_decimals = 3,
    exit_missing_file = 4,
    exit_invalid_formula = 5,
    exit_output_failed = 6,  // standard output could not take the result
    // The UTF-8 faces' own (--list, --working):
    exit_face_usage = 7,    // an unknown option, or no formula for --working
    exit_unreadable_list = 8,  // a list file could not be opened or read
    // The overflow stop ends the run below this layer, with the status
    // that a bad number of decimals has too.
    exit_overflow = overflow_stop_status,
};

// argv[1] is the formula, argv[2] the optional number of decimals;
// program is the full path of the running program. Everything for
// standard output is written by the time this returns; when not all of
// it could be, standard error says so.
int run(int argc, const char* const* argv, const char* program);

}  // namespace formasse
