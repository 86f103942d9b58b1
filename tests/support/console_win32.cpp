/*
 * Runs a command line inside a Windows pseudo console and brings back its exit status and screen
 * rows. ConsoleRunner builds the command line for run_on_console, which writes a job file, starts
 * the helper program on the new console and reads the report it leaves. Meanwhile a thread empties
 * the console's output pipe and discards the text, since the rows come from the report. The
 * console has to be closed before that thread is joined.
 */
#include <windows.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/console.h"
#include "support/test_support.h"

namespace formasse_test {

namespace {

struct Handle {
    // Null and INVALID_HANDLE_VALUE both count as no handle, and close() resets to null, so the
    // destructor does nothing more after an early close.
    HANDLE h = nullptr;
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    void close() {
        if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = nullptr;
    }
};

std::string native(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace

std::string own_directory() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n == sizeof path) throw std::runtime_error("no module path");
    std::string dir(path, n);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

ConsoleOutcome ConsoleRunner::operator()(const ProgramRun& run, const ConsoleRun& how) const {
    std::string command_line = "\"" + native(run.program) + "\"";
    for (const std::string& arg : run.args) command_line += " " + arg;
    return run_on_console(command_line, run.cwd, how);
}

ConsoleOutcome run_on_console(const std::string& command_line, const std::string& cwd,
                              const ConsoleRun& how) {
    TempDir work;
    const std::string job = native(work.file("job.txt"));
    const std::string report = native(work.file("report.txt"));
    // Six lines in the order the helper reads them; a line feed inside a value would shift the
    // rest, and an empty out_file still takes up its line.
    write_file(job, report + "\n" + std::to_string(how.code_page) + "\n" + how.out_file + "\n" +
                        (how.out_unwritable ? "1" : "0") + "\n" + native(cwd) + "\n" + command_line + "\n");

    Handle keys_read, keys_write, shown_read, shown_write;
    if (!CreatePipe(&keys_read.h, &keys_write.h, nullptr, 0) ||
        !CreatePipe(&shown_read.h, &shown_write.h, nullptr, 0)) {
        throw std::runtime_error("CreatePipe");
    }
    HPCON console = nullptr;
    if (CreatePseudoConsole(COORD{console_width, console_height}, keys_read.h, shown_write.h, 0,
                            &console) != S_OK) {
        throw std::runtime_error("CreatePseudoConsole");
    }
    // The console has its own copies now.
    keys_read.close();
    // While this process held the write end open, ReadFile in the drain would never see the pipe
    // end, and join() would hang.
    shown_write.close();
    // It renders its screen as terminal text into the pipe, and waits when
    // nobody reads that.
    std::thread drain([&shown_read] {
        char chunk[4096];
        DWORD n = 0;
        while (ReadFile(shown_read.h, chunk, sizeof chunk, &n, nullptr) && n > 0) {
        }
    });

    SIZE_T size = 0;
    // This call is expected to fail; it only reports the size needed.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    STARTUPINFOEXA start{};
    start.StartupInfo.cb = sizeof start;
    start.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    // The attribute's value is the console handle itself, not a pointer to it.
    bool started = InitializeProcThreadAttributeList(start.lpAttributeList, 1, 0, &size) &&
                   UpdateProcThreadAttribute(start.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE,
                                             console, sizeof console, nullptr, nullptr);
    std::string helper = "\"" + own_directory() + "formasse_console_screen.exe\" \"" + job + "\"";
    PROCESS_INFORMATION process{};
    started = started && CreateProcessA(nullptr, &helper[0], nullptr, nullptr, FALSE, EXTENDED_STARTUPINFO_PRESENT,
                                        nullptr, nullptr, &start.StartupInfo, &process);
    bool finished = false;
    if (started) {
        // The helper waits for its command without a limit, so these 60 seconds are what bounds
        // the run.
        finished = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
        if (!finished) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    DeleteProcThreadAttributeList(start.lpAttributeList);
    ClosePseudoConsole(console);
    drain.join();
    // Thrown only after the join, as destroying a joinable thread would terminate the test
    // program.
    if (!started) throw std::runtime_error("cannot start the console helper");
    if (!finished) throw std::runtime_error("the console helper did not finish: " + command_line);

    // The status, then one row a line.
    std::istringstream lines(read_file(report));
    ConsoleOutcome outcome{{}, -1};
    std::string line;
    if (!std::getline(lines, line)) throw std::runtime_error("no report from the console helper");
    if (line.compare(0, 7, "error: ") == 0) throw std::runtime_error("console helper: " + line);
    outcome.status = std::stoi(line);
    while (std::getline(lines, line)) outcome.screen.push_back(line);
    return outcome;
}

}  // namespace formasse_test
