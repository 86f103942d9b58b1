#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text_file.h"

namespace formasse {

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

long raw_read(int handle, char* buffer, std::size_t n) {
    for (;;) {
        ssize_t got = ::read(handle, buffer, n);
        if (got < 0 && errno == EINTR) continue;
        return static_cast<long>(got);
    }
}

void raw_close(int handle) { ::close(handle); }

}  // namespace formasse
