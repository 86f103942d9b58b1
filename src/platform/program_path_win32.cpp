#include <windows.h>

#include "platform/program_path.h"

namespace formasse {

PathStyle native_path_style() { return PathStyle::dos; }

const char* program_path(const char* argv0) {
    // The module's own full path (drive, backslashes, file name), in the
    // active ANSI code page, whatever the command line called it. Windows
    // paths reach 32767 characters at most.
    static char path[32768];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n > 0 && n < sizeof path) return path;
    return argv0 != nullptr ? argv0 : "";
}

}  // namespace formasse
