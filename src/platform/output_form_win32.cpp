#include <windows.h>

#include <string>

#include "platform/console.h"
#include "platform/console_win32.h"

namespace formasse {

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

}  // namespace formasse
