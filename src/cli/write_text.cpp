/*
 * Turns Shift_JIS text into what a reader gets, with one converter and table for both routes:
 * appended to a string, or sent to a stream, which takes the bytes unconverted unless its form is
 * UTF-8.
 */
#include "cli/write_text.h"

#include <cstring>

#include "cli/text_characters.h"
#include "text/sjis_utf8.h"

namespace formasse {

void write_text(Stream s, const char* text) { write_text(s, text, std::strlen(text)); }

void append_text_utf8(const char* text, std::string& out) {
    std::size_t n = std::strlen(text);
    const std::size_t start = out.size();
    // Room for the worst case, cut back below: "A" and one two-byte character are 3 bytes, reserve
    // 9 and keep 4.
    out.resize(start + 3 * n);
    std::size_t written = 0;
    utf8_from_sjis(text_characters, text_character_count, text, n, &out[start], 3 * n, written);
    out.resize(start + written);
}

void write_text(Stream s, const char* text, std::size_t n) {
    if (stream_form(s) != OutputForm::utf8) {
        write_shown(s, text, n);
        return;
    }
    // Converted a piece at a time, whole characters each, so that no text
    // is too long.
    char shown[240];
    // Ends because 240 bytes hold at least one character, so each pass shortens n.
    while (n > 0) {
        std::size_t written = 0;
        const std::size_t taken =
            utf8_from_sjis(text_characters, text_character_count, text, n, shown, sizeof shown, written);
        write_shown(s, shown, written);
        text += taken;
        n -= taken;
    }
}

}  // namespace formasse
