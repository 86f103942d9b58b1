#include "fuzz_support.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>

#include "text/lead_bytes.h"

namespace formasse_fuzz {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

std::string utf8_of_sjis(const std::string& sjis) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    check(cd != reinterpret_cast<iconv_t>(-1), "no converter from code page 932");
    std::string out(sjis.size() * 3 + 1, '\0');
    char* in = const_cast<char*>(sjis.data());
    std::size_t in_left = sjis.size();
    char* to = &out[0];
    std::size_t to_left = out.size();
    const std::size_t r = iconv(cd, &in, &in_left, &to, &to_left);
    iconv_close(cd);
    check(r != static_cast<std::size_t>(-1), "a text that is not code page 932");
    out.resize(out.size() - to_left);
    return out;
}

std::vector<std::string> model_reads(const char* bytes, std::size_t n, std::size_t limit) {
    std::vector<std::string> reads;
    std::string current;
    for (std::size_t i = 0; i < n && bytes[i] != '\x1A'; ++i) {
        if (bytes[i] == '\r') continue;
        current += bytes[i];
        if (bytes[i] == '\n' || current.size() == limit - 1) {
            reads.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) reads.push_back(current);
    return reads;
}

std::string c_string(const std::string& s) { return s.substr(0, s.find('\0')); }

namespace {

// The fuzzed code runs with the Shift_JIS table, as on Linux.
bool lead_byte(char c) { return formasse::is_shift_jis_lead(static_cast<unsigned char>(c)); }

}  // namespace

std::size_t model_mbs_find(const std::string& s, char c) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (lead_byte(s[i])) {
            if (i + 1 == s.size()) break;
            ++i;
            continue;
        }
        if (s[i] == c) return i;
    }
    return std::string::npos;
}

std::vector<std::string> model_fields(const std::string& record, int width, int max_count) {
    const std::string whole = c_string(record);
    std::string text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (lead_byte(whole[i]) && i + 1 < whole.size()) {
            text += whole.substr(i++, 2);
        } else if (whole[i] != '"') {
            text += whole[i];
        }
    }
    std::size_t at;
    if ((at = model_mbs_find(text, '\n')) != std::string::npos) text.resize(at);
    if ((at = model_mbs_find(text, '\r')) != std::string::npos) text.resize(at);
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        at = model_mbs_find(text.substr(from), ',');
        std::string piece = text.substr(from, at);
        if (static_cast<int>(fields.size()) < max_count) {
            fields.push_back(piece.substr(0, static_cast<std::size_t>(width) - 1));
        }
        if (at == std::string::npos) break;
        from += at + 1;
    }
    return fields;
}

}  // namespace formasse_fuzz
