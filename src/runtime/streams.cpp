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

// Indexed by stream: 1 standard output, 2 standard error.
bool form_known[3] = {};
OutputForm form[3] = {};

OutputForm form_of(int stream) {
    if (!form_known[stream]) {
        form[stream] = raw_output_form(stream);
        form_known[stream] = true;
    }
    return form[stream];
}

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

OutputForm out_form() { return form_of(1); }

OutputForm err_form() { return form_of(2); }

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

namespace {

// Standard error goes out at the end of each text, in pieces of this line
// when the text is longer.
char err_line[256];
std::size_t err_used = 0;

// In the UTF-8 form a piece ends with a whole character, as on standard
// output; the rest waits for the next piece.
void err_spill(bool all) {
    std::size_t n = err_used;
    if (!all && err_form() == OutputForm::utf8) n = utf8_whole_length(err_line, err_used);
    if (n > 0) raw_write(2, err_line, n);
    std::memmove(err_line, err_line + n, err_used - n);
    err_used -= n;
}

}  // namespace

void err_collect(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (err_used + 2 > sizeof err_line) err_spill(false);
        if (bytes[i] == '\n') err_line[err_used++] = '\r';
        err_line[err_used++] = bytes[i];
    }
}

void err_end() { err_spill(true); }

void err_write_text(const char* text) {
    err_collect(text, std::strlen(text));
    err_end();
}

}  // namespace formasse
