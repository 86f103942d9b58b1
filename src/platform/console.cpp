#include "platform/console.h"

#include <cstring>

#include "platform/sjis_utf8.h"

namespace formasse {

namespace {

// Large enough for the longest thing the tool prints (a 599-byte formula
// in the result line); anything longer is flushed in pieces.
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

OutputForm out_form() { return form_of(1); }

void out_spill() {
    if (out_used > 0 && !raw_write(1, out_buffer, out_used)) out_failed = true;
    out_used = 0;
}

void out_byte(char c) {
    if (out_used == sizeof out_buffer) out_spill();
    out_buffer[out_used++] = c;
}

void out_bytes(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] == '\n') out_byte('\r');
        out_byte(bytes[i]);
    }
}

// Standard error goes out at the end of each text, in pieces of this line
// when the text is longer.
char err_line[256];
std::size_t err_used = 0;

void err_bytes(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (err_used + 2 > sizeof err_line) {
            raw_write(2, err_line, err_used);
            err_used = 0;
        }
        if (bytes[i] == '\n') err_line[err_used++] = '\r';
        err_line[err_used++] = bytes[i];
    }
}

// A Shift_JIS text in its UTF-8 form, a piece at a time, whole characters
// each, so that no text is too long.
void emit_in_utf8(const char* text, std::size_t n, void (*emit)(const char* bytes, std::size_t n)) {
    char shown[240];
    while (n > 0) {
        std::size_t written = 0;
        const std::size_t taken = utf8_from_sjis(text, n, shown, sizeof shown, written);
        emit(shown, written);
        text += taken;
        n -= taken;
    }
}

}  // namespace

void out_write(const char* bytes, std::size_t n) {
    if (out_form() == OutputForm::utf8) {
        raw_user_bytes_in_utf8(bytes, n, out_bytes);
    } else {
        out_bytes(bytes, n);
    }
}

void out_text(const char* text) {
    std::size_t n = std::strlen(text);
    if (out_form() != OutputForm::utf8) {
        out_bytes(text, n);
        return;
    }
    emit_in_utf8(text, n, out_bytes);
}

bool out_flush() {
    out_spill();
    bool ok = !out_failed;
    out_failed = false;
    return ok;
}

void out_discard() {
    out_used = 0;
    out_failed = false;
}

void err_write_text(const char* text) {
    std::size_t n = std::strlen(text);
    // An ASCII text (the overflow report) reads the same in either form,
    // and the stop that writes it need not consult the locale.
    bool ascii = true;
    for (std::size_t i = 0; i < n; ++i) ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
    if (ascii || form_of(2) != OutputForm::utf8) {
        err_bytes(text, n);
    } else {
        emit_in_utf8(text, n, err_bytes);
    }
    raw_write(2, err_line, err_used);
    err_used = 0;
}

}  // namespace formasse
