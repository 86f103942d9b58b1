// The POSIX side of the contract that no other system shares: a terminal
// of its own, which shows the texts in UTF-8 when its locale reads UTF-8,
// and a pipe whose writer can be stopped with part of a write taken.
#include "os/os.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// Ignored by default, so that one still on its way when the old action is
// back does no harm.
constexpr int interruption = SIGURG;

void interrupted(int) {}

// A pipe that is full but for a piece of a page (a write of a length
// that is no whole number of pages) blocks its writer all the same;
// after this long without a byte more it counts as full.
constexpr auto longest_pause = std::chrono::milliseconds(50);

// Reads the pipe while its writer runs: each time the pipe is full, the
// writer waiting in write with a pipeful taken, interrupts it, then reads
// what is there; after a few interruptions, or once the writer is done,
// reads to the end. A handler installed without SA_RESTART makes the
// kernel return the count taken so far, or fail with EINTR when nothing
// was taken.
int read_interrupting(int pipe_out, int capacity, pthread_t writer, const std::atomic<bool>& finished,
                      std::string& written) {
    std::vector<char> piece(static_cast<std::size_t>(capacity));
    int interruptions = 0;
    int queued_before = -1;
    auto since = std::chrono::steady_clock::now();
    while (!finished && interruptions < 16) {
        int queued = 0;
        if (ioctl(pipe_out, FIONREAD, &queued) != 0) break;
        const auto now = std::chrono::steady_clock::now();
        if (queued != queued_before) {
            queued_before = queued;
            since = now;
        }
        if (queued == capacity || (queued > 0 && now - since > longest_pause)) {
            pthread_kill(writer, interruption);
            ++interruptions;
            const ssize_t got = read(pipe_out, piece.data(), piece.size());
            if (got > 0) written.append(piece.data(), static_cast<std::size_t>(got));
            queued_before = -1;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    for (;;) {
        const ssize_t got = read(pipe_out, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        written.append(piece.data(), static_cast<std::size_t>(got));
    }
    return interruptions;
}

}  // namespace

// The stream on a pipe of one page, the smallest the kernel makes, so that
// a write of many pages is taken a page at a time.
const char* written_in_pieces(int stream, void (*body)(), std::string& written) {
    written.clear();
    int ends[2];
    if (pipe(ends) != 0) return "no pipe to write to";
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
    const int capacity = fcntl(ends[1], F_GETPIPE_SZ);
    if (capacity <= 0) {
        close(ends[0]);
        close(ends[1]);
        return "the kernel does not tell a pipe's capacity";
    }
    struct sigaction action = {};
    struct sigaction old_action;
    action.sa_handler = interrupted;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    sigaction(interruption, &action, &old_action);

    const int saved = dup(stream);
    dup2(ends[1], stream);
    close(ends[1]);
    std::atomic<bool> finished{false};
    int interruptions = 0;
    std::thread reader([&, writer = pthread_self()] {
        interruptions = read_interrupting(ends[0], capacity, writer, finished, written);
    });
    body();
    finished = true;
    // The pipe's last writing end goes, and its reader reads to the end.
    dup2(saved, stream);
    close(saved);
    reader.join();
    close(ends[0]);
    sigaction(interruption, &old_action, nullptr);
    EXPECT_GE(interruptions, 2) << "the pipe, of " << capacity << " bytes, filled too seldom";
    return nullptr;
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
