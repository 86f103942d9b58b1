// The page's view of the last run as JSON (UTF-8): its working for a
// valid formula, where and why an invalid one fails, or only the status.
#pragma once

#include "page_text.h"

namespace formasse {

// status is the run's exit status, formula its text as typed; the
// working, the element table and the number of decimals must be that
// run's. Replaces what out held.
void make_working_json(PageText& out, int status, const char* formula);

}  // namespace formasse
