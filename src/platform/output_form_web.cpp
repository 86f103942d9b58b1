#include "platform/console.h"

namespace formasse {

// The page shows text as Unicode, as a UTF-8 terminal does, and hands the
// run the user's typing as UTF-8, so the user's bytes need no change.
OutputForm raw_output_form() { return OutputForm::utf8; }

void raw_user_bytes_in_utf8(const char* bytes, std::size_t n,
                            void (*emit)(const char* bytes, std::size_t n)) {
    emit(bytes, n);
}

}  // namespace formasse
