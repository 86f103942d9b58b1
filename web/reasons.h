// Why a formula is invalid, in one line of plain Japanese for a student:
// where (「3文字目」) and what, from the point where the evaluator gave up.
#pragma once

#include <cstddef>

#include "formula/observer.h"
#include "page_text.h"

namespace formasse {

struct FailurePoint {
    FormulaFailure cause;
    // The command line's own rejection, after the evaluation, of a weight
    // that is not a number (a data file that says nan): cause is then
    // unused, and the element is at.
    bool not_a_number;
    const char* formula;  // as typed: bytes, UTF-8 on the page
    std::size_t size;
    std::size_t at;  // the bytes concerned, whole characters
    std::size_t length;
};

// The cause's name in the page's JSON ("unknown_symbol").
const char* failure_code(const FailurePoint& f);

// 1-based: the character at (or just past the end).
std::size_t failure_position(const FailurePoint& f);

// Adds "3文字目：「Xx」という元素記号はありません。" The element table and
// the number of decimals must be the run's.
void add_failure_reason(PageText& out, const FailurePoint& f);

}  // namespace formasse
