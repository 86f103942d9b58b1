// The tests' hooks on the web's system: files placed in memory by name,
// the streams as the page collects them, the end of a process as the
// return to the exit point.
#include "os/os_test_hooks.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <list>

#include "os/os_web.h"

namespace formasse_test {

namespace {

// Names and bytes are never copied by the system, and an open file keeps
// its bytes: everything placed stays for the whole test program.
std::list<std::string> kept;

}  // namespace

std::string place_file(const std::string& name, const std::string& bytes) {
    const std::string& kept_name = kept.emplace_back(name);
    const std::string& kept_bytes = kept.emplace_back(bytes);
    formasse::web_place_file(kept_name.c_str(), kept_bytes.data(), kept_bytes.size());
    return name;
}

// A page's program has no directory: the files it finds are the ones
// placed by their names alone.
std::string program_in_place() { return "formasse"; }

std::string written_to(int stream, void (*body)()) {
    formasse::web_clear_streams();
    body();
    std::size_t n;
    const char* bytes = formasse::web_stream(stream, n);
    std::string written(bytes, n);
    formasse::web_clear_streams();
    return written;
}

// The page is read as a UTF-8 terminal is.
formasse::OutputForm form_written_to() { return formasse::OutputForm::utf8; }

// The page is read as a UTF-8 terminal is, always.
bool at_a_utf8_terminal(int, void (*body)()) {
    body();
    return true;
}

// The page collects every write whole, in memory.
const char* written_in_pieces(int, void (*)(), std::string& written) {
    written.clear();
    return "the page's streams take every write whole";
}

void expect_exit_status(void (*body)(), int status) {
    std::jmp_buf point;
    if (setjmp(point) == 0) {
        formasse::web_exit_point = &point;
        body();
        formasse::web_exit_point = nullptr;
        ADD_FAILURE() << "the process did not end";
        return;
    }
    formasse::web_exit_point = nullptr;
    EXPECT_EQ(formasse::web_exit_status, status);
}

}  // namespace formasse_test
