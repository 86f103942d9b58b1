// The whole story of one weighing, as the evaluator told it while it
// weighed: every level, element and group with the values the tool stored,
// the result as weigh_formula gives it, or the point where the formula
// failed and what it failed inside. Every face that shows more than the
// weight (the page's working and reasons, the list's notes and JSON, the
// working as text) reads this account and nothing else, so that none of
// them reads the grammar or the data file again.
//
// Spans count bytes of formula, the text that was weighed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formula/failure.h"
#include "formula/weigh.h"

namespace formasse {

struct Span {
    std::size_t at;
    std::size_t length;  // 0 where nothing was there (a count of 1, the end)
};

struct AccountLevel {
    LevelKind kind;
    int parent;       // the level it belongs to; -1 for the whole formula
    int water_index;  // a water part's place in its chain: 1 for the part
                      // after the first separator, 2 after the second...;
                      // 0 for any other level
    Span text;        // its text, its own water part cut off
    char separator;   // '.' or '*' before its water part, or 0
    Span coefficient;          // its leading number; length 0 for none
    float coefficient_value;   // 1 for none
    std::vector<int> terms;    // its terms, in order
    int water;                 // its water part, or -1
    bool ended;                // it was weighed to its end
    float sum;                 // the sum of its terms, as stored
    float value;               // coefficient and water part applied
    float rounded;             // rounded as its caller stores it (magnitude)
    bool no_stable_isotope;
};

struct AccountTerm {
    bool group;
    Span span;                 // the symbol, or the group from opener to closer
    int level;                 // the level it is a term of
    // An element's: its symbol, the data file's weight as the file writes
    // it (field 7, without the brackets of no stable isotope), the weight
    // stored from that text, and the weight as used: rounded, its
    // magnitude.
    std::string symbol;
    std::string data_weight;
    float raw;
    // A group's: its opener and the level of its contents.
    char open;
    int contents;              // -1 for an element
    float weight;              // the weight as used (its magnitude)
    bool no_stable_isotope;
    Span count;                // its digits; length 0 for a count of 1
    double count_value;        // as the evaluator converted the digits
    // count times weight, for showing: the tool stores only the sum it
    // goes into, so this is narrowed without the overflow stop (it is no
    // larger than that sum).
    float product;
    float sum_after;           // the level's sum after this term
};

struct AccountFailure {
    FormulaFailure cause;
    Span span;
    // The innermost level begun when the evaluation gave up, or -1 when it
    // gave up before any; the level's kind says whether the failure is in
    // a group's contents or a water part. A failure at the start of a
    // group or water part (which begins no level) has its level's kind in
    // starts_in.
    int level;
    LevelKind starts_in;
    // empty_terms after a coefficient: the coefficient. Length 0 otherwise.
    Span coefficient;
    ZeroWeightKind zero;
    // The weight was not a number (the data file says so); the evaluation
    // itself went to its end, and term is the first element whose stored
    // weight is not a number. cause is unused then.
    bool not_a_number;
    int term;
    // too_long was what the evaluator said; cause, span and context are
    // then those of a fault found in the part that fits, when there is one
    // that more text could not cure (the account's levels and terms are
    // then that part's, up to the fault).
    bool too_long;
};

struct Account {
    std::string formula;       // the text weighed
    int decimals;              // the decimals it was weighed at
    std::vector<AccountLevel> levels;  // levels[0] is the whole formula
    std::vector<AccountTerm> terms;
    FormulaWeight result;      // as weigh_formula gives it
    // A value too large for single precision stopped the evaluation: the
    // single run ends there with its overflow status. Set only by a caller
    // that has the store end the one formula instead of the process;
    // result is then invalid and the account ends where the store was.
    bool overflow;
    bool weighed;              // an evaluation was told at all
    bool failed;               // weighed, result invalid, and failure says why
    AccountFailure failure;
};

// From now on every weighing of formula (as the caller will hand it to
// weigh_formula, at the decimals in force) is recorded into out, until
// end_account. For a caller that weighs through another (the page, which
// runs the command line's run): weigh_account does both.
void begin_account(Account& out, std::string_view formula);
// Stops recording and completes the account: result, failed and, for a
// text too long, the fault found in the part that fits.
void end_account();

// Weighs formula (bytes with no NUL, as evaluator_text of notation.h
// hands them; at most formula_buffer_size - 1 of them for a valid one) at
// decimals, with the element table as loaded, recording every step in out
// (whose earlier contents are replaced). result is what weigh_formula
// gives for the same text and decimals, byte for byte. Sets decimal_places
// for the evaluation and puts it back after. A caller whose store ends
// one formula on an overflow instead of the process calls end_account
// when it does, and sets overflow.
void weigh_account(std::string_view formula, int decimals, Account& out);

// The account's failure cause as a name for machines ("unknown_symbol",
// "weight_not_a_number").
const char* failure_code(const AccountFailure& f);

}  // namespace formasse
