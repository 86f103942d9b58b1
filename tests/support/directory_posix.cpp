/*
 * Makes one directory with mkdir; an existing name passes, and other failures throw.
 */
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>

#include "support/test_support.h"

namespace formasse_test {

void make_directory(const std::string& path) {
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) throw std::runtime_error("cannot make " + path);
}

}  // namespace formasse_test
