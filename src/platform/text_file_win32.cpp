#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>

#include "platform/text_file.h"

namespace formasse {

namespace {

// The DOS program built its paths in 500-byte buffers. A longer path is
// treated as a file that cannot be opened, so the run ends with the
// missing-file message (which shows the whole path) instead of reading a
// file the original could never have named.
constexpr std::size_t longest_path = 499;

}  // namespace

int raw_open_regular(const char* path) {
    if (std::strlen(path) > longest_path) return -1;
    const int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return -1;
    // Devices such as NUL or CON open too; only a disk file is data.
    struct _stat64 st;
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        return -1;
    }
    return fd;
}

long raw_read(int handle, char* buffer, std::size_t n) {
    const unsigned int piece = n > INT_MAX ? INT_MAX : static_cast<unsigned int>(n);
    return _read(handle, buffer, piece);
}

void raw_close(int handle) { _close(handle); }

}  // namespace formasse
