// The working the page shows and the reason it gives, both told by the
// evaluator during the page's own runs: every step checked against the
// tool's arithmetic, the total against the printed weight bit for bit, for
// every valid case of the end-to-end table and for random formulas; and
// for each way a formula can fail, its cause and where.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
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
#include "formula/observer.h"
#include "formula/round.h"
#include "formula/weigh.h"
#include "numeric/number_text.h"
#include "runtime/single_store.h"
#include "runtime/text_file.h"
#include "working.h"

namespace formasse {
namespace {

// ---- JSON, as much as the page's texts and the case table use ----

struct Json {
    enum Kind { null, boolean, number, string, array, object } kind = null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Json> items;
    std::map<std::string, Json> fields;
    const Json& operator[](const std::string& key) const {
        static const Json none;
        auto it = fields.find(key);
        return it != fields.end() ? it->second : none;
    }
    bool has(const std::string& key) const { return fields.count(key) != 0; }
};

struct JsonReader {
    const std::string& t;
    std::size_t i = 0;
    void blanks() {
        while (i < t.size() && std::strchr(" \t\r\n", t[i]) != nullptr) ++i;
    }
    void expect(char c) {
        blanks();
        if (i >= t.size() || t[i] != c) throw std::runtime_error("JSON: expected " + std::string(1, c) + " at " + std::to_string(i));
        ++i;
    }
    std::string text() {
        expect('"');
        std::string s;
        while (t.at(i) != '"') {
            char c = t[i++];
            if (static_cast<unsigned char>(c) < 0x20) throw std::runtime_error("JSON: raw control character");
            if (c != '\\') {
                s += c;
                continue;
            }
            c = t.at(i++);
            if (c == 'u') {
                const unsigned v = static_cast<unsigned>(std::stoul(t.substr(i, 4), nullptr, 16));
                i += 4;
                if (v < 0x80) {
                    s += static_cast<char>(v);
                } else if (v < 0x800) {
                    s += static_cast<char>(0xC0 | (v >> 6));
                    s += static_cast<char>(0x80 | (v & 0x3F));
                } else {
                    s += static_cast<char>(0xE0 | (v >> 12));
                    s += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
                    s += static_cast<char>(0x80 | (v & 0x3F));
                }
            } else {
                const char* from = "\"\\/bfnrt";
                const char* to = "\"\\/\b\f\n\r\t";
                const char* p = std::strchr(from, c);
                if (p == nullptr) throw std::runtime_error("JSON: bad escape");
                s += to[p - from];
            }
        }
        ++i;
        return s;
    }
    Json value() {
        blanks();
        Json v;
        const char c = t.at(i);
        if (c == '"') {
            v.kind = Json::string;
            v.s = text();
        } else if (c == '[') {
            v.kind = Json::array;
            ++i;
            blanks();
            if (t.at(i) == ']') {
                ++i;
                return v;
            }
            for (;;) {
                v.items.push_back(value());
                blanks();
                if (t.at(i++) == ']') break;
                if (t[i - 1] != ',') throw std::runtime_error("JSON: expected , in array");
            }
        } else if (c == '{') {
            v.kind = Json::object;
            ++i;
            blanks();
            if (t.at(i) == '}') {
                ++i;
                return v;
            }
            for (;;) {
                const std::string key = text();
                expect(':');
                if (v.fields.count(key) != 0) throw std::runtime_error("JSON: key twice: " + key);
                v.fields[key] = value();
                blanks();
                if (t.at(i++) == '}') break;
                if (t[i - 1] != ',') throw std::runtime_error("JSON: expected , in object");
            }
        } else if (t.compare(i, 4, "null") == 0) {
            i += 4;
        } else if (t.compare(i, 4, "true") == 0 || t.compare(i, 5, "false") == 0) {
            v.kind = Json::boolean;
            v.b = t[i] == 't';
            i += v.b ? 4 : 5;
        } else {
            v.kind = Json::number;
            std::size_t used = 0;
            v.n = std::stod(t.substr(i, 32), &used);
            i += used;
        }
        return v;
    }
};

Json parse(const std::string& text) {
    JsonReader r{text};
    Json v = r.value();
    r.blanks();
    if (r.i != text.size()) throw std::runtime_error("JSON: text after the value");
    return v;
}

// ---- the page's runs ----

struct PageRun {
    int status;
    std::string out;
    std::string working;
    std::string formula;
};

PageRun run(const std::string& formula, const char* decimals) {
    PageRun r;
    r.formula = formula;
    r.status = formasse_run(formula.c_str(), decimals);
    r.out.assign(formasse_output(1), formasse_output_size(1));
    r.working.assign(formasse_working(), formasse_working_size());
    return r;
}

void use_data(const std::string& bytes) {
    char* room = formasse_data_room(bytes.size());
    ASSERT_NE(room, nullptr);
    std::memcpy(room, bytes.data(), bytes.size());
    formasse_use_data(1);
}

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

std::string bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    std::ostringstream s;
    s << std::hex << u << " (" << f << ")";
    return s.str();
}

#define EXPECT_SAME_FLOAT(a, b) EXPECT_EQ(bits(a), bits(b))

std::string shown(float f) {
    char text[fixed_text_room];
    fixed_text(f, decimal_places, text);
    return text;
}

// The weight on the result line: after "＝ ", up to the line end.
std::string printed_weight(const std::string& out) {
    const std::string mark = "＝ ";
    const std::size_t at = out.find(mark);
    if (at == std::string::npos) return "";
    const std::size_t from = at + mark.size();
    return out.substr(from, out.find("\r\n", from) - from);
}

// ---- the working, step by step ----

// Where the text of level index ends in the formula, its water parts
// included.
std::size_t text_end(const Working& w, int index) {
    while (w.levels[index].water >= 0) index = w.levels[index].water;
    return w.levels[index].start + w.levels[index].length;
}

// Checks level index of the working of formula against the tool's own
// arithmetic, step by step, and its JSON form against the stored values.
void check_level(const Working& w, int index, const std::string& formula, const Json& json) {
    SCOPED_TRACE("level " + std::to_string(index));
    const WorkingLevel& lv = w.levels[index];
    ASSERT_TRUE(lv.ended);
    const std::string text = formula.substr(lv.start, lv.length);
    EXPECT_EQ(json["text"].s, text);
    EXPECT_EQ(json["start"].n, static_cast<double>(lv.start));
    ASSERT_NE(lv.first_term, -1);

    // Its leading number, as the tool converts it.
    float coefficient = 1.0f;
    if (lv.coefficient_length > 0) {
        const std::string digits = text.substr(0, lv.coefficient_length);
        coefficient = to_single(extend(text_to_double(digits.c_str())));
        EXPECT_EQ(json["coefficient"].s, digits);
    } else {
        EXPECT_EQ(json["coefficient"].kind, Json::null);
    }
    EXPECT_SAME_FLOAT(lv.coefficient, coefficient);

    float sum = 0.0f;
    bool marked = false;
    std::size_t end = lv.start + lv.coefficient_length;  // where the next term must start
    std::size_t k = 0;
    for (int i = lv.first_term; i >= 0; i = w.terms[i].next, ++k) {
        const WorkingTerm& t = w.terms[i];
        SCOPED_TRACE("term at " + std::to_string(t.start));
        ASSERT_LT(k, json["terms"].items.size());
        const Json& jt = json["terms"].items[k];
        EXPECT_EQ(t.start, end) << "the terms are the level's text, one after the other";
        float weight;
        if (t.group) {
            ASSERT_GE(t.level, 0);
            const WorkingLevel& inner = w.levels[t.level];
            EXPECT_EQ(inner.start, t.start + 1);
            EXPECT_EQ(formula[t.start], t.open);
            EXPECT_EQ(formula[text_end(w, t.level)], t.open == '(' ? ')' : ']');
            check_level(w, t.level, formula, jt["level"]);
            weight = inner.rounded;
            EXPECT_EQ(t.marked, inner.marked);
            EXPECT_EQ(jt["kind"].s, "group");
            EXPECT_EQ(jt["open"].s, std::string(1, t.open));
            end = text_end(w, t.level) + 1;
        } else {
            const std::string symbol = formula.substr(t.start, t.symbol_length);
            const int e = element_index(symbol.c_str());
            ASSERT_GE(e, 0) << symbol;
            const RawWeight raw = record_weight(e);
            EXPECT_SAME_FLOAT(t.raw, raw.weight);
            EXPECT_EQ(t.marked, raw.no_stable_isotope);
            weight = to_single(round_to_places(raw.weight, decimal_places));
            EXPECT_EQ(jt["kind"].s, "element");
            EXPECT_EQ(jt["symbol"].s, symbol);
            EXPECT_EQ(static_cast<float>(text_to_double(jt["raw"].s.c_str())), raw.weight)
                << "the raw weight's text reads back to the stored one: " << jt["raw"].s;
            end = t.start + t.symbol_length;
        }
        EXPECT_SAME_FLOAT(t.weight, weight);
        marked = marked || t.marked;

        // n x w + sum, one rounding; with no count, w + sum, the same value.
        EXPECT_EQ(t.count_at, end);
        const std::string digits = formula.substr(t.count_at, t.count_length);
        const double n = digits.empty() ? 1.0 : text_to_double(digits.c_str());
        const float after = to_single(extend(n) * extend(weight) + extend(sum));
        EXPECT_SAME_FLOAT(t.sum_after, after);
        end += t.count_length;
        sum = after;

        EXPECT_EQ(jt["count"].s, digits.empty() ? "1" : digits);
        EXPECT_EQ(jt["rounded"].s, shown(weight));
        EXPECT_EQ(jt["sum_after"].s, shown(after));
        EXPECT_EQ(jt["no_stable_isotope"].b, t.marked);
    }
    EXPECT_EQ(k, json["terms"].items.size());
    EXPECT_EQ(end, lv.start + lv.length) << "the terms cover the level's text";
    EXPECT_SAME_FLOAT(lv.sum, sum);

    float value;
    if (lv.water >= 0) {
        const WorkingLevel& water = w.levels[lv.water];
        EXPECT_EQ(formula[lv.start + lv.length], lv.separator);
        EXPECT_EQ(water.start, lv.start + lv.length + 1);
        check_level(w, lv.water, formula, json["water"]);
        // coefficient x sum + h, or - h for a marked h: the same value.
        value = to_single(extend(coefficient) * extend(sum) + extend(water.rounded));
        marked = marked || water.marked;
        EXPECT_EQ(json["separator"].s, std::string(1, lv.separator));
    } else {
        EXPECT_EQ(lv.separator, '\0');
        value = to_single(extend(sum) * extend(coefficient));
        EXPECT_EQ(json["water"].kind, Json::null);
    }
    EXPECT_SAME_FLOAT(lv.value, value);
    EXPECT_SAME_FLOAT(lv.rounded, to_single(round_to_places(value, decimal_places)));
    EXPECT_EQ(lv.marked, marked);
    EXPECT_EQ(json["sum"].s, shown(sum));
    EXPECT_EQ(json["value"].s, shown(value));
    EXPECT_EQ(json["rounded"].s, shown(lv.rounded));
    EXPECT_EQ(json["marked"].b, marked);
}

// The last run printed a weight: its working holds together, and its total
// is that weight, as the tool weighs the formula without an observer.
void expect_working_of(const PageRun& r) {
    SCOPED_TRACE("formula " + r.formula);
    ASSERT_EQ(r.status, 0) << r.out;
    const Working& w = working();
    ASSERT_GT(w.level_count, 0);
    EXPECT_FALSE(w.failed);
    const Json json = parse(r.working);
    EXPECT_TRUE(json["valid"].b);
    EXPECT_EQ(json["decimals"].n, decimal_places);
    EXPECT_EQ(w.levels[0].start, 0u);
    EXPECT_EQ(text_end(w, 0), r.formula.size());
    check_level(w, 0, r.formula, json["level"]);

    ASSERT_EQ(formula_observer, nullptr) << "the page's run leaves the evaluator unobserved";
    const FormulaWeight result = weigh_formula(r.formula.c_str());
    ASSERT_TRUE(result.valid);
    EXPECT_SAME_FLOAT(w.levels[0].rounded, result.weight);
    EXPECT_EQ(w.levels[0].marked, result.no_stable_isotope);
    EXPECT_EQ(json["weight"].s, printed_weight(r.out));
    EXPECT_EQ(json["level"]["rounded"].s, json["weight"].s);
    EXPECT_EQ(json["no_stable_isotope"].b, result.no_stable_isotope);
}

class PageWorking : public ::testing::Test {
protected:
    void SetUp() override { formasse_use_data(0); }
};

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
    expect_working_of(run(deepest, "1"));
    EXPECT_EQ(working().level_count, 300);
    expect_working_of(run(std::string(599, 'H'), "0"));
}

// The cases of the end-to-end suite, as it wrote them (FORMASSE_CASES).
std::vector<Json> case_table() {
    const char* dir = std::getenv("FORMASSE_CASES");
    if (dir == nullptr) throw std::runtime_error("FORMASSE_CASES names no directory");
    std::ifstream in(std::string(dir) + "/cases.jsonl", std::ios::binary);
    if (!in) throw std::runtime_error(std::string("no cases.jsonl in ") + dir);
    std::vector<Json> cases;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) cases.push_back(parse(line));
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
            ASSERT_TRUE(working().failed) << "the evaluator told where it gave up";
            const Json json = parse(r.working);
            EXPECT_GE(json["position"].n, 1);
            EXPECT_LE(json["position"].n + json["length"].n, static_cast<double>(f.size()) + 1);
            EXPECT_EQ(json["length"].n == 0, working().length == 0);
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
    if (c.detail != nullptr && std::strlen(c.detail) <= 4 && std::strcmp(c.detail, " ") != 0) {
        EXPECT_NE(reason.find(std::string("「") + c.detail + "」"), std::string::npos) << reason;
    }
}

TEST_F(PageWorking, EveryCauseOfAnInvalidFormula) {
    const FailureCase cases[] = {
        {std::string(600, 'H'), "too_long", 600, 1, nullptr},
        {std::string(598, 'H') + "あ", "too_long", 599, 1, nullptr},  // the byte of no room is inside あ
        {"2H2O", "starts_with_digit", 1, 1, "2"},
        {"0H", "starts_with_digit", 1, 1, "0"},
        {"NaCl.0H2O", "starts_with_zero", 6, 1, "0"},
        {"(0H)", "starts_with_zero", 2, 1, "0"},
        {"h2o", "small_letter_first", 1, 1, "h"},
        {"H2o", "small_letter_first", 3, 1, "o"},  // after a count, a symbol must start
        {"CuSO4.5h2o", "small_letter_first", 8, 1, "h"},
        {".H2O", "bad_first_char", 1, 1, "."},
        {"H..O", "bad_first_char", 3, 1, "."},
        {"ＨH", "bad_first_char", 1, 1, "Ｈ"},
        {"( H)", "bad_first_char", 2, 1, " "},
        {"H2O.", "separator_last", 4, 1, "."},
        {"H2O*", "separator_last", 4, 1, "*"},
        {"", "empty_terms", 1, 0, nullptr},
        {"()", "empty_terms", 2, 0, nullptr},
        {"H[]", "empty_terms", 3, 0, nullptr},
        {"NaCl.2.5H2O", "empty_terms", 7, 0, nullptr},
        {"H.2", "empty_terms", 4, 0, nullptr},
        {"Ca(OH2", "unclosed_bracket", 3, 1, "("},
        {"[Cu(NH3)4SO4", "unclosed_bracket", 1, 1, "["},
        {"(H]", "unclosed_bracket", 1, 1, "("},
        {"H2O)", "unmatched_closer", 4, 1, ")"},
        {")H", "unmatched_closer", 1, 1, ")"},
        {"H.5]", "unmatched_closer", 4, 1, "]"},
        {"Ca(OH.H2O)2", "dot_cuts_brackets", 6, 1, "."},
        {"[Cu(H2O.NH3)]", "dot_cuts_brackets", 8, 1, "."},
        {"Ca(OH*H2O)2", "dot_cuts_brackets", 6, 1, "*"},
        {"NaXx", "unknown_symbol", 3, 2, "Xx"},
        {"HE", "unknown_symbol", 2, 1, "E"},
        {"CuSO4.5H2O.Qq", "unknown_symbol", 12, 2, "Qq"},
        {"H0", "zero_weight", 1, 2, "H0"},
        {"(H0)2O", "zero_weight", 1, 4, "(H0)"},
        {"O.H0", "zero_weight", 3, 2, "H0"},
        {"H2O*H2O.H2O", "bad_char", 4, 1, "*"},
        {"Hee", "bad_char", 3, 1, "e"},
        {"H2 O", "bad_char", 3, 1, " "},
        {"(H)o", "bad_char", 4, 1, "o"},
        {"H2Oあ", "bad_char", 4, 1, "あ"},
        {"H2O+", "bad_char", 4, 1, "+"},
    };
    for (const FailureCase& c : cases) expect_failure(c);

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
    EXPECT_FALSE(overflow.has("cause"));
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
