#include "list.h"

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/process.h"
#include "entry.h"
#include "elements/element_table.h"
#include "elements/locate.h"
#include "elements/records.h"
#include "formula/list_row.h"
#include "formula/round.h"
#include "formula/weigh.h"
#include "os/os.h"
#include "os/os_web.h"
#include "runtime/input_lines.h"
#include "runtime/text_file.h"

namespace {

char* list_bytes = nullptr;
std::size_t list_size = 0;
std::string rows;

// The statuses as the list face ends.
constexpr int status_weighed = 0;
constexpr int status_bad_decimals = 1;
constexpr int status_no_data = 4;

// A line of blanks (ASCII, or the ideographic space) is no row, as in the
// list face.
bool is_blank(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line.size() - i >= 3 && line.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// One line weighed into its row. The page has no C++ exceptions: the
// overflow stop ends the run at the web's exit point, which here is this
// line's, and the row says so as the list face's does.
int weigh_row(std::string_view line, bool cut, int decimals, formasse::ListLine& row) {
    std::jmp_buf exit_point;
    if (setjmp(exit_point) == 0) {
        formasse::web_exit_point = &exit_point;
        // The row shows no working: its page run has it.
        formasse::weigh_list_line(line, cut, false, decimals, row);
    } else {
        formasse::weigh_unobserved();
        row.cut = false;
        row.weighing.typed.assign(line.data(), line.size());
        row.weighing.account.result = {false, false, 0.0f};
        row.weighing.account.overflow = true;
        row.weighing.account.decimals = decimals;
        row.weighing.slips.clear();
        formasse::web_clear_streams();
    }
    formasse::web_exit_point = nullptr;
    formasse::append_list_row(row, rows);
    return formasse::row_status(row);
}

}  // namespace

extern "C" {

char* formasse_list_room(std::size_t n) {
    std::free(list_bytes);
    // One byte more, so that an empty list still has an address.
    list_bytes = n < SIZE_MAX ? static_cast<char*>(std::malloc(n + 1)) : nullptr;
    list_size = list_bytes != nullptr ? n : 0;
    return list_bytes;
}

int formasse_run_list(const char* decimals) {
    // The first run starts the process (the data file placed, the lead
    // bytes set), as for a single formula.
    static bool started = false;
    if (!started) {
        formasse_run("/?", 2, nullptr);
        started = true;
    }
    rows.clear();
    if (decimals == nullptr || decimals[0] < '0' || decimals[0] > '6' || decimals[1] != '\0') {
        return status_bad_decimals;
    }
    const int places = decimals[0] - '0';
    // A fresh process's state, the data file in use loaded once for every
    // row, as the list face loads it.
    formasse::web_clear_streams();
    formasse::restart_process();
    formasse::decimal_places = static_cast<std::int16_t>(places);
    if (!formasse::load_element_records(formasse::locate_data_file(formasse::program_path("formasse"),
                                                                    formasse::native_path_style()))) {
        formasse::close_all_files();
        return status_no_data;
    }
    formasse::init_symbol_table();
    formasse::keep_record_weights(true);
    static formasse::ListLine row;
    int status = status_weighed;
    // Lines as the list face reads them: LF ends one, a CR before it (or at
    // the very end) is dropped, and a byte order mark at the start.
    std::string_view text(list_bytes != nullptr ? list_bytes : "", list_size);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool cut = line.size() > formasse::input_line_limit;
        if (cut) line = line.substr(0, formasse::input_line_limit);
        if (is_blank(line)) continue;
        const int s = weigh_row(line, cut, places, row);
        if (status == status_weighed) status = s;
    }
    formasse::keep_record_weights(false);
    formasse::web_clear_streams();
    return status;
}

const char* formasse_list_rows(void) { return rows.c_str(); }

std::size_t formasse_list_rows_size(void) { return rows.size(); }

}  // extern "C"
