// The Windows console, for the writers of the standard streams and for
// the question of standard output's form.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace formasse {

// The console a standard stream writes to, or nullptr when it writes to a
// pipe, a file or a device such as NUL.
HANDLE console_of(int stream);

// The UTF-16 form of n bytes of text in the given code page.
std::wstring wide_from(UINT code_page, const char* bytes, std::size_t n);

}  // namespace formasse
