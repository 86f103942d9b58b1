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

bool form_known = false;
OutputForm form = OutputForm::shift_jis;

OutputForm out_form() {
    if (!form_known) {
        form = raw_output_form();
        form_known = true;
    }
    return form;
}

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
    // A piece at a time, whole characters each, so that no text is too long.
    char shown[240];
    while (n > 0) {
        std::size_t written = 0;
        const std::size_t taken = utf8_from_sjis(text, n, shown, sizeof shown, written);
        out_bytes(shown, written);
        text += taken;
        n -= taken;
    }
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
