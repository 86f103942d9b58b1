/*
 * Starts a program in a forked child, wires its output streams to pipes or to an output that
 * fails, and collects what it writes and its exit status. run_program hands the reading ends to
 * drain, which reads both together and closes them, and then exit_status reaps the child. That
 * order matters: with the reaping first, a child blocked on a full pipe would never end.
 */
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "support/process.h"

namespace formasse_test {

namespace {

constexpr int give_up_ms = 60000;
constexpr uid_t nobody = 65534;

}  // namespace

Outcome run_program(const std::vector<std::string>& argv, const std::string& cwd,
                    const RunOptions& options) {
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe");
    if (options.output == Output::closed_pipe) {
        // Closed before the fork, so no process holds the reading end.
        close(out_pipe[0]);
        // The -1 makes the child and drain skip this end.
        out_pipe[0] = -1;
    }
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        int null_in = open("/dev/null", O_RDONLY);
        dup2(null_in, 0);
        if (options.output == Output::full_device) {
            int full = open("/dev/full", O_WRONLY);
            // Statuses 124 to 127 mark a set-up step that failed in the child; _exit leaves the
            // parent's exit handlers and copied buffers alone.
            if (full < 0) _exit(125);
            dup2(full, 1);
        } else if (options.output == Output::closed) {
            close(1);
        } else {
            dup2(out_pipe[1], 1);
        }
        dup2(err_pipe[1], 2);
        if (out_pipe[0] >= 0) close(out_pipe[0]);
        close(err_pipe[0]);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        if (options.unprivileged && geteuid() == 0) {
            // Groups and gid go first, because setuid gives up the right to change them.
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(124);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // While the parent held a writing end, drain would never see that stream end.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (options.output == Output::full_device || options.output == Output::closed) {
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }

    Outcome result;
    if (!drain({out_pipe[0], err_pipe[0]}, {&result.out, &result.err}, give_up_ms)) {
        kill(pid, SIGKILL);
    }
    result.status = exit_status(pid);
    return result;
}

bool drain(std::vector<int> fds, const std::vector<std::string*>& sinks, int give_up_ms) {
    std::vector<pollfd> polled;
    int open_streams = 0;
    for (int fd : fds) {
        polled.push_back({fd, POLLIN, 0});
        if (fd >= 0) ++open_streams;
    }
    bool ended = true;
    while (open_streams > 0) {
        const int ready = poll(polled.data(), polled.size(), give_up_ms);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll");
        }
        if (ready == 0) {
            ended = false;
            break;
        }
        for (std::size_t i = 0; i < polled.size(); ++i) {
            if (polled[i].fd < 0 || polled[i].revents == 0) continue;
            char chunk[4096];
            // A hang-up alone also leads here: read first returns the bytes still in the pipe,
            // then 0.
            const ssize_t n = read(polled[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                close(polled[i].fd);
                // poll ignores negative descriptors, so an ended stream keeps its slot and
                // polled[i] still matches sinks[i].
                polled[i].fd = -1;
                --open_streams;
            }
        }
    }
    for (pollfd& p : polled) {
        if (p.fd >= 0) close(p.fd);
    }
    return ended;
}

int exit_status(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace formasse_test
