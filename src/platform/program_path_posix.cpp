#include <climits>

#include <unistd.h>

#include "platform/program_path.h"

namespace formasse {

namespace {

// The kernel reports no /proc/self/exe path of PATH_MAX bytes or more (it
// fails instead, and argv0 is used).
char exe_path[PATH_MAX];

}  // namespace

PathStyle native_path_style() { return PathStyle::posix; }

const char* program_path(const char* argv0) {
    // /proc/self/exe names the real file even when the program was started
    // through PATH or a symbolic link, so the data beside it is found.
    const ssize_t n = ::readlink("/proc/self/exe", exe_path, sizeof exe_path);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof exe_path) {
        exe_path[n] = '\0';
        return exe_path;
    }
    return argv0 != nullptr ? argv0 : "";
}

}  // namespace formasse
