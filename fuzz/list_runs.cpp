// A whole list file through the list face, as `formasse --list -d N LIST`
// (or with --json), in the page's system: the list and the data file are
// bytes placed by name, standard output is collected. The input is
//   a mode byte: the decimals (mod 7), then (divided by 7) bit 0 the JSON
//     rows;
//   for list_long_fuzz, a filler byte and a length byte: the first line
//     (after a byte order mark) gets filler bytes before it until it is
//     input_line_limit - 1 + length % 4 bytes long (a CR before its LF
//     counted), so that the reader's limit is reached, on either side,
//     without inputs of 64 KiB (a line kept whole that long is costly to
//     weigh: only the limit's neighbours are made);
//   the list file, the rest of the input.
// The long line has a target of its own: a run with one costs a hundred
// of the others (the list walks its 64 KiB in every pass), and where both
// kinds share a corpus the long ones take most of the time.
// The rows are checked against the file's lines as the reader documents
// them: one row per line that is not blank, in order, the first column
// the line shown visibly, the weight the one a single weighing of the
// line's formula prints (empty for a line that fails or is cut), and the
// list's status that of its first failed row.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/faces.h"
#include "cli/process.h"
#include "cli/run.h"
#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "fuzz_support.h"
#include "list_runs.h"
#include "numeric/number_text.h"
#include "os/os.h"
#include "os/os_web.h"
#include "runtime/input_lines.h"
#include "runtime/single_store.h"
#include "text/notation.h"
#include "text/utf8_char.h"

using formasse_fuzz::check;

namespace {

std::string data_file;
std::string list_file;

// The header and one line per element, CR LF, as the shipped file is
// written; technetium without a stable isotope, and the last element too
// heavy for single precision, so that a row can overflow.
std::string make_data_file() {
    std::string out = "No,Symbol,Name,English,Group,Period,Weight\r\n";
    char line[80];
    for (int i = 0; i < formasse::element_count; ++i) {
        const char* symbol = formasse::element_table.symbol_table[i];
        if (i == formasse::element_count - 1) {
            std::snprintf(line, sizeof line, "%d,%s,,,,,1e39\r\n", i + 1, symbol);
        } else if (i == 42) {
            std::snprintf(line, sizeof line, "%d,%s,,,,,[%.5f]\r\n", i + 1, symbol, 1.00794 * (i + 1));
        } else {
            std::snprintf(line, sizeof line, "%d,%s,,,,,%.5f\r\n", i + 1, symbol, 1.00794 * (i + 1));
        }
        out += line;
    }
    return out;
}

struct ModelLine {
    std::string kept;
    bool cut;
};

// The reader's lines of a file, from its documented rules.
std::vector<ModelLine> model_lines(const std::string& file) {
    std::vector<ModelLine> out;
    std::size_t at = file.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < file.size()) {
        std::size_t lf = file.find('\n', at);
        if (lf == std::string::npos) lf = file.size();
        std::string raw = file.substr(at, lf - at);
        at = lf + 1;
        // A line longer than the limit, its CR LF not counted, is cut.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.size() > formasse::input_line_limit) {
            out.push_back({raw.substr(0, formasse::input_line_limit), true});
            continue;
        }
        out.push_back({raw, false});
    }
    return out;
}

bool is_blank(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
        } else if (s.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The typed text as the row's first column shows it.
std::string visible(const std::string& typed) {
    std::string out;
    for (std::size_t i = 0; i < typed.size();) {
        // Printable ASCII in one piece: a long line is mostly that.
        std::size_t run = i;
        while (run < typed.size() && typed[run] >= 0x20 && typed[run] < 0x7F) ++run;
        out.append(typed, i, run - i);
        i = run;
        if (i == typed.size()) break;
        const formasse::Utf8Char c = formasse::read_utf8_char(typed, i);
        if (!c.valid) {
            out += "\xEF\xBF\xBD";
        } else if (c.code < 0x20 || c.code == 0x7F) {
            const char32_t picture = c.code == 0x7F ? 0x2421 : 0x2400 + c.code;
            out += static_cast<char>(0xE0 | (picture >> 12));
            out += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (picture & 0x3F));
        } else {
            out.append(typed, i, c.length);
        }
        i += c.length;
    }
    return out;
}

struct Expected {
    std::string weight;  // empty for a row that fails
    int status;
};

// A single weighing of the line's formula: the notation read, the
// evaluator's text weighed, printed as a single run prints it.
Expected weigh_single(const ModelLine& line, int decimals) {
    if (line.cut) return {"", formasse::exit_invalid_formula};
    formasse::Notation n;
    formasse::read_notation(line.kept, n);
    std::string scratch;
    const char* text = formasse::evaluator_text(n, scratch);
    formasse::decimal_places = static_cast<std::int16_t>(decimals);
    formasse::FormulaWeight w;
    try {
        w = formasse::weigh_formula(text);
    } catch (const formasse_fuzz::OverflowStopped&) {
        return {"", formasse::exit_overflow};
    }
    if (!w.valid) return {"", formasse::exit_invalid_formula};
    char digits[formasse::fixed_text_room];
    return {std::string(digits, formasse::fixed_text(w.weight, decimals, digits)), formasse::exit_result};
}

struct Row {
    std::string formula;  // the tab-separated row's first column; "" for JSON
    std::string weight;
    bool null_weight;
};

// The weight of a JSON row: the key after "status", whose value is a
// number, follows a formula whose every quote is escaped.
Row read_json_row(const std::string& line) {
    check(line.rfind("{\"formula\":\"", 0) == 0, "a JSON row that does not begin with its formula");
    const std::size_t status = line.find("\",\"status\":");
    check(status != std::string::npos, "a JSON row without its status");
    const std::size_t key = line.find(",\"weight\":", status);
    check(key != std::string::npos, "a JSON row without its weight");
    const std::size_t value = key + std::strlen(",\"weight\":");
    if (line.compare(value, 5, "null,") == 0) return {"", "", true};
    check(line[value] == '"', "a JSON weight that is neither a string nor null");
    const std::size_t end = line.find('"', value + 1);
    check(end != std::string::npos, "a JSON weight string without its end");
    return {"", line.substr(value + 1, end - value - 1), false};
}

Row read_tab_row(const std::string& line) {
    const std::size_t tab = line.find('\t');
    check(tab != std::string::npos, "a row without its first tab");
    const std::size_t second = line.find('\t', tab + 1);
    check(second != std::string::npos, "a row without its second tab");
    return {line.substr(0, tab), line.substr(tab + 1, second - tab - 1), false};
}

}  // namespace

void formasse_fuzz::list_setup() {
    formasse::init_symbol_table();
    data_file = make_data_file();
    // Placed once: the bytes stay as they are for every run.
    formasse::web_place_file("ATOMDATA.CSV", data_file.data(), data_file.size());
}

int formasse_fuzz::list_run(const std::uint8_t* data, std::size_t size, bool long_line) {
    if (size == 0) return 0;
    const int decimals = data[0] % 7;
    const int mode = data[0] / 7;
    const bool json = (mode & 1) != 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    std::size_t n = size - 1;
    list_file.clear();
    if (long_line) {
        if (n < 2) return 0;
        const char filler = bytes[0];
        const std::size_t length = formasse::input_line_limit - 1 + static_cast<unsigned char>(bytes[1]) % 4;
        bytes += 2;
        n -= 2;
        const std::size_t bom = n >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
        const void* lf = std::memchr(bytes + bom, '\n', n - bom);
        const std::size_t first = (lf != nullptr ? static_cast<const char*>(lf) - bytes : n) - bom;
        list_file.assign(bytes, bom);
        if (first < length) list_file.append(length - first, filler);
        list_file.append(bytes + bom, n - bom);
    } else {
        list_file.assign(bytes, n);
    }

    formasse::restart_process();
    formasse::web_clear_streams();
    formasse::web_place_file("LIST", list_file.data(), list_file.size());
    const char digit[2] = {static_cast<char>('0' + decimals), '\0'};
    const char* argv[] = {"formasse", "--list", "-d", digit, json ? "--json" : "LIST", json ? "LIST" : nullptr,
                          nullptr};
    const int argc = json ? 6 : 5;
    std::jmp_buf exit_point;
    int status = -1;
    if (setjmp(exit_point) == 0) {
        formasse::web_exit_point = &exit_point;
        status = formasse::run_face(argc, argv, formasse::program_path(argv[0]));
    } else {
        formasse::web_exit_point = nullptr;
        check(false, "the list ended the process");
    }
    formasse::web_exit_point = nullptr;
    std::size_t out_size;
    const char* out_bytes = formasse::web_stream(1, out_size);
    const std::string out(out_bytes, out_size);
    std::size_t err_size;
    formasse::web_stream(2, err_size);
    check(err_size == 0, "a message on standard error");
    check(!formasse::overflow_ends_formula, "the list left the overflow to its rows");

    // The single weighings, as a single run makes them: no index of the
    // symbols, no weights kept, the table as the list loaded it.
    formasse::index_symbols(false);
    formasse::keep_record_weights(false);
    std::vector<ModelLine> lines = model_lines(list_file);
    int expected_status = formasse::exit_result;
    std::size_t at = 0;
    for (const ModelLine& line : lines) {
        if (is_blank(line.kept)) continue;
        check(at < out.size(), "a line with no row");
        const std::size_t end = out.find('\n', at);
        check(end != std::string::npos, "a row without its line feed");
        const std::string text = out.substr(at, end - at);
        at = end + 1;
        const Row row = json ? read_json_row(text) : read_tab_row(text);
        const Expected e = weigh_single(line, decimals);
        check(row.weight == e.weight, "a row's weight other than the single weighing's");
        if (json) check(row.null_weight == e.weight.empty(), "a JSON weight of an empty string");
        if (!json) check(row.formula == visible(line.kept), "a row's formula other than its line");
        if (expected_status == formasse::exit_result) expected_status = e.status;
    }
    check(at == out.size(), "a row for no line");
    check(status == expected_status, "a status other than the first failed row's");
    return 0;
}
