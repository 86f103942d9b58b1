#include "utf8_data.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "page_words.h"

#include "text/utf8_char.h"

namespace formasse {

namespace {

bool by_code_point(const SjisCode& a, const SjisCode& b) { return a.code_point < b.code_point; }

// The Shift_JIS code of c, or 0 when table has none. The table is the
// caller's: a small one to search beats a big one built in.
std::uint32_t sjis_of(const SjisCode* table, std::size_t count, char32_t c) {
    const SjisCode key{static_cast<std::uint32_t>(c), 0};
    const SjisCode* end = table + count;
    const SjisCode* found = std::lower_bound(table, end, key, by_code_point);
    return found != end && found->code_point == key.code_point ? found->sjis : 0;
}

// Whether the n bytes are UTF-8 throughout (as a browser's strict decoder
// takes them), and any character of them more than one byte long.
bool utf8_beyond_ascii(std::string_view text, bool& beyond) {
    beyond = false;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char c = read_utf8_char(text, i);
        if (!c.valid) return false;
        beyond = true;
        i += c.length;
    }
    return true;
}

}  // namespace

Utf8Data sjis_from_utf8_data(const char* bytes, std::size_t n, const SjisCode* table, std::size_t count,
                             PageText& out) {
    const std::string_view text(bytes, n);
    Utf8Data d{false, text.substr(0, 3) == "\xEF\xBB\xBF", 0};
    bool beyond;
    if (!utf8_beyond_ascii(text, beyond) || !(d.bom || beyond)) return Utf8Data{false, false, 0};
    d.converted = true;
    text_clear(out);
    std::size_t i = d.bom ? 3 : 0;
    while (i < n) {
        // A run of ASCII other than the line ends goes as it is.
        std::size_t end = i;
        while (end < n && static_cast<unsigned char>(text[end]) < 0x80 && text[end] != '\r' && text[end] != '\n') ++end;
        text_add(out, bytes + i, end - i);
        i = end;
        if (i == n) break;
        if (text[i] == '\r' || text[i] == '\n') {
            // CR LF, LF and a CR alone each end one line.
            i += text[i] == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
            text_add(out, "\r\n", 2);
            continue;
        }
        const Utf8Char c = read_utf8_char(text, i);
        i += c.length;
        const std::uint32_t code = sjis_of(table, count, c.code);
        if (code == 0) {
            text_add(out, "?", 1);
            ++d.replaced;
        } else if (code < 0x100) {
            const char one = static_cast<char>(code);
            text_add(out, &one, 1);
        } else {
            const char two[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
            text_add(out, two, 2);
        }
    }
    return d;
}

}  // namespace formasse

namespace {

formasse::SjisCode* sjis_table = nullptr;
std::size_t sjis_count = 0;

char* picked = nullptr;
std::size_t picked_size = 0;

formasse::PageText made{};
formasse::PageText said{};
bool made_converted = false;

}  // namespace

extern "C" {

std::uint32_t* formasse_sjis_room(std::size_t count) {
    std::free(sjis_table);
    sjis_table = count < SIZE_MAX / sizeof(formasse::SjisCode)
                     ? static_cast<formasse::SjisCode*>(std::malloc(count * sizeof(formasse::SjisCode) + 1))
                     : nullptr;
    sjis_count = sjis_table != nullptr ? count : 0;
    return reinterpret_cast<std::uint32_t*>(sjis_table);
}

char* formasse_utf8_room(std::size_t n) {
    std::free(picked);
    // One byte more, so that an empty file still has an address.
    picked = n < SIZE_MAX ? static_cast<char*>(std::malloc(n + 1)) : nullptr;
    picked_size = picked != nullptr ? n : 0;
    return picked;
}

const char* formasse_utf8_data(void) {
    const formasse::Utf8Data d =
        formasse::sjis_from_utf8_data(picked != nullptr ? picked : "", picked_size, sjis_table, sjis_count, made);
    formasse_utf8_room(0);
    made_converted = d.converted;
    formasse::text_clear(said);
    if (!d.converted) return nullptr;
    const std::string words = formasse::utf8_data_words(d.bom, d.replaced);
    formasse::text_add(said, words.data(), words.size());
    return formasse::text_of(made);
}

std::size_t formasse_utf8_data_size(void) { return made_converted ? made.size : 0; }

const char* formasse_utf8_data_said(void) { return formasse::text_of(said); }

std::size_t formasse_utf8_data_said_size(void) { return said.size; }

}  // extern "C"
