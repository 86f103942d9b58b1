/*
 * Walks the text once from left to right, looking up each two-byte code by binary search and
 * writing its UTF-8 form. The read index and the written count move only past whole characters, so
 * a caller can go on from the returned index with a new buffer.
 */
#include "text/sjis_utf8.h"

#include <algorithm>

#include "text/lead_bytes.h"

namespace formasse {

namespace {

constexpr unsigned short replacement = 0xFFFD;

// Every character of a table lies between U+0800 and U+FFFF, where UTF-8
// takes three bytes.
void put_utf8(char* out, unsigned short cp) {
    out[0] = static_cast<char>(0xE0 | cp >> 12);
    out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
}

unsigned short code_point_of(const SjisCharacter* table, std::size_t count, unsigned short sjis) {
    const SjisCharacter* end = table + count;
    // The search gives the first code not below sjis, which may be a greater one or the end, so
    // both are ruled out before the entry is used.
    const SjisCharacter* found = std::lower_bound(
        table, end, sjis, [](const SjisCharacter& c, unsigned short code) { return c.sjis < code; });
    return found != end && found->sjis == sjis ? found->code_point : replacement;
}

}  // namespace

std::size_t utf8_from_sjis(const SjisCharacter* table, std::size_t count, const char* text,
                           std::size_t n, char* out, std::size_t room, std::size_t& written) {
    std::size_t i = 0;
    written = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (written + 1 > room) break;
            out[written++] = static_cast<char>(b);
            ++i;
            continue;
        }
        if (written + 3 > room) break;
        if (is_shift_jis_lead(b) && i + 1 < n) {
            const unsigned char trail = static_cast<unsigned char>(text[i + 1]);
            put_utf8(out + written, code_point_of(table, count, static_cast<unsigned short>(b << 8 | trail)));
            // The trail byte is consumed even when the pair is missing from the table: 81 3F gives
            // one U+FFFD and no question mark.
            i += 2;
        } else {
            put_utf8(out + written, replacement);
            ++i;
        }
        written += 3;
    }
    return i;
}

}  // namespace formasse
