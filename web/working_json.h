// The page's view of the last run as JSON (UTF-8): the text it read, its
// working for a valid formula, where and why an invalid one fails, the
// slips beside the answer, or only the status.
#pragma once

#include "formula/weighing.h"
#include "page_text.h"

namespace formasse {

// status is the run's exit status and w the weighing of the text typed,
// whose account the run recorded. Replaces what out held.
void make_working_json(PageText& out, int status, const Weighing& w);

}  // namespace formasse
