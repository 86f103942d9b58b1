#include <clocale>
#include <cstring>

#include <langinfo.h>
#include <unistd.h>

#include "platform/console.h"

namespace formasse {

OutputForm raw_output_form(int stream) {
    // A pipe or a file is answered without loading any locale data: that
    // costs more than the rest of a run, and scripts never need it.
    if (::isatty(stream) != 1) return OutputForm::shift_jis;
    // Only the character set of the user's locale matters; LC_NUMERIC is
    // never taken from the environment, so numbers keep their '.'.
    const bool loaded = std::setlocale(LC_CTYPE, "") != nullptr;
    const bool utf8 = loaded && std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
    // Back to the C locale the run started in, so that nothing after this
    // probe depends on the user's character tables.
    std::setlocale(LC_CTYPE, "C");
    return utf8 ? OutputForm::utf8 : OutputForm::shift_jis;
}

// The terminal shows the user's bytes as they were typed or named there,
// whatever they are (a path in Shift_JIS stays Shift_JIS).
void raw_user_bytes_in_utf8(const char* bytes, std::size_t n,
                            void (*emit)(const char* bytes, std::size_t n)) {
    emit(bytes, n);
}

}  // namespace formasse
