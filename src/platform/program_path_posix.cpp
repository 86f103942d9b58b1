#include <unistd.h>

#include "platform/program_path.h"

namespace formasse {

PathStyle native_path_style() { return PathStyle::posix; }

std::string program_path(const char* argv0) {
    // /proc/self/exe names the real file even when the program was started
    // through PATH or a symbolic link, so the data beside it is found.
    std::string path(256, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", &path[0], path.size());
        if (n < 0) break;
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
    return argv0 != nullptr ? std::string(argv0) : std::string();
}

}  // namespace formasse
