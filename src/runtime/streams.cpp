#include "runtime/streams.h"

#include <cstring>

#include "text/utf8_whole.h"

namespace formasse {

namespace {

// Large enough for the longest thing the tool prints (a 599-byte formula
// in the result line); anything longer is written in pieces.
char out_buffer[4096];
std::size_t out_used = 0;
bool out_failed = false;

bool form_known = false;
OutputForm form = OutputForm::shift_jis;

// Writes the buffer when it is full. In the UTF-8 form a character cut
// off at the end waits for its other bytes, since the system is handed
// whole characters only; out_flush writes everything.
void out_spill(bool all) {
    std::size_t n = out_used;
    if (!all && out_form() == OutputForm::utf8) n = utf8_whole_length(out_buffer, out_used);
    if (n > 0 && !raw_write(1, out_buffer, n)) out_failed = true;
    std::memmove(out_buffer, out_buffer + n, out_used - n);
    out_used -= n;
}

void out_byte(char c) {
    if (out_used == sizeof out_buffer) out_spill(false);
    out_buffer[out_used++] = c;
}

void out_bytes(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] == '\n') out_byte('\r');
        out_byte(bytes[i]);
    }
}

}  // namespace

OutputForm out_form() {
    if (!form_known) {
        form = raw_output_form();
        form_known = true;
    }
    return form;
}

void out_write(const char* bytes, std::size_t n) {
    if (out_form() == OutputForm::utf8) {
        raw_user_bytes_in_utf8(bytes, n, out_bytes);
    } else {
        out_bytes(bytes, n);
    }
}

void out_shown(const char* bytes, std::size_t n) { out_bytes(bytes, n); }

bool out_flush() {
    out_spill(true);
    bool ok = !out_failed;
    out_failed = false;
    return ok;
}

void out_discard() {
    out_used = 0;
    out_failed = false;
}

void err_write_text(const char* text) {
    char line[256];
    std::size_t used = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (used + 2 > sizeof line) {
            raw_write(2, line, used);
            used = 0;
        }
        if (*p == '\n') line[used++] = '\r';
        line[used++] = *p;
    }
    raw_write(2, line, used);
}

}  // namespace formasse
