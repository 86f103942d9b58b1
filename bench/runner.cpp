// Whole-process costs, for bench/run.
//
//   formasse_runner time RUNS -- A [args] -- B [args]
//       Runs A and B alternately, RUNS times each after a warm-up, and
//       prints the median wall time of each (spawn to reaped, monotonic
//       clock) and the ratio B / A.
//   formasse_runner resident -- A [args]
//       Runs A once, stops it as it exits and prints its resident set then
//       (counted from its page tables) in KiB, or n/a where a program may
//       not be traced.
//
// Standard input and output of the programs are /dev/null; a program that
// does not exit with status 0 is an error.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

using Command = std::vector<char*>;  // argv, ending in nullptr

[[noreturn]] void fail(const char* what, const char* detail) {
    std::fprintf(stderr, "formasse_runner: %s: %s\n", what, detail);
    std::exit(1);
}

double now_us() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Each program is first dropped from the page cache, so that both are paged
// in by their own first run, as an installed program is; how much of a
// program's file is mapped into a run depends on how the cache holds it.
void drop_from_page_cache(const char* path) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) fail("cannot open", path);
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// Spawning without copying the runner (vfork semantics) keeps the runner's
// own cost out of both figures as far as it can be.
double run_once(const Command& cmd, posix_spawn_file_actions_t* io) {
    const double start = now_us();
    pid_t pid;
    if (posix_spawn(&pid, cmd[0], io, nullptr, cmd.data(), environ) != 0) {
        fail("cannot start", cmd[0]);
    }
    int status;
    if (waitpid(pid, &status, 0) != pid) fail("cannot wait for", cmd[0]);
    const double elapsed = now_us() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("run failed", cmd[0]);
    return elapsed;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// Splits "-- A args -- B args" into commands.
std::vector<Command> commands(int argc, char** argv, int first) {
    std::vector<Command> out;
    for (int i = first; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            out.emplace_back();
            continue;
        }
        if (out.empty()) fail("expected --, got", argv[i]);
        out.back().push_back(argv[i]);
    }
    for (Command& c : out) {
        if (c.empty()) fail("empty command", "after --");
        c.push_back(nullptr);
    }
    return out;
}

const char* name_of(const Command& cmd) {
    const char* slash = std::strrchr(cmd[0], '/');
    return slash != nullptr ? slash + 1 : cmd[0];
}

void report(const char* name, const std::vector<double>& t) {
    std::printf("  %-14s median %8.1f us   quartiles %8.1f %8.1f   min %8.1f\n", name, median(t),
                quantile(t, 0.25), quantile(t, 0.75), *std::min_element(t.begin(), t.end()));
}

int time_mode(int runs, const std::vector<Command>& cmds) {
    if (cmds.size() != 2) fail("time needs two commands", "-- A -- B");
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);

    for (const Command& c : cmds) drop_from_page_cache(c[0]);
    const int warm_up = 20;
    for (int i = 0; i < warm_up; ++i) {
        run_once(cmds[0], &io);
        run_once(cmds[1], &io);
    }
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(run_once(cmds[0], &io));
        b.push_back(run_once(cmds[1], &io));
    }
    posix_spawn_file_actions_destroy(&io);

    std::printf("%d runs each, alternating, after %d warm-up runs each\n", runs, warm_up);
    report(name_of(cmds[0]), a);
    report(name_of(cmds[1]), b);
    std::printf("time ratio %s / %s (medians): %.3f\n", name_of(cmds[1]), name_of(cmds[0]),
                median(b) / median(a));
    return 0;
}

// Resident set of a program as it exits: ptrace stops it at its exit,
// before its memory is released, and smaps_rollup counts what its page
// tables map.
int resident_mode(const std::vector<Command>& cmds) {
    if (cmds.size() != 1) fail("resident needs one command", "-- A");
    const Command& cmd = cmds[0];
    pid_t pid = fork();
    if (pid < 0) fail("cannot fork", cmd[0]);
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
        execv(cmd[0], cmd.data());
        _exit(127);
    }
    int status;
    waitpid(pid, &status, 0);  // stopped at its exec, or gone
    if (!WIFSTOPPED(status)) {
        std::printf("n/a\n");
        return 0;
    }
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    waitpid(pid, &status, 0);  // stopped at its exit

    long kib = -1;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/smaps_rollup", static_cast<int>(pid));
    if (FILE* f = std::fopen(path, "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "Rss: %ld kB", &kib) == 1) break;
        }
        std::fclose(f);
    }
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("run failed", cmd[0]);
    if (kib < 0) {
        std::printf("n/a\n");
    } else {
        std::printf("%ld\n", kib);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "time") == 0) {
        const int runs = std::atoi(argv[2]);
        if (runs < 1) fail("bad number of runs", argv[2]);
        return time_mode(runs, commands(argc, argv, 3));
    }
    if (argc >= 2 && std::strcmp(argv[1], "resident") == 0) {
        return resident_mode(commands(argc, argv, 2));
    }
    std::fprintf(stderr,
                 "usage: formasse_runner time RUNS -- A [args] -- B [args]\n"
                 "       formasse_runner resident -- A [args]\n");
    return 2;
}
