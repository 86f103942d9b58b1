// The working the page shows and the reason it gives, both told by the
// evaluator during the page's own runs: every step checked against the
// tool's arithmetic, the total against the printed weight bit for bit, for
// every valid case of the end-to-end table and for random formulas; and
// for each way a formula can fail, its cause and where.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "entry.h"
#include "formula/weigh.h"
#include "formula/weighing.h"
#include "numeric/number_text.h"
#include "page_test_support.h"
#include "runtime/text_file.h"
#include "text/utf8.h"
#include "working_json.h"

namespace formasse {
namespace {

using formasse_page_test::Json;
using formasse_page_test::PageRun;
using formasse_page_test::parse;
using formasse_page_test::run;
using formasse_page_test::use_data;

// An element data file: the header, then "n,Sym,,,,,weight" for the given
// leading elements; the symbols are the table's.
std::string element_lines(const std::vector<std::string>& weights) {
    init_symbol_table();
    std::string s = "No,Symbol,,,,,Weight\r\n";
    for (std::size_t i = 0; i < weights.size(); ++i) {
        s += std::to_string(i + 1) + "," + element_table.symbol_table[i] + ",,,,," + weights[i] + "\r\n";
    }
    return s;
}

// The weight on the result line: after "＝ ", up to the line end.
std::string printed_weight(const std::string& out) {
    const std::string mark = "＝ ";
    const std::size_t at = out.find(mark);
    if (at == std::string::npos) return "";
    const std::size_t from = at + mark.size();
    return out.substr(from, out.find("\r\n", from) - from);
}

// ---- the working, against the same weighing by hand ----
//
// By hand means in exact decimal arithmetic, in units of 10^-places: each
// element's weight as the data file writes it rounded (halves upward),
// times its count, summed, the coefficient and the water part applied.
// Each step is worked by hand from the values the page shows for the
// steps before it, so that a difference does not grow as it goes up. The
// tool keeps every step in single precision, so a step may differ from
// the hand's by what single precision shows: a unit of the last decimal,
// or the float's own precision at that magnitude (see doc/precision.md).
// Anything more is a working that does not add up. The total is then held
// to the tool's own weighing without an observer, bit for bit.

// Units of 10^-places, in the widest arithmetic there is: exact for every
// weight of a real formula, and close enough for the rest (weights near
// the float's limit), which the room of EXPECT_BY_HAND is relative to.
using Units = long double;

// text rounded to places decimals, halves upward, in units of 10^-places.
Units rounded_units(const std::string& text, int places) {
    if (text.find_first_not_of("0123456789.") != std::string::npos || text.empty()) {
        // An exponent, a sign or other digits strtod reads: not by hand.
        Units scaled = std::strtold(text.c_str(), nullptr);
        for (int i = 0; i < places; ++i) scaled *= 10;
        return std::floor(scaled + 0.5L);
    }
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    Units units = 0;
    for (char c : whole) units = units * 10 + (c - '0');
    for (int i = 0; i < places; ++i) {
        units = units * 10 + (i < static_cast<int>(fraction.size()) ? fraction[static_cast<std::size_t>(i)] - '0' : 0);
    }
    if (static_cast<int>(fraction.size()) > places && fraction[static_cast<std::size_t>(places)] >= '5') ++units;
    return units;
}

// A shown value ("249.677") in units of 10^-places.
Units shown_units(const std::string& shown, int places) {
    EXPECT_EQ(shown.find('.') == std::string::npos ? 0 : shown.size() - shown.find('.') - 1,
              static_cast<std::size_t>(places)) << shown;
    return rounded_units(shown, places);
}

#define EXPECT_BY_HAND(shown, exact, places)                                                   \
    do {                                                                                       \
        const Units got_ = shown_units(shown, places);                                         \
        const Units want_ = (exact);                                                           \
        const Units room_ = 1 + std::fabs(want_) / (1 << 22);                                  \
        EXPECT_LE(got_ > want_ ? got_ - want_ : want_ - got_, room_)                           \
            << (shown) << " against " << want_ << " by hand";                                  \
    } while (0)

// Field 7 of the element's line in the data file the run read, as the
// file writes it: its number, without the brackets of no stable isotope.
std::string data_file_weight(int index, bool& no_stable_isotope) {
    char fields[max_fields][field_width];
    const int n = split_fields(element_table.record_slots[index], &fields[0][0], field_width, max_fields);
    std::string field = n >= 7 ? fields[6] : "";
    no_stable_isotope = !field.empty() && field[0] == '[';
    if (no_stable_isotope) {
        field.erase(0, 1);
        if (!field.empty() && field.back() == ']') field.pop_back();
    }
    return field;
}

// Bytes as the page's JSON carries them: each byte that begins no UTF-8
// character as U+FFFD (a data file is Shift_JIS, and its weight field may
// hold anything).
std::string as_utf8(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_length(bytes.data() + i, bytes.size() - i);
        out += n > 0 ? bytes.substr(i, n) : "\xEF\xBF\xBD";
        i += n > 0 ? n : 1;
    }
    return out;
}

// Where the text of a level ends in the formula, its water parts included.
std::size_t text_end(const Json& level) {
    const Json* lv = &level;
    while ((*lv)["water"].kind == Json::object) lv = &(*lv)["water"];
    return static_cast<std::size_t>((*lv)["start"].n) + (*lv)["text"].s.size();
}

// Checks a level of the working of formula, as the page is handed it:
// its terms cover its text, and every step is the hand's. Returns the
// level's rounded value as shown, and whether it has no stable isotope.
Units check_level(const Json& json, const std::string& formula, int places, bool& marked) {
    const std::size_t start = static_cast<std::size_t>(json["start"].n);
    const std::string& text = json["text"].s;
    SCOPED_TRACE("level " + text);
    EXPECT_EQ(formula.compare(start, text.size(), text), 0);
    Units coefficient = 1;
    std::size_t end = start;  // where the next term must start
    if (json["coefficient"].kind == Json::string) {
        const std::string& digits = json["coefficient"].s;
        EXPECT_EQ(text.compare(0, digits.size(), digits), 0);
        EXPECT_TRUE(digits[0] >= '1' && digits[0] <= '9');
        coefficient = std::strtold(digits.c_str(), nullptr);
        end += digits.size();
    }
    const std::vector<Json>& terms = json["terms"].items;
    EXPECT_FALSE(terms.empty());
    Units sum = 0;
    marked = false;
    for (const Json& t : terms) {
        EXPECT_EQ(t["start"].n, static_cast<double>(end)) << "the terms are the level's text, one after the other";
        Units weight;
        bool term_marked;
        if (t["kind"].s == "group") {
            const Json& inner = t["level"];
            EXPECT_EQ(formula[end], t["open"].s[0]);
            EXPECT_EQ(inner["start"].n, static_cast<double>(end + 1));
            weight = check_level(inner, formula, places, term_marked);
            EXPECT_EQ(inner["rounded"].s, t["rounded"].s) << "the group is used as its contents weigh";
            EXPECT_EQ(shown_units(t["rounded"].s, places), weight);
            end = text_end(inner);
            EXPECT_EQ(formula[end], t["open"].s == "(" ? ')' : ']');
            ++end;
        } else {
            EXPECT_EQ(t["kind"].s, "element");
            const std::string& symbol = t["symbol"].s;
            EXPECT_EQ(formula.compare(end, symbol.size(), symbol), 0);
            const int e = element_index(symbol.c_str());
            EXPECT_GE(e, 0) << symbol;
            if (e < 0) return 0;
            EXPECT_EQ(t["raw"].s, as_utf8(data_file_weight(e, term_marked))) << "the data file's digits as written";
            EXPECT_BY_HAND(t["rounded"].s, rounded_units(t["raw"].s, places), places);
            weight = shown_units(t["rounded"].s, places);
            end += symbol.size();
        }
        EXPECT_EQ(t["no_stable_isotope"].b, term_marked);
        marked = marked || term_marked;
        const std::string& count = t["count"].s;
        Units n = 1;
        if (end < formula.size() && formula[end] >= '0' && formula[end] <= '9') {
            EXPECT_EQ(formula.compare(end, count.size(), count), 0);
            n = std::strtold(count.c_str(), nullptr);
            end += count.size();
        } else {
            EXPECT_EQ(count, "1");
        }
        EXPECT_BY_HAND(t["product"].s, n * weight, places);
        EXPECT_BY_HAND(t["sum_after"].s, sum + n * weight, places);
        sum = shown_units(t["sum_after"].s, places);
    }
    EXPECT_EQ(end, start + text.size()) << "the terms cover the level's text";
    EXPECT_EQ(json["sum"].s, terms.empty() ? "" : terms.back()["sum_after"].s);
    Units value = coefficient * sum;
    if (json["water"].kind == Json::object) {
        EXPECT_EQ(json["separator"].s, std::string(1, formula[end]));
        EXPECT_EQ(json["water"]["start"].n, static_cast<double>(end + 1));
        bool water_marked;
        value += check_level(json["water"], formula, places, water_marked);
        marked = marked || water_marked;
    } else {
        EXPECT_EQ(json["separator"].kind, Json::null);
    }
    EXPECT_BY_HAND(json["value"].s, value, places);
    EXPECT_BY_HAND(json["rounded"].s, value, places);
    EXPECT_EQ(json["no_stable_isotope"].b, marked);
    return shown_units(json["rounded"].s, places);
}

// The last run printed a weight: its working holds together step by step,
// and its total is that weight, as the tool weighs the formula unobserved.
void expect_working_of(const PageRun& r) {
    SCOPED_TRACE("formula " + r.formula);
    ASSERT_EQ(r.status, 0) << r.out;
    const Json json = parse(r.working);
    EXPECT_TRUE(json["valid"].b);
    const int places = static_cast<int>(json["decimals"].n);
    // The formula the run weighed: the text typed as the notation reads it.
    EXPECT_EQ(json["typed"].s, r.formula);
    const std::string& formula = json["formula"].s;
    const Json& top = json["level"];
    EXPECT_EQ(top["start"].n, 0);
    EXPECT_EQ(text_end(top), formula.size());
    bool marked;
    check_level(top, formula, places, marked);

    decimal_places = static_cast<std::int16_t>(places);
    const FormulaWeight result = weigh_formula(formula.c_str());
    ASSERT_TRUE(result.valid);
    char weight[fixed_text_room];
    fixed_text(result.weight, places, weight);
    EXPECT_EQ(json["weight"].s, weight);
    EXPECT_EQ(json["weight"].s, printed_weight(r.out));
    EXPECT_EQ(top["rounded"].s, json["weight"].s);
    EXPECT_EQ(json["no_stable_isotope"].b, result.no_stable_isotope);
    EXPECT_EQ(marked, result.no_stable_isotope);
}

class PageWorking : public ::testing::Test {
protected:
    void SetUp() override { formasse_use_data(0); }
};

// The page's run records the account the command line's weighing of the
// same text records (weigh_typed), so that both tell the same working,
// reason, place and slips: a NUL is weighed as its stand-in in both (the
// part of a text too long that fits, weighed again for an earlier fault,
// is then not cut at the NUL), and a part that would overflow is not
// weighed again in either.
TEST_F(PageWorking, RecordsTheAccountTheCommandLinesWeighingRecords) {
    const std::string cases[] = {
        "CuSO4.5H2O",
        "ＣｕＳＯ４・５Ｈ２Ｏ",
        "NaCI",
        "H20",
        "CUSO4",
        "Xx2",
        std::string("H2O\0Cl", 6),
        std::string("H2O\0", 4) + std::string(600, 'H'),
        "H" + std::string(45, '9') + std::string(600, 'H'),
        std::string(600, 'H'),
    };
    for (const std::string& typed : cases) {
        SCOPED_TRACE(typed.substr(0, 12));
        const PageRun r = run(typed, "3");
        Weighing w;
        weigh_typed(typed, 3, w);
        PageText json{};
        make_working_json(json, r.status, w);
        EXPECT_EQ(r.working, text_of(json));
        std::free(json.bytes);
    }
    // The NUL is the fault, not the length.
    const Json nul = parse(run(std::string("H2O\0", 4) + std::string(600, 'H'), "3").working);
    EXPECT_EQ(nul["cause"].s, "bad_char");
    EXPECT_EQ(nul["position"].n, 4);
}

TEST_F(PageWorking, OfAHydrate) {
    const PageRun r = run("CuSO4.5H2O", "3");
    expect_working_of(r);
    const Json json = parse(r.working);
    const Json& top = json["level"];
    EXPECT_EQ(top["text"].s, "CuSO4");
    EXPECT_EQ(top["separator"].s, ".");
    std::string terms;
    for (const Json& t : top["terms"].items) terms += t["symbol"].s + "x" + t["count"].s + " ";
    EXPECT_EQ(terms, "Cux1 Sx1 Ox4 ");
    EXPECT_EQ(top["water"]["text"].s, "5H2O");
    EXPECT_EQ(top["water"]["start"].n, 6);
    EXPECT_EQ(top["water"]["coefficient"].s, "5");
    EXPECT_EQ(json["weight"].s, "249.677");
}

TEST_F(PageWorking, OfNestedGroupsAndWaterParts) {
    for (const char* f : {"[Cu(NH3)4]SO4.H2O", "(CuSO4*5H2O).2NH3", "K4[Fe(CN)6]", "((H)2)2", "H0O",
                          "Na(Tc)", "H2O.Tc", "UO2(NO3)2.6H2O", "H.H.H", "C12H22O11", "H000000002"}) {
        for (const char* d : {"0", "3", "6"}) expect_working_of(run(f, d));
    }
    const std::string deepest = std::string(299, '(') + "H" + std::string(299, ')');
    const PageRun r = run(deepest, "1");
    expect_working_of(r);
    int depth = 0;
    const Json json = parse(r.working);
    for (const Json* lv = &json["level"]; lv->kind == Json::object; lv = &(*lv)["terms"].items[0]["level"]) {
        ++depth;
    }
    EXPECT_EQ(depth, 300);
    expect_working_of(run(std::string(599, 'H'), "0"));
}

// The cases of the end-to-end suite, as it wrote them (FORMASSE_CASES):
// every cases-*.jsonl file there, one for each process that ran its tests.
std::vector<Json> case_table() {
    const char* dir = std::getenv("FORMASSE_CASES");
    if (dir == nullptr) throw std::runtime_error("FORMASSE_CASES names no directory");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("cases-", 0) == 0 && name.size() > 6 && name.substr(name.size() - 6) == ".jsonl") {
            files.push_back(entry.path().string());
        }
    }
    if (files.empty()) throw std::runtime_error(std::string("no cases-*.jsonl in ") + dir);
    std::vector<Json> cases;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) cases.push_back(parse(line));
        }
    }
    return cases;
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WorkingOfTheCaseTable, EveryValidCase) {
    const char* dir = std::getenv("FORMASSE_CASES");
    int checked = 0;
    for (const Json& c : case_table()) {
        // The runs that print a weight and that a page can make: one or
        // two arguments, the data file beside the program and no settings
        // file, output captured.
        if (c["status"].n != 0 || c["output"].s != "captured" || c["unprivileged"].b || c["settings"].b ||
            c["data"].kind != Json::string || c["args"].items.empty() || c["args"].items.size() > 2 ||
            c["out"].kind != Json::string || printed_weight(c["out"].s).empty()) {
            continue;
        }
        SCOPED_TRACE(c["test"].s);
        use_data(read_bytes(std::string(dir) + "/" + c["data"].s));
        const std::vector<Json>& args = c["args"].items;
        const PageRun r = run(args[0].s, args.size() == 2 ? args[1].s.c_str() : nullptr);
        EXPECT_EQ(r.out, c["out"].s);
        expect_working_of(r);
        ++checked;
    }
    formasse_use_data(0);
    EXPECT_GE(checked, 30) << "the valid cases of the end-to-end table";
}

// ---- random valid formulas ----

struct FormulaMaker {
    std::mt19937 random;
    bool star;  // '*' separates the water parts, and no '.' is used

    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    std::string count() {
        switch (below(6)) {
        case 0: return std::to_string(2 + below(98));
        case 1: return "0" + std::to_string(1 + below(9));  // 04 is 4
        case 2: return std::to_string(2 + below(9));
        default: return "";
        }
    }

    std::string element() {
        // Every element of the shipped data, those with no stable isotope
        // among them.
        return element_table.symbol_table[below(element_count)];
    }

    // terms := term {term}; a group nests at most depth levels further.
    std::string terms(int depth) {
        std::string s;
        const int n = 1 + below(4);
        for (int i = 0; i < n; ++i) {
            if (depth > 0 && below(4) == 0) {
                const bool square = below(2) == 0;
                s += square ? "[" : "(";
                s += terms(depth - 1);
                s += square ? "]" : ")";
            } else {
                s += element();
            }
            s += count();
        }
        return s;
    }

    std::string formula() {
        star = below(3) == 0;
        std::string s = terms(below(5));
        const int parts = below(3);
        for (int i = 0; i < parts; ++i) {
            s += star ? "*" : ".";
            if (below(2) == 0) s += std::to_string(1 + below(12));
            s += terms(below(3));
        }
        return s;
    }
};

TEST_F(PageWorking, OfTenThousandRandomFormulas) {
    init_symbol_table();
    FormulaMaker maker{std::mt19937(20251220u), false};
    for (int i = 0; i < 10000; ++i) {
        const std::string f = maker.formula();
        if (f.size() >= formula_buffer_size) continue;
        const std::string d = std::to_string(maker.below(7));
        expect_working_of(run(f, d.c_str()));
        if (::testing::Test::HasFailure()) break;
    }
}

// Random valid formulas with one character changed, added or dropped:
// whatever the verdict, the page's view agrees with it. A weight comes
// with its working, and every invalid formula with the point where the
// evaluator gave up, inside the formula.
TEST_F(PageWorking, AgreesWithTheVerdictOnMutatedFormulas) {
    init_symbol_table();
    FormulaMaker maker{std::mt19937(16u), false};
    const char alphabet[] = "HOCNaSluFe()[].*0123456789 hx";
    int invalid = 0;
    for (int i = 0; i < 10000; ++i) {
        std::string f = maker.formula();
        const std::size_t at = static_cast<std::size_t>(maker.below(static_cast<int>(f.size()) + 1));
        const char c = alphabet[maker.below(sizeof alphabet - 1)];
        switch (maker.below(3)) {
        case 0: f.insert(at, 1, c); break;
        case 1: if (at < f.size()) f[at] = c; break;
        default: if (at < f.size()) f.erase(at, 1); break;
        }
        const PageRun r = run(f, "2");
        if (r.status == 0) {
            expect_working_of(r);
        } else if (r.status == 5) {
            SCOPED_TRACE("formula " + f);
            ++invalid;
            const Json json = parse(r.working);
            ASSERT_TRUE(json.has("cause")) << "the evaluator told where it gave up";
            EXPECT_GE(json["position"].n, 1);
            EXPECT_LE(json["position"].n + json["length"].n, static_cast<double>(f.size()) + 1);
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(invalid, 1000);
}

// ---- where and why a formula fails ----

struct FailureCase {
    std::string formula;
    const char* cause;
    int position;  // 1-based, in characters
    int length;    // characters
    const char* detail;  // null for none
};

void expect_failure(const FailureCase& c, const char* decimals = "3") {
    SCOPED_TRACE("formula " + c.formula);
    const PageRun r = run(c.formula, decimals);
    ASSERT_EQ(r.status, 5);
    const Json json = parse(r.working);
    EXPECT_FALSE(json["valid"].b);
    EXPECT_EQ(json["status"].n, 5);
    EXPECT_EQ(json["cause"].s, c.cause);
    EXPECT_EQ(json["position"].n, c.position);
    EXPECT_EQ(json["length"].n, c.length);
    if (c.detail != nullptr) {
        EXPECT_EQ(json["detail"].s, c.detail);
    } else {
        EXPECT_EQ(json["detail"].kind, Json::null);
    }
    // One line: where, and what, naming what is concerned.
    const std::string& reason = json["reason"].s;
    EXPECT_EQ(reason.rfind(std::to_string(c.position) + "文字目：", 0), 0u) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos);
    if (c.detail != nullptr && std::strlen(c.detail) <= 4 && std::strcmp(c.detail, " ") != 0 && std::strcmp(c.detail, "\t") != 0) {
        EXPECT_NE(reason.find(std::string("「") + c.detail + "」"), std::string::npos) << reason;
    }
}

// Where and why, in the characters typed: the account's cause and span
// (tested with the evaluator, src/formula/account_test.cpp) as the page is
// handed them, through the textbook's notation.
TEST_F(PageWorking, AnInvalidFormulasCauseAndPlaceInTheCharactersTyped) {
    const FailureCase cases[] = {
        {std::string(600, 'H'), "too_long", 600, 1, nullptr},
        {std::string(598, 'H') + "あ", "too_long", 599, 1, nullptr},  // the byte of no room is inside あ
        {"(0H)", "starts_with_zero", 2, 1, "0"},
        {"", "empty_terms", 1, 0, nullptr},
        {"NaCl.2.5H2O", "empty_terms", 7, 0, nullptr},
        {"NaXx", "unknown_symbol", 3, 2, "Xx"},
        {"H0", "zero_weight", 1, 2, "H0"},
        {"(H0)2O", "zero_weight", 1, 4, "(H0)"},
        {"H2Oあ", "bad_char", 4, 1, "あ"},
        {"＋H", "bad_first_char", 1, 1, "＋"},  // a full-width form the notation keeps
        {"(\tH)", "bad_first_char", 2, 1, "\t"},
        {"H2O 3", "bad_char", 4, 1, " "},  // a blank that would join two numbers is kept
        {"CuSO4・5H2O)", "unmatched_closer", 11, 1, ")"},
        {"ＮａＸｘ", "unknown_symbol", 3, 2, "Ｘｘ"},
        {"Ｈ２Ｏ．", "separator_last", 4, 1, "．"},
    };
    for (const FailureCase& c : cases) expect_failure(c);
    // A NUL from the address is a character the tool cannot use, there.
    const Json nul = parse(run(std::string("H2O\0Cl", 6), "3").working);
    EXPECT_EQ(nul["cause"].s, "bad_char");
    EXPECT_EQ(nul["position"].n, 4);
    EXPECT_EQ(nul["detail"].s, std::string(1, '\0'));

    // The example of the page's contract, word for word.
    EXPECT_EQ(parse(run("NaXx", "3").working)["reason"].s, "3文字目：「Xx」という元素記号はありません。");
}

TEST_F(PageWorking, ElementsTheDataFileCannotWeigh) {
    // Hydrogen weighs 0.04, which is 0 to one decimal; lithium has no line;
    // helium's weight is no number, which the command line rejects after
    // the evaluation.
    use_data(element_lines({"0.04", "nan"}));
    expect_failure({"H", "zero_weight", 1, 1, "H"}, "1");
    EXPECT_EQ(parse(run("H", "1").working)["reason"].s, "1文字目：「H」の原子量は、小数点以下1桁に丸めると0になります。");
    EXPECT_EQ(parse(run("H", "0").working)["reason"].s, "1文字目：「H」の原子量は、整数に丸めると0になります。");
    expect_working_of(run("H", "2"));
    expect_failure({"H2Li", "zero_weight", 3, 2, "Li"});  // a symbol still, with no line
    expect_failure({"H2He3", "weight_not_a_number", 3, 2, "He"});
    formasse_use_data(0);
}

TEST_F(PageWorking, OtherStatusesHaveNoWorking) {
    const Json overflow = parse(run("H" + std::string(40, '9'), "1").working);
    EXPECT_FALSE(overflow["valid"].b);
    EXPECT_EQ(overflow["status"].n, 3);
    EXPECT_EQ(overflow["cause"].s, "overflow");
    EXPECT_NE(overflow["reason"].s, "") << "the overflow stop says why";
    EXPECT_FALSE(parse(run("H2O", "7").working).has("cause")) << "bad decimals weigh nothing";
    EXPECT_EQ(parse(run("H2O", "7").working)["status"].n, 3);
    EXPECT_EQ(parse(run("/?", nullptr).working)["status"].n, 2);
    // And the next run has its own again.
    expect_working_of(run("H2O", "1"));
}

// ---- the data file in use ----

Json data_report() {
    return parse(std::string(formasse_data_report(), formasse_data_report_size()));
}

TEST_F(PageWorking, DataReport) {
    const Json shipped = data_report();
    EXPECT_EQ(shipped["source"].s, "shipped");
    EXPECT_EQ(shipped["elements"].n, 109);
    EXPECT_EQ(shipped["lines"].n, 110);
    EXPECT_EQ(shipped["encoding"].s, "shift_jis");
    EXPECT_TRUE(shipped["usable"].b);

    struct Case {
        std::string bytes;
        int elements;
        int lines;
        const char* encoding;
    };
    const std::string two = element_lines({"1.008", "[4.0026]"});
    std::string utf16 = "\xFF\xFE";
    for (char c : two) utf16 += std::string(1, c) + '\0';
    std::string utf16_no_mark = utf16.substr(2);
    const Case cases[] = {
        {two, 2, 3, "shift_jis"},
        // A weight too large for a float would stop a run; it is not one
        // the tool weighs with, and reading it stops nothing here.
        {element_lines({"1e39", "0", "x", "6.94"}), 1, 5, "shift_jis"},
        {"番号,記号,,,,,原子量\r\n" + two.substr(two.find('\n') + 1), 2, 3, "utf-8"},
        {"\xEF\xBB\xBF" + two, 2, 3, "utf-8"},
        // Each line feed's zero byte comes as a line of its own.
        {utf16, 0, 4, "utf-16"},
        {utf16_no_mark, 0, 4, "utf-16"},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 0, 1, "binary"},
        {"", 0, 0, "shift_jis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 20));
        use_data(c.bytes);
        const Json r = data_report();
        EXPECT_EQ(r["source"].s, "user");
        EXPECT_EQ(r["elements"].n, c.elements);
        EXPECT_EQ(r["lines"].n, c.lines);
        EXPECT_EQ(r["encoding"].s, c.encoding);
        EXPECT_EQ(r["usable"].b, c.elements > 0);
        // The page's sentence about it, with the counts and the tool's own
        // message for what cannot be weighed; a warning for what is no
        // Shift_JIS table, or has no weight at all.
        EXPECT_EQ(r["text"].s.rfind("109 元素の行のうち " + std::to_string(c.elements) + " 行", 0), 0u) << r["text"].s;
        EXPECT_EQ(r["warning"].s.empty(), c.elements > 0 && std::strcmp(c.encoding, "shift_jis") == 0)
            << r["warning"].s;
        if (c.elements == 0) {
            EXPECT_NE(r["warning"].s.find("「化学式が不正です。」"), std::string::npos);
        }
    }
    // The report reads the file as a run would and leaves the runs as they
    // were: the last run's output, and the next run's answer.
    use_data(two);
    const PageRun before = run("H2He", "1");
    data_report();
    EXPECT_EQ(std::string(formasse_output(1), formasse_output_size(1)), before.out);
    EXPECT_EQ(run("H2He", "1").out, before.out);
    formasse_use_data(0);
    EXPECT_EQ(data_report()["source"].s, "shipped");
}

// What the page asks of the tool instead of writing it again: its
// statuses, its elements, its longest formula, its result line's words.
TEST_F(PageWorking, TheToolsFactsForThePage) {
    const Json facts = parse(std::string(formasse_page_facts(), formasse_page_facts_size()));
    EXPECT_EQ(facts["statuses"]["result"].n, 0);
    EXPECT_EQ(facts["statuses"]["invalid_formula"].n, 5);
    EXPECT_EQ(facts["statuses"]["overflow"].n, 3);
    EXPECT_EQ(facts["statuses"].fields.size(), 8u);
    EXPECT_EQ(facts["elements"].n, element_count);
    EXPECT_EQ(facts["longest"].n, static_cast<double>(formula_buffer_size - 1));
    const Json& line = facts["line"];
    const PageRun r = run("H2O", "1");
    // The result line is its words around the formula and the weight.
    EXPECT_EQ(r.out, "\r\n" + line["formula"].s + "H2O" + line["gap"].s + line["weight"].s + "18.0\r\n");
    EXPECT_EQ(line["gap"].s, "　　");
}

// What an earlier run left behind (its file open, as a run that stopped
// leaves it, and the table filled from other data) changes no report.
TEST_F(PageWorking, DataReportAfterAStoppedRun) {
    use_data(element_lines({"1.008", "[4.0026]"}));
    run("H2He", "1");
    formasse_use_data(0);
    ASSERT_GE(text_open("ATOMDATA.CSV"), 0);
    const Json r = data_report();
    EXPECT_EQ(r["elements"].n, 109);
    EXPECT_EQ(r["lines"].n, 110);
    EXPECT_TRUE(r["usable"].b);
}

}  // namespace
}  // namespace formasse
