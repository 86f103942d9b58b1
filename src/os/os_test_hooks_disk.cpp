// The tests' hooks on a system with a disk and file descriptors (POSIX,
// Windows): files in a directory of the test program's own, the standard
// streams put on a file in it.
#include "os/os_test_hooks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/test_support.h"

// Windows opens files in text mode unless told otherwise.
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace formasse_test {

namespace {

// Made on first use, removed at the test program's end.
const TempDir& place() {
    static const TempDir dir;
    return dir;
}

}  // namespace

std::string place_file(const std::string& name, const std::string& bytes) {
    const std::string path = place().file(name);
    write_file(path, bytes);
    return path;
}

std::string program_in_place() {
    // A Windows program path ends its directories with backslashes.
    if (formasse::native_path_style() == formasse::PathStyle::dos) {
        return place().path + "\\formasse.exe";
    }
    return place().file("formasse");
}

std::string written_to(int stream, void (*body)()) {
    const std::string path = place().file("stream-" + std::to_string(stream));
    const int saved = dup(stream);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, 0600);
    EXPECT_GE(saved, 0);
    EXPECT_GE(file, 0);
    dup2(file, stream);
    close(file);
    body();
    dup2(saved, stream);
    close(saved);
    return read_file(path);
}

// A file gets the Shift_JIS bytes.
formasse::OutputForm form_written_to() { return formasse::OutputForm::shift_jis; }

void expect_exit_status(void (*body)(), int status) {
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(status), "");
}

}  // namespace formasse_test
