// The options of the command line's UTF-8 faces, the list and the
// working, read the way a Unix user expects: options and operands in any
// order, "--" ending the options, "-" an operand (standard input).
#pragma once

#include <vector>

namespace formasse {

enum class OptionFault {
    none,
    bad_decimals,    // -d with no value, or one that is not 0 to 6 in digits
    unknown_option,  // an option the face does not know
};

struct FaceOptions {
    bool help = false;  // --help or -h: the face's usage, nothing else
    bool json = false;  // --json (the list only)
    int decimals = -1;  // -1 when not given
    std::vector<const char*> operands;
    OptionFault fault = OptionFault::none;
    const char* at_fault = nullptr;  // the argument the fault is in
};

// Reads argv[first..argc). json_allowed: whether --json is an option of
// the face. Stops at the first fault.
FaceOptions read_face_options(int argc, const char* const* argv, int first, bool json_allowed);

// A number of decimals in the strict form: one or more ASCII digits and
// nothing else, 0 to 6. -1 for any other text ("", "2.5", "3x", "+3",
// " 3", "7").
int strict_decimals(const char* text);

}  // namespace formasse
