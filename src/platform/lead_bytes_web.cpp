#include "platform/lead_bytes.h"

namespace formasse {

// The data file is Shift_JIS and there is no code page: the table stays.
void init_lead_bytes() {}

}  // namespace formasse
