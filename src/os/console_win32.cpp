// Writing the standard streams on Windows, a console in UTF-16.
#include "os/console_win32.h"

#include <fcntl.h>
#include <io.h>

#include <climits>
#include <cstdint>

#include "os/os.h"

namespace formasse {

HANDLE console_of(int stream) {
    const std::intptr_t os_handle = _get_osfhandle(stream);
    if (os_handle == -1) return nullptr;
    const HANDLE handle = reinterpret_cast<HANDLE>(os_handle);
    DWORD mode;
    return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

std::wstring wide_from(UINT code_page, const char* bytes, std::size_t n) {
    // The tool's output and the user's bytes are a few KB at most.
    const int size = n > INT_MAX ? INT_MAX : static_cast<int>(n);
    if (size == 0) return std::wstring();
    const int wide_size = MultiByteToWideChar(code_page, 0, bytes, size, nullptr, 0);
    if (wide_size <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(code_page, 0, bytes, size, &wide[0], wide_size);
    return wide;
}

namespace {

// The runtime would turn every LF into CR LF on a text-mode stream; the
// translation is done once already, above raw_write, so the streams are
// switched to binary before their first write (otherwise CR CR LF).
void make_binary(int stream) {
    static bool done[3];
    if (stream < 0 || stream > 2 || done[stream]) return;
    done[stream] = true;
    _setmode(stream, _O_BINARY);
}

// WriteConsoleW shows the characters themselves, whatever the console's
// code page. The text comes in whole characters (see raw_write), so each
// piece converts by itself.
bool write_console(HANDLE console, const char* utf8, std::size_t n) {
    const std::wstring wide = wide_from(CP_UTF8, utf8, n);
    const wchar_t* rest = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
        // Older consoles refuse a single write of more than 64 KB.
        const DWORD piece = left > 8192 ? 8192 : static_cast<DWORD>(left);
        DWORD done = 0;
        if (!WriteConsoleW(console, rest, piece, &done, nullptr) || done == 0) return false;
        rest += done;
        left -= done;
    }
    return true;
}

}  // namespace

bool raw_write(int stream, const char* bytes, std::size_t n) {
    if (stream == 1 || stream == 2) {
        if (const HANDLE console = console_of(stream)) {
            return write_console(console, bytes, n);
        }
    }
    make_binary(stream);
    while (n > 0) {
        const unsigned int piece = n > INT_MAX ? INT_MAX : static_cast<unsigned int>(n);
        const int done = _write(stream, bytes, piece);
        if (done <= 0) return false;
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

}  // namespace formasse
