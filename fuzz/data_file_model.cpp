/*
 * Builds an expected answer for the data file conversion, to be compared with what the converter
 * and the report produce. The CP932 table comes from iconv and holds the same mapping twice: a map
 * that model_sjis looks up, and a list for the converter under test. The UTF-8 text and the
 * converted bytes are split into lines by separate functions that count alike, so their lines can
 * be paired by index. The JSON check stands apart and shares no state with the rest.
 */
#include "data_file_model.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"

namespace formasse_fuzz {

// Two-byte codes are tried before the single bytes, each in rising order, and the first code that
// gives a character keeps it. ASCII is not in the table; model_sjis copies it through.
SjisTables cp932_tables() {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    check(cd != reinterpret_cast<iconv_t>(-1), "no CP932 converter");
    SjisTables t;
    auto decode = [&](const unsigned char* code_bytes, std::size_t n) {
        char in[2] = {static_cast<char>(code_bytes[0]), n > 1 ? static_cast<char>(code_bytes[1]) : '\0'};
        char out[16];
        char* from = in;
        std::size_t from_left = n;
        char* to = out;
        std::size_t to_left = sizeof out;
        // Resets the converter, so that a code refused before leaves no state behind for this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1) || from_left != 0) return;
        // Four bytes are one UTF-32 character; a code that gives none or several is left out.
        if (sizeof out - to_left != 4) return;
        std::uint32_t c;
        std::memcpy(&c, out, 4);
        if (c == 0xFFFD || c > 0xFFFF) return;
        const std::uint32_t code = n == 1 ? code_bytes[0] : static_cast<std::uint32_t>(code_bytes[0] << 8 | code_bytes[1]);
        // Only a new character enters the list, so both forms agree and the sort below meets no
        // equal keys.
        if (t.first.emplace(static_cast<char32_t>(c), std::string(reinterpret_cast<const char*>(code_bytes), n)).second) {
            t.page.push_back({c, code});
        }
    };
    // Lead bytes skip 0xA0 to 0xDF, where the single-byte codes of the last loop lie.
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            decode(pair, 2);
        }
    }
    for (unsigned k = 0xA1; k <= 0xDF; ++k) {
        const unsigned char one = static_cast<unsigned char>(k);
        decode(&one, 1);
    }
    iconv_close(cd);
    check(t.first.size() > 7000, "the CP932 table is short");
    std::sort(t.page.begin(), t.page.end(),
              [](const formasse::SjisCode& a, const formasse::SjisCode& b) { return a.code_point < b.code_point; });
    return t;
}

namespace {

// The code point of the well-formed UTF-8 character at i, and its length.
char32_t code_at(const std::string& s, std::size_t i, std::size_t& length) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload: E3 81 82 has length 3, 0xE3 & 0x0F is 3, and two
    // shifts by 6 give 0x3042.
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return code;
}

}  // namespace

// The text must be well-formed UTF-8, as the lead byte alone decides how many bytes are read.
std::string model_sjis(const std::string& utf8, const SjisTables& tables, std::size_t& lost) {
    std::string out;
    lost = 0;
    for (std::size_t i = 0, length; i < utf8.size(); i += length) {
        const char32_t c = code_at(utf8, i, length);
        if (c == '\r' || c == '\n') {
            // CR LF is taken in one step, so it gives one line end and not two.
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++length;
            out += "\r\n";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            const auto found = tables.first.find(c);
            if (found != tables.first.end()) {
                out += found->second;
            } else {
                out += '?';
                ++lost;
            }
        }
    }
    return out;
}

// There is one more line than line ends: "a\r\nb\n" gives "a", "b" and an empty line, and empty
// text gives one empty line.
std::vector<std::string> utf8_lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// On a lone CR or LF it stops with false, and the lines hold only what came before.
bool crlf_lines(const std::string& bytes, std::vector<std::string>& lines) {
    lines.assign(1, std::string());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n') return false;
            ++i;
            lines.emplace_back();
        } else {
            lines.back() += bytes[i];
        }
    }
    return true;
}

// Quotes are dropped but do not shield a comma, and a NUL ends the line. Six commas are enough for
// true, so "a,b,c,d,e,f," states an empty field.
bool stated_field_7(const std::string& line, std::string& field) {
    int commas = 0;
    field.clear();
    for (char c : line) {
        if (c == '\0') break;
        if (c == '"') continue;
        if (c == ',') {
            if (++commas == 7) break;
            continue;
        }
        if (commas == 6) field += c;
    }
    return commas >= 6;
}

namespace {

// A recursive descent over the text, where i moves past what each method accepts. No white space
// is skipped, and after a failure i may stand anywhere, except that literal leaves it unmoved.
struct JsonCheck {
    const std::string& t;
    std::size_t i = 0;
    bool at(char c) const { return i < t.size() && t[i] == c; }
    // strchr also finds the terminating NUL of the set, so a NUL in the text is ruled out first.
    bool one_of(const char* set) const { return i < t.size() && t[i] != '\0' && std::strchr(set, t[i]) != nullptr; }
    bool literal(const char* word) {
        const std::size_t n = std::strlen(word);
        if (t.compare(i, n, word) != 0) return false;
        i += n;
        return true;
    }
    bool string() {
        if (!at('"')) return false;
        for (++i; i < t.size() && t[i] != '"'; ++i) {
            if (static_cast<unsigned char>(t[i]) < 0x20) return false;
            if (t[i] != '\\') continue;
            ++i;
            if (at('u')) {
                for (int k = 0; k < 4; ++k) {
                    ++i;
                    if (!one_of("0123456789abcdefABCDEF")) return false;
                }
            } else if (!one_of("\"\\/bfnrt")) {
                return false;
            }
        }
        if (!at('"')) return false;
        ++i;
        return true;
    }
    bool digits() {
        const std::size_t from = i;
        while (one_of("0123456789")) ++i;
        return i > from;
    }
    bool number() {
        if (at('-')) ++i;
        // A leading zero stands alone: in "01" the 1 is left over and the caller refuses it.
        if (at('0')) {
            ++i;
        } else if (!digits()) {
            return false;
        }
        if (at('.') && (++i, !digits())) return false;
        if (at('e') || at('E')) {
            ++i;
            if (at('+') || at('-')) ++i;
            if (!digits()) return false;
        }
        return true;
    }
    bool value(int depth) {
        // The outermost value has depth 0; the limit bounds the recursion on deeply nested input.
        if (depth > 16 || i >= t.size()) return false;
        if (at('"')) return string();
        if (at('{') || at('[')) {
            const bool object = at('{');
            const char close = object ? '}' : ']';
            ++i;
            // Empty containers end here. The loop below demands an element after each comma, so a
            // trailing comma fails.
            if (at(close)) {
                ++i;
                return true;
            }
            for (;;) {
                if (object && !(string() && at(':'))) return false;
                if (object) ++i;
                if (!value(depth + 1)) return false;
                if (at(close)) {
                    ++i;
                    return true;
                }
                if (!at(',')) return false;
                ++i;
            }
        }
        // The words can be tried in turn because a mismatch does not move i, so number starts at
        // the same place.
        return literal("true") || literal("false") || literal("null") || number();
    }
};

}  // namespace

// value would also take an array or a bare number, hence the test for the brace; the last test
// refuses anything after the object.
bool one_json_object(const std::string& text) {
    JsonCheck j{text};
    return j.at('{') && j.value(0) && j.i == text.size();
}

}  // namespace formasse_fuzz
