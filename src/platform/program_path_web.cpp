#include "platform/program_path.h"

namespace formasse {

PathStyle native_path_style() { return PathStyle::posix; }

// A page has no file of its own: the program is its name alone, so its
// data file is the placed file named ATOMDATA.CSV.
const char* program_path(const char* argv0) { return argv0 != nullptr ? argv0 : ""; }

}  // namespace formasse
