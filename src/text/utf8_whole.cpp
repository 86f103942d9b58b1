#include "text/utf8_whole.h"

#include "text/utf8.h"

namespace formasse {

std::size_t utf8_whole_length(const char* text, std::size_t n) {
    // A character is at most four bytes long, so its first byte is at most
    // three before the end.
    for (std::size_t start = n; start > 0 && n - start < 4;) {
        const char b = text[--start];
        if (!is_utf8_continuation(b)) {
            return n - start < utf8_announced_length(static_cast<unsigned char>(b)) ? start : n;
        }
    }
    return n;
}

}  // namespace formasse
