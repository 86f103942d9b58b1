#include "platform/lead_bytes.h"

namespace formasse {

// The settings and data files are Shift_JIS, and POSIX paths are cut at
// '/' by a plain byte search, so the Shift_JIS table is the right one
// whatever the locale.
void init_lead_bytes() {}

}  // namespace formasse
