// A formula as a person typed it, weighed: the one call every face makes
// for typed text. The textbook's notation is read first (full-width
// forms, middle dots, subscript digits, spaces), the result weighed, the
// slips that weigh without a word looked for, and the failure's place
// taken back to the characters the person typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formula/account.h"
#include "formula/reason.h"
#include "formula/slips.h"
#include "text/notation.h"

namespace formasse {

struct Weighing {
    std::string typed;        // as given: UTF-8, possibly invalid
    Notation notation;        // notation.formula is the text weighed
    Account account;          // of notation.formula
    std::vector<Slip> slips;  // warnings beside the answer, never instead of it
    // The failure's place in typed characters (0-based code points, an
    // invalid byte counting as one): the first and how many. For a failure
    // at the end, first is the typed character count and count 0.
    std::size_t typed_first;
    std::size_t typed_count;
};

// Weighs typed at decimals with the element table as loaded, replacing
// what out held. A NUL typed is a character the tool cannot use, as any
// other: the weighing fails there, never at what comes before it.
void weigh_typed(std::string_view typed, int decimals, Weighing& out);

// weigh_typed in two halves, for a face whose weighing is a run of the
// tool (the page), so that it records the same account as weigh_typed
// does. begin_weighing reads typed's notation into out and begins the
// account of the text the evaluator is to be given, which it returns
// (held by out or by scratch until the next call). The caller weighs that
// text, at the decimals in use; then end_weighing ends the account, looks
// for the slips where slips is set and the weighing was not stopped (by
// the overflow stop: the account then tells the overflow), and takes the
// failure back to the characters typed.
const char* begin_weighing(std::string_view typed, Weighing& out, std::string& scratch);
void end_weighing(const char* text, bool stopped, bool slips, Weighing& out);

// The typed text and its map, for reason.h.
TypedText typed_text(const Weighing& w);

// The one-line reason, in Japanese (UTF-8), for a failed weighing:
// 「3文字目：「Xx」という元素記号はありません。」 Counts and quotes the
// characters as typed. Replaces what out held; empty for a valid result.
void reason_text(const Weighing& w, std::string& out);

}  // namespace formasse
