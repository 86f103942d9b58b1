#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

#include "platform/console.h"

namespace formasse {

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

void process_exit(int status) { ::_exit(status); }

}  // namespace formasse
