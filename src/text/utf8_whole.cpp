#include "text/utf8_whole.h"

namespace formasse {

namespace {

// The length its first byte announces for a character; 1 for a byte that
// begins none.
std::size_t announced_length(unsigned char first) {
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    if (first >= 0xF0 && first <= 0xF4) return 4;
    return 1;
}

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8_whole_length(const char* text, std::size_t n) {
    // A character is at most four bytes long, so its first byte is at most
    // three before the end.
    for (std::size_t start = n; start > 0 && n - start < 4;) {
        const unsigned char b = static_cast<unsigned char>(text[--start]);
        if (!is_continuation(b)) return n - start < announced_length(b) ? start : n;
    }
    return n;
}

}  // namespace formasse
