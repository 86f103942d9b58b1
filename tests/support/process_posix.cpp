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
        out_pipe[0] = -1;
    }
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        int null_in = open("/dev/null", O_RDONLY);
        dup2(null_in, 0);
        if (options.output == Output::full_device) {
            int full = open("/dev/full", O_WRONLY);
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
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(124);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (options.output == Output::full_device || options.output == Output::closed) {
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }

    Outcome result;
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_streams = out_pipe[0] >= 0 ? 2 : 1;
    while (open_streams > 0) {
        int ready = poll(fds, 2, give_up_ms);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll");
        }
        if (ready == 0) {
            kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_streams;
            }
        }
    }
    for (pollfd& f : fds) {
        if (f.fd >= 0) close(f.fd);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace formasse_test
