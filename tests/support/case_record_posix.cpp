#include "support/case_record.h"

#include <unistd.h>

#include <cstdint>

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

#include "support/expected.h"
#include "support/test_support.h"

namespace formasse_test {

namespace {

namespace fs = std::filesystem;

struct Recorder {
    std::string dir;
    std::ofstream cases;
    std::map<std::string, std::string> data_files;  // contents -> file name
};

Recorder* recorder() {
    static Recorder* r = [] () -> Recorder* {
        const char* dir = std::getenv("FORMASSE_CASES");
        if (dir == nullptr || *dir == '\0') return nullptr;
        auto* made = new Recorder;
        made->dir = dir;
        fs::create_directories(made->dir);
        // A file of this process's own: ctest runs each test in a process
        // of its own, side by side, and each writes its cases as it runs.
        const std::string name = made->dir + "/cases-" + std::to_string(getpid()) + ".jsonl";
        made->cases.open(name, std::ios::binary | std::ios::trunc);
        if (!made->cases) throw std::runtime_error("cannot write " + name);
        return made;
    }();
    return r;
}


// A JSON string for UTF-8 text; {"hex": "..."} for bytes that are not.
std::string json_bytes(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    if (!formasse_test::is_utf8(s)) {
        out = "{\"hex\":\"";
        for (unsigned char c : s) {
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        return out + "\"}";
    }
    out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* output_name(Output output) {
    switch (output) {
    case Output::captured: return "captured";
    case Output::full_device: return "full_device";
    case Output::closed_pipe: return "closed_pipe";
    case Output::closed: return "closed";
    }
    return "?";
}

// What a UTF-8 terminal is sent, on standard output and standard error
// alike: the tool's texts in UTF-8. The user's bytes reach it unchanged,
// and the only ones that a run with a data file beside the program echoes
// are a valid formula's, which are ASCII and so the same in both forms.
// Empty when the bytes have no UTF-8 form (a path in them that is no
// Shift_JIS).
std::optional<std::string> terminal_form(const std::string& sjis_bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter from CP932");
    std::string out(sjis_bytes.size() * 3 + 1, '\0');
    char* in = const_cast<char*>(sjis_bytes.data());
    size_t in_left = sjis_bytes.size();
    char* to = &out[0];
    size_t to_left = out.size();
    const size_t r = iconv(cd, &in, &in_left, &to, &to_left);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return std::nullopt;
    out.resize(out.size() - to_left);
    return out;
}

void record(const Outcome& got, const std::string& out, int status, const std::string& err) {
    Recorder* r = recorder();
    if (r == nullptr || !got.setup) return;
    const CaseSetup& setup = *got.setup;

    std::string data = "null";
    if (setup.data) {
        auto known = r->data_files.find(*setup.data);
        if (known == r->data_files.end()) {
            // Named by its contents, so that the processes that write the
            // same data file write it under the same name, each whole
            // before it is there.
            std::uint64_t hash = 14695981039346656037u;
            for (unsigned char c : *setup.data) hash = (hash ^ c) * 1099511628211u;
            static const char digits[] = "0123456789abcdef";
            std::string name = "data-";
            for (int shift = 60; shift >= 0; shift -= 4) name += digits[(hash >> shift) & 15];
            name += ".csv";
            const std::string temporary = r->dir + "/." + name + "." + std::to_string(getpid());
            write_file(temporary, *setup.data);
            fs::rename(temporary, r->dir + "/" + name);
            known = r->data_files.emplace(*setup.data, name).first;
        }
        data = json_bytes(known->second);
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string line = "{\"test\":" + json_bytes(std::string(test->test_suite_name()) + "." + test->name());
    line += ",\"args\":[";
    for (std::size_t i = 0; i < setup.args.size(); ++i) line += (i ? "," : "") + json_bytes(setup.args[i]);
    line += "],\"data\":" + data;
    line += std::string(",\"settings\":") + (setup.settings ? "true" : "false");
    line += std::string(",\"cwd_is_program_dir\":") + (setup.cwd_is_program_dir ? "true" : "false");
    line += std::string(",\"output\":") + json_bytes(output_name(setup.options.output));
    line += std::string(",\"unprivileged\":") + (setup.options.unprivileged ? "true" : "false");
    line += ",\"status\":" + std::to_string(status);
    const std::optional<std::string> out_shown = terminal_form(out);
    const std::optional<std::string> err_shown = terminal_form(err);
    line += ",\"out\":" + (out_shown ? json_bytes(*out_shown) : std::string("null"));
    line += ",\"err\":" + (err_shown ? json_bytes(*err_shown) : std::string("null")) + "}\n";
    r->cases << line << std::flush;
}

// Set before main, when the suite is asked to record.
const bool observing = [] {
    if (recorder() != nullptr) expected_outcome_observer = record;
    return true;
}();

}  // namespace

std::optional<CaseSetup> case_setup(const ProgramRun& run, const RunOptions& options) {
    if (recorder() == nullptr) return std::nullopt;
    CaseSetup setup{run.args, run.cwd == run.program_dir, options, std::nullopt, false};
    const std::string data = run.program_dir + "/ATOMDATA.CSV";
    std::error_code ec;
    if (fs::is_regular_file(data, ec)) setup.data = read_file(data);
    setup.settings = fs::exists(fs::symlink_status(run.program_dir + "/ATOMDATA.INI", ec));
    return setup;
}

}  // namespace formasse_test
