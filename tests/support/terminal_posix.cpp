/*
 * Starts a program in a forked child whose standard streams are a new pseudo-terminal, then swaps
 * in pipes or a file for output and error as asked. The parent gathers what arrives on the
 * terminal and the pipes into an Outcome, and takes the exit status last. TerminalRunner only puts
 * the argument list together before handing over to run_in_terminal.
 */
#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/terminal.h"

extern char** environ;

namespace formasse_test {

namespace {

// The "=" is part of the match for LANG, so a variable such as LANGUAGES stays in the environment.
bool is_locale_variable(const char* entry) {
    return std::strncmp(entry, "LC_", 3) == 0 || std::strncmp(entry, "LANG=", 5) == 0 ||
           std::strncmp(entry, "LANGUAGE=", 9) == 0;
}

}  // namespace

Outcome run_in_terminal(const std::vector<std::string>& argv, const std::string& cwd,
                        const TerminalRun& how) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!is_locale_variable(*e)) env.emplace_back(*e);
    }
    env.insert(env.end(), how.locale.begin(), how.locale.end());

    if (how.out_on_terminal && how.err_on_terminal) {
        throw std::runtime_error("standard output and standard error on one terminal");
    }
    const bool out_piped = !how.out_on_terminal && how.out_file.empty();
    int err_pipe[2];
    int out_pipe[2] = {-1, -1};
    if (pipe(err_pipe) != 0) throw std::runtime_error("pipe");
    if (out_piped && pipe(out_pipe) != 0) throw std::runtime_error("pipe");

    // forkpty applies these settings when it opens the terminal, so raw mode holds before the
    // child writes its first byte.
    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, &raw, nullptr);
    if (pid < 0) throw std::runtime_error("forkpty");
    if (pid == 0) {
        // forkpty has put descriptors 0, 1 and 2 on the terminal; each dup2 below takes one stream
        // off it again.
        if (!how.err_on_terminal) dup2(err_pipe[1], 2);
        close(err_pipe[0]);
        close(err_pipe[1]);
        if (out_piped) {
            dup2(out_pipe[1], 1);
            close(out_pipe[0]);
            close(out_pipe[1]);
        } else if (!how.out_on_terminal) {
            const int out = open(how.out_file.c_str(), O_WRONLY);
            // _exit skips the exit handlers and stdio buffers copied from the parent. Status 126
            // means the set-up failed, 127 that execve did.
            if (out < 0 || dup2(out, 1) != 1) _exit(126);
            close(out);
        }
        if (chdir(cwd.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(&e[0]);
        envp.push_back(nullptr);
        // execve does not search PATH, and chdir has already run, so a relative argv[0] is
        // resolved from cwd.
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    // The parent must drop its copies of the write ends, or the pipes would never reach end of
    // file.
    close(err_pipe[1]);
    if (out_piped) close(out_pipe[1]);

    Outcome result;
    // Collects terminal bytes when neither stream belongs there; anything in it makes the run
    // throw below.
    std::string on_terminal;
    std::string* terminal_sink = how.out_on_terminal   ? &result.out
                                 : how.err_on_terminal ? &result.err
                                                       : &on_terminal;
    // fds and sinks run in parallel: the entry at one index in sinks receives the bytes of that
    // descriptor.
    std::vector<int> fds = {master, err_pipe[0]};
    std::vector<std::string*> sinks = {terminal_sink, &result.err};
    if (out_piped) {
        fds.push_back(out_pipe[0]);
        sinks.push_back(&result.out);
    }
    drain(fds, sinks, -1);
    if (!on_terminal.empty()) throw std::runtime_error("output on the terminal: " + on_terminal);
    result.status = exit_status(pid);
    return result;
}

Outcome TerminalRunner::operator()(const ProgramRun& run, const TerminalRun& how) const {
    std::vector<std::string> argv = command;
    argv.push_back(run.program);
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    return run_in_terminal(argv, run.cwd, how);
}

bool locale_available(const char* name) {
    locale_t l = newlocale(LC_CTYPE_MASK, name, nullptr);
    if (l == nullptr) return false;
    freelocale(l);
    return true;
}

}  // namespace formasse_test
