// The page's view of the last run as JSON (UTF-8): its working for a
// valid formula, where and why an invalid one fails, or only the status.
#pragma once

#include "formula/account.h"
#include "formula/reason.h"
#include "page_text.h"

namespace formasse {

// status is the run's exit status, a the account of its weighing and
// typed the text it was read from. Replaces what out held.
void make_working_json(PageText& out, int status, const Account& a, TypedText typed);

}  // namespace formasse
