// The data file a user picks on the page: the input is the file. The
// page's report is made on the bytes as they are and, when they are a
// spreadsheet's UTF-8 CSV, on the file put in the tool's form; each must
// be one JSON object of UTF-8. The converted file must be the model's
// (every character its Shift_JIS code or a counted "?", every line end CR
// LF, the lines kept in number and order), and the tool, reading it, must
// give every element the weight its UTF-8 line states in field 7.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data_file_model.h"
#include "data_report.h"
#include "fuzz_support.h"
#include "support/test_support.h"
#include "utf8_data.h"

#include "elements/data_weight.h"
#include "elements/element_table.h"
#include "elements/records.h"
#include "os/os_web.h"

using formasse_fuzz::check;

namespace {

const char data_name[] = "ATOMDATA.CSV";


// One JSON object, nothing around it, and UTF-8 throughout.
void check_report(const formasse::PageText& report) {
    const std::string json(formasse::text_of(report), report.size);
    check(formasse_test::is_utf8(json), "a report that is no UTF-8");
    check(formasse_fuzz::one_json_object(json), "a report that is not one JSON object");
}

// The report's figure "name":N.
std::size_t figure(const formasse::PageText& report, const char* name) {
    const std::string key = std::string("\"") + name + "\":";
    const char* at = std::strstr(formasse::text_of(report), key.c_str());
    check(at != nullptr, "a report without its figures");
    return static_cast<std::size_t>(std::strtoul(at + key.size(), nullptr, 10));
}

bool same_weight(const formasse::DataWeight& a, const formasse::DataWeight& b) {
    if (a.state != b.state || a.no_stable_isotope != b.no_stable_isotope) return false;
    return a.value == b.value || (a.value != a.value && b.value != b.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const formasse_fuzz::SjisTables tables = formasse_fuzz::cp932_tables();
    static formasse::PageText report{};
    static formasse::PageText converted{};
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string input(bytes, size);

    // The file as it is.
    formasse::web_place_file(data_name, bytes, size);
    formasse::make_data_report_json(report, data_name, bytes, size, true);
    check_report(report);

    const std::size_t size_before = converted.size;
    const formasse::Utf8Data d =
        formasse::sjis_from_utf8_data(bytes, size, tables.page.data(), tables.page.size(), converted);
    const bool bom = input.compare(0, 3, "\xEF\xBB\xBF") == 0;
    bool beyond_ascii = false;
    for (char c : input) beyond_ascii = beyond_ascii || static_cast<unsigned char>(c) >= 0x80;
    const bool utf8_csv = formasse_test::is_utf8(input) && (bom || beyond_ascii);
    check(d.converted == utf8_csv, "a file converted that is no UTF-8 CSV, or one not converted that is");
    if (!d.converted) {
        check(!d.bom && d.replaced == 0 && converted.size == size_before, "a file not converted, but changed");
        return 0;
    }
    check(d.bom == bom, "the BOM is not the file's");

    // The model: the BOM off, each character its first code or a "?".
    const std::string text = input.substr(bom ? 3 : 0);
    std::size_t lost;
    const std::string want = formasse_fuzz::model_sjis(text, tables, lost);
    const std::string made(formasse::text_of(converted), converted.size);
    check(made == want, "the converted file is not the model's");
    check(d.replaced == lost, "the count of characters made \"?\" is wrong");

    // The lines, in number and order: the converted lines are the UTF-8
    // lines' own, so the lines Ctrl-Z leaves are each other's too.
    std::vector<std::string> read_lines;
    check(formasse_fuzz::crlf_lines(made, read_lines), "a line end that is not CR LF");
    check(formasse_fuzz::utf8_lines(text).size() == read_lines.size(), "the converted file has other lines");

    // The converted file as the tool reads it.
    formasse::web_place_file(data_name, made.data(), made.size());
    formasse::make_data_report_json(report, data_name, made.data(), made.size(), true);
    check_report(report);

    // Each element line before a Ctrl-Z gives the weight its field 7
    // states, the one the tool reads from a line of that field alone, and
    // every element past the last line none; unless a line is longer than
    // a read, after which the reads no longer follow the lines.
    const std::string before_ctrl_z = text.substr(0, text.find('\x1A'));
    std::vector<std::string> lines = formasse_fuzz::utf8_lines(before_ctrl_z);
    if (lines.back().empty()) lines.pop_back();
    // The converted lines are as many as the UTF-8 ones, so as many as
    // these at least; a line's length past its Ctrl-Z counts too: such a
    // line is the last one read, and a long one only leaves the check out.
    std::size_t weighs = 0;
    bool aligned = true;
    for (std::size_t k = 0; k < lines.size() && k <= static_cast<std::size_t>(formasse::element_count); ++k) {
        if (read_lines[k].size() + 1 > formasse::record_read_limit - 1) {
            aligned = false;
            break;
        }
    }
    for (int i = 0; aligned && i < formasse::element_count; ++i) {
        // The header is read into the first element's place, which the
        // next line takes.
        const std::size_t k = i == 0 && lines.size() == 1 ? 0 : static_cast<std::size_t>(i) + 1;
        std::string field;
        formasse::DataWeight want_weight{formasse::DataWeightState::no_field, false, 0};
        if (k < lines.size() && formasse_fuzz::stated_field_7(lines[k], field)) {
            want_weight = formasse::read_data_weight((",,,,,," + field).c_str());
        }
        const formasse::DataWeight got = formasse::read_data_weight(formasse::element_table.record_slots[i]);
        check(same_weight(got, want_weight), "an element's weight is not the one its UTF-8 line states");
        if (got.state == formasse::DataWeightState::weighs) ++weighs;
    }
    if (aligned) {
        check(figure(report, "elements") == weighs, "the report counts other weights");
        const std::size_t limit = static_cast<std::size_t>(formasse::element_count) + 1;
        check(figure(report, "lines") == (lines.size() < limit ? lines.size() : limit), "the report counts other lines");
    }
    return 0;
}
