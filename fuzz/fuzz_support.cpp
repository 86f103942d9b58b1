#include "fuzz_support.h"

#include <iconv.h>

#include <cstdio>
#include <algorithm>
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

std::size_t model_reads(const char* bytes, std::size_t n, std::size_t limit, std::vector<std::string>& reads,
                        std::size_t max_reads) {
    // The strings are reused and none is let go, so that a run of the
    // target allocates little and frees what it allocates.
    std::size_t count = 0;
    const auto next = [&]() -> std::string& {
        if (count == reads.size()) reads.emplace_back();
        std::string& read = reads[count++];
        read.clear();
        return read;
    };
    std::string* current = nullptr;
    std::size_t i = 0;
    while (i < n && bytes[i] != '\x1A') {
        const char c = bytes[i];
        if (c == '\r') {
            ++i;
            continue;
        }
        if (current == nullptr) current = &next();
        // A line feed, or the bytes before the next CR, LF or Ctrl-Z that
        // the read has room for, taken at once.
        std::size_t j = i + 1;
        if (c != '\n') {
            while (j < n && current->size() + (j - i) < limit - 1 && bytes[j] != '\r' && bytes[j] != '\n' &&
                   bytes[j] != '\x1A') {
                ++j;
            }
        }
        current->append(bytes + i, j - i);
        i = j;
        if (c == '\n' || current->size() == limit - 1) {
            current = nullptr;
            if (count == max_reads) break;
        }
    }
    return count;
}

std::vector<std::string> model_reads(const char* bytes, std::size_t n, std::size_t limit) {
    std::vector<std::string> reads;
    reads.resize(model_reads(bytes, n, limit, reads));
    return reads;
}

std::string c_string(const std::string& s) { return s.substr(0, s.find('\0')); }

namespace {

// The fuzzed code runs with the Shift_JIS table, as on Linux.
bool lead_byte(char c) { return formasse::is_shift_jis_lead(static_cast<unsigned char>(c)); }

}  // namespace

std::size_t model_mbs_find(const std::string& s, char c, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (lead_byte(s[i])) {
            if (i + 1 == s.size()) break;
            ++i;
            continue;
        }
        if (s[i] == c) return i;
    }
    return std::string::npos;
}

std::size_t model_fields(const std::string& record, int width, int max_count, std::vector<std::string>& fields) {
    // Kept from call to call, with the fields' strings, so that a run of
    // the target allocates little.
    static std::string whole, text;
    whole.assign(record, 0, record.find('\0'));
    text.clear();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (lead_byte(whole[i]) && i + 1 < whole.size()) {
            text.append(whole, i++, 2);
        } else if (whole[i] != '"') {
            text += whole[i];
        }
    }
    std::size_t at;
    if ((at = model_mbs_find(text, '\n')) != std::string::npos) text.resize(at);
    if ((at = model_mbs_find(text, '\r')) != std::string::npos) text.resize(at);
    std::size_t count = 0;
    // Each piece's walk starts after a comma, on a character's first byte.
    std::size_t from = 0;
    for (;;) {
        at = model_mbs_find(text, ',', from);
        const std::size_t length = (at == std::string::npos ? text.size() : at) - from;
        if (static_cast<int>(count) < max_count) {
            if (count == fields.size()) fields.emplace_back();
            fields[count++].assign(text, from, std::min(length, static_cast<std::size_t>(width) - 1));
        }
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return count;
}

std::vector<std::string> model_fields(const std::string& record, int width, int max_count) {
    std::vector<std::string> fields;
    fields.resize(model_fields(record, width, max_count, fields));
    return fields;
}

}  // namespace formasse_fuzz
