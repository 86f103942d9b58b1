#include <windows.h>

#include "platform/program_path.h"

namespace formasse {

PathStyle native_path_style() { return PathStyle::dos; }

std::string program_path(const char* argv0) {
    // The module's own full path (drive, backslashes, file name), in the
    // active ANSI code page, whatever the command line called it.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD n = GetModuleFileNameA(nullptr, &path[0], size);
        if (n == 0) break;
        if (n < size) {
            path.resize(n);
            return path;
        }
        // Cut short: Windows paths reach 32767 characters at most.
        if (path.size() > 65536) break;
        path.resize(path.size() * 2);
    }
    return argv0 != nullptr ? std::string(argv0) : std::string();
}

}  // namespace formasse
