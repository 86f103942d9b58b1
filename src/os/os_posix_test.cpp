// The POSIX side of the contract that no other system shares: a terminal
// of its own, which shows the texts in UTF-8 when its locale reads UTF-8.
#include "os/os.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "os/os_test_hooks.h"

namespace formasse_test {

bool at_a_utf8_terminal(int stream, void (*body)()) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return false;
    const int terminal = grantpt(master) == 0 && unlockpt(master) == 0
                             ? open(ptsname(master), O_RDWR | O_NOCTTY)
                             : -1;
    if (terminal < 0) {
        close(master);
        return false;
    }
    const int saved = dup(stream);
    dup2(terminal, stream);
    close(terminal);
    // C.UTF-8 is built into the C library; the terminal's reader's locale
    // is the one the program reads from its environment.
    const char* old = getenv("LC_ALL");
    const std::string kept = old != nullptr ? old : "";
    setenv("LC_ALL", "C.UTF-8", 1);

    const bool utf8 = formasse::raw_output_form(stream) == formasse::OutputForm::utf8;
    if (utf8) body();

    if (old != nullptr) {
        setenv("LC_ALL", kept.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    dup2(saved, stream);
    close(saved);
    // What body wrote waits in the terminal and goes with it.
    close(master);
    return utf8;
}

namespace {

void nothing() {}

TEST(OsPosix, AUtf8TerminalShowsTheTextsInUtf8) {
    for (int stream : {1, 2}) {
        const formasse::OutputForm before = formasse::raw_output_form(stream);
        EXPECT_TRUE(at_a_utf8_terminal(stream, nothing)) << "stream " << stream;
        EXPECT_EQ(formasse::raw_output_form(stream), before) << "stream " << stream << " put back";
    }
}

}  // namespace
}  // namespace formasse_test
