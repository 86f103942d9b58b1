// Runs inside a console: starts a command line with its standard streams on
// that console, waits for it and writes what the console then shows.
//
// Usage: formasse_console_screen JOB, where the file JOB holds, one a line:
// the report file, the console's output code page (0: as it is), a file for
// standard output (empty: the console), 1 when that file is to be opened
// for reading only (so that writes to it fail) or 0, the directory to run
// in and the command line. The report holds the exit status, then the console's rows
// in UTF-8, without trailing blanks, up to the last that is not blank; or,
// when something failed here, a line "error: " and what failed.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string utf8_of(const wchar_t* wide, int n) {
    if (n == 0) return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, n, &out[0], size, nullptr, nullptr);
    return out;
}

std::string report;

// The helper's own standard error would be the console under test.
int fail(const char* what) {
    const DWORD error = GetLastError();
    std::ofstream(report, std::ios::binary | std::ios::trunc) << "error: " << what << " (" << error << ")\n";
    return 100;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 100;
    std::ifstream job_file(argv[1], std::ios::binary);
    std::vector<std::string> job;
    for (std::string line; std::getline(job_file, line);) job.push_back(line);
    if (job.empty()) return 100;
    report = job[0];
    if (job.size() != 6) return fail("the job needs six lines");
    const unsigned code_page = static_cast<unsigned>(std::stoul(job[1]));
    const std::string& out_file = job[2];
    const bool out_unwritable = job[3] == "1";
    const std::string& cwd = job[4];
    std::string command_line = job[5];

    if (code_page != 0 && !SetConsoleOutputCP(code_page)) return fail("SetConsoleOutputCP");
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherited, OPEN_EXISTING, 0, nullptr);
    const HANDLE keys = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherited, OPEN_EXISTING, 0, nullptr);
    if (screen == INVALID_HANDLE_VALUE || keys == INVALID_HANDLE_VALUE) return fail("no console");
    HANDLE out = screen;
    if (!out_file.empty()) {
        out = CreateFileA(out_file.c_str(), out_unwritable ? GENERIC_READ : GENERIC_WRITE, 0, &inherited,
                          out_unwritable ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out == INVALID_HANDLE_VALUE) return fail("cannot create the output file");
    }

    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = keys;
    start.hStdOutput = out;
    start.hStdError = screen;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command_line[0], nullptr, nullptr, TRUE, 0, nullptr, cwd.c_str(), &start,
                        &process)) {
        return fail("cannot start the command");
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    if (out != screen) CloseHandle(out);

    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen, &info)) return fail("GetConsoleScreenBufferInfo");
    std::vector<std::string> rows;
    std::vector<wchar_t> cells(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        DWORD n = 0;
        if (!ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, y}, &n)) {
            return fail("ReadConsoleOutputCharacterW");
        }
        while (n > 0 && cells[n - 1] == L' ') --n;
        rows.push_back(utf8_of(cells.data(), static_cast<int>(n)));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();

    std::ofstream out_report(report, std::ios::binary | std::ios::trunc);
    out_report << status << '\n';
    for (const std::string& row : rows) out_report << row << '\n';
    return out_report ? 0 : fail("cannot write the report");
}
