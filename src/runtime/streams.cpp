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
    bool crlf;  // a line feed goes out as CR LF
};

// Standard output: large enough for the longest thing the tool prints (a
// 599-byte formula in the result line); anything longer goes in pieces.
char out_buffer[4096];
Collected out{1, out_buffer, sizeof out_buffer, 0, false, false, OutputForm::shift_jis, true};
// Standard error goes out at the end of each text, in pieces of this line
// when the text is longer.
char err_line[256];
Collected err{2, err_line, sizeof err_line, 0, false, false, OutputForm::shift_jis, true};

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
    if (!c.crlf) {
        // Nothing to translate: in pieces as large as the buffer takes.
        while (n > 0) {
            if (c.used == c.size) spill(c, false);
            const std::size_t room = c.size - c.used;
            const std::size_t piece = n < room ? n : room;
            std::memcpy(c.buffer + c.used, bytes, piece);
            c.used += piece;
            bytes += piece;
            n -= piece;
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (c.used + 2 > c.size) spill(c, false);
        if (bytes[i] == '\n' && c.crlf) c.buffer[c.used++] = '\r';
        c.buffer[c.used++] = bytes[i];
    }
}

Collected& collected(Stream s) { return s == Stream::output ? out : err; }

void collect_output(const char* bytes, std::size_t n) { collect(out, bytes, n); }
void collect_error(const char* bytes, std::size_t n) { collect(err, bytes, n); }

// Standard error has no one to report a failed write to.
void end_write(Stream s) {
    if (s == Stream::error) spill(err, true);
}

}  // namespace

OutputForm stream_form(Stream s) { return form_of(collected(s)); }

void write_shown(Stream s, const char* bytes, std::size_t n) {
    collect(collected(s), bytes, n);
    end_write(s);
}

void write_user_bytes(Stream s, const char* bytes, std::size_t n) {
    if (stream_form(s) == OutputForm::utf8) {
        raw_user_bytes_in_utf8(bytes, n, s == Stream::output ? collect_output : collect_error);
    } else {
        collect(collected(s), bytes, n);
    }
    end_write(s);
}

void write_line_feeds_as_is() {
    out.crlf = false;
    err.crlf = false;
}

bool flush_output() {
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
        c->crlf = true;
    }
}

}  // namespace formasse
