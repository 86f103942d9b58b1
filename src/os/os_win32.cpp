// The operating-system contract on Windows (MinGW-w64). The console, the
// largest part, is in console_win32.cpp.
#include "os/os.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "os/console_win32.h"

namespace formasse {

// ---- The process ----------------------------------------------------

void process_exit(int status) { std::_Exit(status); }

// The C runtime's own argv follows the Microsoft rules (2n backslashes
// before a quote, doubled quotes); the tool splits the raw line itself so
// that an argument means what it meant on DOS.
const char* raw_command_line() { return GetCommandLineA(); }

const char* program_path(const char* argv0) {
    // The module's own full path (drive, backslashes, file name), in the
    // active ANSI code page, whatever the command line called it. Windows
    // paths reach 32767 characters at most.
    static char path[32768];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n > 0 && n < sizeof path) return path;
    return argv0 != nullptr ? argv0 : "";
}

PathStyle native_path_style() { return PathStyle::dos; }

// Paths come from Windows in the active ANSI code page. On code page 932
// that is Shift_JIS and the table stays; on any other, its own lead bytes
// count, or a Latin-1 name such as "Jos\xE9\\" would lose its separator
// to the Shift_JIS lead byte 0xE9. A single-byte code page has none.
void active_lead_bytes(bool is_lead[256]) {
    const UINT code_page = GetACP();
    if (code_page == 932) return;
    for (int b = 0; b < 256; ++b) is_lead[b] = IsDBCSLeadByteEx(code_page, static_cast<BYTE>(b)) != 0;
}

// Windows commits a program's data at load time; there is nothing to ask.
void make_resident(void*, std::size_t) {}

// ---- The standard streams (writing: console_win32.cpp) --------------

// A console is written in UTF-16 (raw_write hands the UTF-8 form to
// WriteConsoleW), so it shows the Japanese under any code page; a pipe, a
// file or NUL gets the Shift_JIS bytes.
OutputForm raw_output_form(int stream) {
    return console_of(stream) != nullptr ? OutputForm::utf8 : OutputForm::shift_jis;
}

// The formula came with GetCommandLineA and the data path is opened as an
// ANSI path, so both are in the ANSI code page: read in it, they show as
// the user typed them.
void raw_user_bytes_in_utf8(const char* bytes, std::size_t n,
                            void (*emit)(const char* bytes, std::size_t n)) {
    const std::wstring wide = wide_from(CP_ACP, bytes, n);
    if (wide.empty()) return;
    const int wide_size = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return;
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, &utf8[0], size, nullptr, nullptr);
    emit(utf8.data(), utf8.size());
}

// ---- Files ----------------------------------------------------------

namespace {

// Under DOS the tool built its paths in 500-byte buffers. A longer path is
// treated as a file that cannot be opened, so the run ends with the
// missing-file message (which shows the whole path) instead of reading a
// file no DOS run could ever have named.
constexpr std::size_t longest_path = 499;

}  // namespace

int raw_open_regular(const char* path) {
    if (std::strlen(path) > longest_path) return -1;
    const int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return -1;
    // Devices such as NUL or CON open too; only a disk file is data.
    struct _stat64 st;
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        return -1;
    }
    return fd;
}

// Standard input is switched to binary once: a list's CR LF and Ctrl-Z
// are the list reader's to take, not the C runtime's.
int raw_open_input(const char* path) {
    if (path == nullptr) {
        _setmode(0, _O_BINARY);
        return 0;
    }
    if (std::strlen(path) > longest_path) return -1;
    const int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return -1;
    struct _stat64 st;
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) == _S_IFDIR) {
        _close(fd);
        return -1;
    }
    return fd;
}

long raw_read(int handle, char* buffer, std::size_t n) {
    const unsigned int piece = n > INT_MAX ? INT_MAX : static_cast<unsigned int>(n);
    return _read(handle, buffer, piece);
}

void raw_close(int handle) { _close(handle); }

}  // namespace formasse
