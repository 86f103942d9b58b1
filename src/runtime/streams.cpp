#include "runtime/streams.h"

#include <cstring>
#include <initializer_list>

#include "text/utf8_whole.h"

namespace formasse {

namespace {

// Bytes collected for a stream, with every line feed made CR LF on the way
// in, and handed to the system when the buffer is full or the text ends.
//
// The stream's form is kept here too, not in a table of its own: these two
// records are initialised data, which shares pages the C runtime writes at
// start anyway, where a zero-filled array would be placed among the
// buffers below and could cost a fresh page of memory for a few bytes.
struct Collected {
    int stream;
    char* buffer;
    std::size_t size;
    std::size_t used;
    bool failed;      // a write did not arrive
    bool form_known;  // form has been asked of the system
    OutputForm form;
};

// Standard output: large enough for the longest thing the tool prints (a
// 599-byte formula in the result line); anything longer goes in pieces.
char out_buffer[4096];
Collected out{1, out_buffer, sizeof out_buffer, 0, false, false, OutputForm::shift_jis};
// Standard error goes out at the end of each text, in pieces of this line
// when the text is longer.
char err_line[256];
Collected err{2, err_line, sizeof err_line, 0, false, false, OutputForm::shift_jis};

// How the stream shows the tool's texts, asked of the system once.
OutputForm form_of(Collected& c) {
    if (!c.form_known) {
        c.form = raw_output_form(c.stream);
        c.form_known = true;
    }
    return c.form;
}

// Writes what was collected; with all false, in the UTF-8 form, only whole
// characters (the system is handed no other), the rest waiting.
void spill(Collected& c, bool all) {
    std::size_t n = c.used;
    if (!all && form_of(c) == OutputForm::utf8) n = utf8_whole_length(c.buffer, c.used);
    if (n > 0 && !raw_write(c.stream, c.buffer, n)) c.failed = true;
    std::memmove(c.buffer, c.buffer + n, c.used - n);
    c.used -= n;
}

void collect(Collected& c, const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (c.used + 2 > c.size) spill(c, false);
        if (bytes[i] == '\n') c.buffer[c.used++] = '\r';
        c.buffer[c.used++] = bytes[i];
    }
}

void out_bytes(const char* bytes, std::size_t n) { collect(out, bytes, n); }

}  // namespace

OutputForm out_form() { return form_of(out); }

OutputForm err_form() { return form_of(err); }

void out_write(const char* bytes, std::size_t n) {
    if (out_form() == OutputForm::utf8) {
        raw_user_bytes_in_utf8(bytes, n, out_bytes);
    } else {
        out_bytes(bytes, n);
    }
}

void out_shown(const char* bytes, std::size_t n) { collect(out, bytes, n); }

bool out_flush() {
    spill(out, true);
    bool ok = !out.failed;
    out.failed = false;
    return ok;
}

void reset_streams() {
    for (Collected* c : {&out, &err}) {
        c->used = 0;
        c->failed = false;
        c->form_known = false;
    }
}

// Standard error has no one to report a failed write to.
void err_collect(const char* bytes, std::size_t n) { collect(err, bytes, n); }

void err_end() { spill(err, true); }

void err_write_text(const char* text) {
    err_collect(text, std::strlen(text));
    err_end();
}

}  // namespace formasse
