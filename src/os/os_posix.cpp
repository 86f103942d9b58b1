// The operating-system contract on POSIX systems (Linux first).
#include "os/os.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace formasse {

// ---- The process ----------------------------------------------------

void process_exit(int status) { ::_exit(status); }

// The shell split the command line already.
const char* raw_command_line() { return nullptr; }

namespace {

// The program's path, read once and kept on the heap at its own length: a
// static PATH_MAX buffer would be a page of memory of its own, fresh to
// every run, for some forty bytes.
char* exe_path = nullptr;

}  // namespace

const char* program_path(const char* argv0) {
    // /proc/self/exe names the real file even when the program was started
    // through PATH or a symbolic link, so the data beside it is found. The
    // kernel reports no path of PATH_MAX bytes or more (it fails instead,
    // and argv0 is used). The link is read on the stack, in pages that the
    // formula's evaluation uses later anyway.
    if (exe_path == nullptr) {
        char link[PATH_MAX];
        const ssize_t n = ::readlink("/proc/self/exe", link, sizeof link);
        if (n >= 0 && static_cast<std::size_t>(n) < sizeof link) {
            const auto length = static_cast<std::size_t>(n);
            exe_path = static_cast<char*>(std::malloc(length + 1));
            if (exe_path != nullptr) {
                std::memcpy(exe_path, link, length);
                exe_path[length] = '\0';
            }
        }
    }
    if (exe_path != nullptr) return exe_path;
    return argv0 != nullptr ? argv0 : "";
}

PathStyle native_path_style() { return PathStyle::posix; }

// The settings and data files are Shift_JIS, and POSIX paths are cut at
// '/' by a plain byte search, so the Shift_JIS table is the right one
// whatever the locale.
void active_lead_bytes(bool*) {}

void make_resident(void* start, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    // Linux 5.14 and later; an older kernel refuses the advice and the
    // pages come one fault at a time, as without it.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + size;
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)size;
#endif
}

// ---- The standard streams -------------------------------------------

bool raw_write(int stream, const char* bytes, std::size_t n) {
    // A reader that went away must show as a failed write, which the run
    // reports, and not end the process silently with SIGPIPE.
    static bool pipe_signal_ignored = false;
    if (!pipe_signal_ignored) {
        std::signal(SIGPIPE, SIG_IGN);
        pipe_signal_ignored = true;
    }
    while (n > 0) {
        ssize_t done = ::write(stream, bytes, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

namespace {

// The name of the locale that sets the character type, as the C library
// picks it: the first non-empty of LC_ALL, LC_CTYPE and LANG.
const char* character_locale_name() {
    static const char* const variables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* variable : variables) {
        const char* name = std::getenv(variable);
        if (name != nullptr && name[0] != '\0') return name;
    }
    return "";
}

// Whether a locale name (language_TERRITORY.codeset@modifier) names UTF-8,
// spelt as the C library accepts it: case and punctuation aside, "utf8".
// A name that is only a codeset, as some systems set LC_CTYPE=UTF-8, counts
// too.
bool names_utf8(const char* name) {
    const char* dot = std::strchr(name, '.');
    const char* codeset = dot != nullptr ? dot + 1 : name;
    const char wanted[] = "utf8";
    std::size_t matched = 0;
    for (const char* c = codeset; *c != '\0' && *c != '@'; ++c) {
        const char lower = *c >= 'A' && *c <= 'Z' ? static_cast<char>(*c - 'A' + 'a') : *c;
        const bool letter_or_digit = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
        if (!letter_or_digit) continue;
        if (matched == sizeof wanted - 1 || lower != wanted[matched]) return false;
        ++matched;
    }
    return matched == sizeof wanted - 1;
}

}  // namespace

OutputForm raw_output_form(int stream) {
    // A pipe or a file is answered without loading any locale data: that
    // costs more than the rest of a run, and scripts never need it.
    if (::isatty(stream) != 1) return OutputForm::shift_jis;
    // Only the character set of the user's locale matters; LC_NUMERIC is
    // never taken from the environment, so numbers keep their '.'.
    const bool loaded = std::setlocale(LC_CTYPE, "") != nullptr;
    // A locale that is named but not installed here (LANG=en_US.UTF-8 over
    // ssh to a machine without it) still tells what the terminal shows.
    const bool utf8 = loaded ? std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0
                             : names_utf8(character_locale_name());
    // Back to the C locale the run started in, so that nothing after this
    // probe depends on the user's character tables.
    std::setlocale(LC_CTYPE, "C");
    return utf8 ? OutputForm::utf8 : OutputForm::shift_jis;
}

// The terminal shows the user's bytes as they were typed or named there,
// whatever they are (a path in Shift_JIS stays Shift_JIS).
void raw_user_bytes_in_utf8(const char* bytes, std::size_t n,
                            void (*emit)(const char* bytes, std::size_t n)) {
    emit(bytes, n);
}

// ---- Files ----------------------------------------------------------

int raw_open_regular(const char* path) {
    // O_NONBLOCK so that a FIFO named as a data file cannot stall the open;
    // it is refused below like every other file that is not regular.
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int raw_open_input(const char* path) {
    if (path == nullptr) return STDIN_FILENO;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

long raw_read(int handle, char* buffer, std::size_t n) {
    for (;;) {
        ssize_t got = ::read(handle, buffer, n);
        if (got < 0 && errno == EINTR) continue;
        return static_cast<long>(got);
    }
}

void raw_close(int handle) { ::close(handle); }

}  // namespace formasse
