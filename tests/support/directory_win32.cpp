#include <direct.h>

#include <cerrno>
#include <stdexcept>

#include "support/test_support.h"

namespace formasse_test {

// The name is read in the active ANSI code page, as the program under test
// reads its paths (std::filesystem would take the bytes otherwise).
void make_directory(const std::string& path) {
    if (_mkdir(path.c_str()) != 0 && errno != EEXIST) throw std::runtime_error("cannot make " + path);
}

}  // namespace formasse_test
