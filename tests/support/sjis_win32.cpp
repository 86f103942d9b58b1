/*
 * Goes from UTF-8 to UTF-16 and then to code page 932, calling each Windows conversion twice: once
 * for the length, once to fill the buffer.
 */
#include <windows.h>

#include <stdexcept>

#include "support/test_support.h"

namespace formasse_test {

std::string sjis(const std::string& utf8) {
    // Both conversion functions fail on a length of 0, so the empty text must return here.
    if (utf8.empty()) return std::string();
    const int size = static_cast<int>(utf8.size());
    const int wide_len = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (wide_len <= 0) throw std::runtime_error("not UTF-8: " + utf8);
    std::wstring wide(static_cast<std::size_t>(wide_len), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, &wide[0], wide_len);

    // Without WC_NO_BEST_FIT_CHARS, a character missing from 932 could become a look-alike without
    // setting lossy.
    BOOL lossy = FALSE;
    const int out_len = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), wide_len, nullptr, 0,
                                            nullptr, &lossy);
    std::string out(static_cast<std::size_t>(out_len), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), wide_len, &out[0], out_len, nullptr, &lossy);
    if (out_len <= 0 || lossy) throw std::runtime_error("not convertible: " + utf8);
    return out;
}

}  // namespace formasse_test
