// Why a formula failed, in one line of plain Japanese for a student,
// from its account alone: where (「3文字目」) and what. The place and the
// quoted characters are those of the text as the person typed it, which
// may differ from the formula weighed (full-width forms read as ASCII);
// origin says where each byte of the formula came from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formula/account.h"

namespace formasse {

// The typed text a formula was read from. origin[i] is the typed
// character (0-based) that byte i of the formula came from, and
// origin[formula size] the typed character count; null when the formula
// is the typed text itself.
struct TypedText {
    std::string_view typed;
    const std::size_t* origin;
};

// The failure's place in typed characters: the first and how many (0 at
// the end, or where nothing was there).
void failure_place(const Account& a, TypedText t, std::size_t& first, std::size_t& count);

// "3文字目：「Xx」という元素記号はありません。", replacing what out held.
void account_reason(const Account& a, TypedText t, std::string& out);

}  // namespace formasse
