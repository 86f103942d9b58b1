/*
 * Keeps both output streams in growing memory blocks until they are read and cleared, and turns a
 * process exit into a jump back to web_exit_point.
 */
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/web.h"

namespace formasse {

namespace {

struct Collected {
    char* bytes;
    std::size_t used;
    std::size_t room;
};

Collected streams[2];

}  // namespace

std::jmp_buf* web_exit_point = nullptr;
int web_exit_status = 0;

bool raw_write(int stream, const char* bytes, std::size_t n) {
    if (stream != 1 && stream != 2) return false;
    Collected& c = streams[stream - 1];
    if (c.used + n > c.room) {
        const std::size_t room = (c.used + n) * 2;
        char* grown = static_cast<char*>(std::realloc(c.bytes, room));
        // The old block is still held here, so what was collected earlier survives a failed
        // growth.
        if (grown == nullptr) return false;
        c.bytes = grown;
        c.room = room;
    }
    if (n > 0) std::memcpy(c.bytes + c.used, bytes, n);
    c.used += n;
    return true;
}

// The bytes carry no terminator, and a later raw_write that grows the block invalidates the
// pointer.
const char* web_stream(int stream, std::size_t& n) {
    const Collected& c = streams[stream - 1];
    n = c.used;
    return c.used > 0 ? c.bytes : "";
}

void web_clear_streams() {
    for (Collected& c : streams) c.used = 0;
}

void process_exit(int status) {
    if (web_exit_point == nullptr) std::abort();
    web_exit_status = status;
    // setjmp sees 1 even for status 0, so the status travels separately.
    std::longjmp(*web_exit_point, 1);
}

}  // namespace formasse
