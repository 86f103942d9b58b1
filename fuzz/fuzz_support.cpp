#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "text/lead_bytes.h"

namespace formasse_fuzz {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

namespace {

std::string made_dir;

void remove_scratch() {
    std::error_code ec;
    std::filesystem::remove_all(made_dir, ec);
}

}  // namespace

const std::string& scratch_dir() {
    if (made_dir.empty()) {
        // Every run writes its files anew: memory-backed storage, where
        // there is some, keeps the disk from setting the pace.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "formasse-fuzz-XXXXXX").string();
        check(mkdtemp(&pattern[0]) != nullptr, "cannot make a scratch directory");
        made_dir = pattern;
        std::atexit(remove_scratch);
    }
    return made_dir;
}

void write_bytes(const std::string& path, const char* bytes, std::size_t n) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(n));
    check(static_cast<bool>(out), "cannot write a scratch file");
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
