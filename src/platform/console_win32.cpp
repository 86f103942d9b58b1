#include <fcntl.h>
#include <io.h>

#include <climits>
#include <cstdlib>

#include "platform/console.h"

namespace formasse {

namespace {

// The runtime would turn every LF into CR LF on a text-mode stream; the
// translation is done once already, above raw_write, so the streams are
// switched to binary before their first write (otherwise CR CR LF).
void make_binary(int stream) {
    static bool done[3];
    if (stream < 0 || stream > 2 || done[stream]) return;
    done[stream] = true;
    _setmode(stream, _O_BINARY);
}

}  // namespace

bool raw_write(int stream, const char* bytes, std::size_t n) {
    make_binary(stream);
    while (n > 0) {
        const unsigned int piece = n > INT_MAX ? INT_MAX : static_cast<unsigned int>(n);
        const int done = _write(stream, bytes, piece);
        if (done <= 0) return false;
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

void process_exit(int status) { std::_Exit(status); }

}  // namespace formasse
