#include "platform/console.h"

namespace formasse {

// A Windows console, like a pipe or a file, gets the Shift_JIS bytes.
OutputForm raw_output_form() { return OutputForm::shift_jis; }

}  // namespace formasse
