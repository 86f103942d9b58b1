/*
 * Runs the face that argv[1] names and gives the faces their shared start and messages. run_face
 * sets the line-end form, dispatches, and flushes last, so that a failed write can still change
 * the status. run_list calls load_data before it weighs anything, since the decimals, the records
 * and the symbol table all come from there. Texts shared with the default command line are
 * Shift_JIS and go through say_text_utf8; the faces' own go through say_utf8.
 */
#include "cli/faces.h"

#include <cstring>
#include <string>

#include "cli/face_texts.h"
#include "cli/list_run.h"
#include "cli/run.h"
#include "cli/texts.h"
#include "cli/working_run.h"
#include "cli/write_text.h"
#include "elements/element_table.h"
#include "elements/locate.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "runtime/streams.h"
#include "runtime/text_file.h"

namespace formasse {

namespace {

void say_utf8(Stream s, const char* text) { write_shown(s, text, std::strlen(text)); }

// One of the tool's Shift_JIS texts, in UTF-8.
void say_text_utf8(Stream s, const char* text) {
    std::string utf8;
    append_text_utf8(text, utf8);
    write_shown(s, utf8.data(), utf8.size());
}

}  // namespace

// A usage asked for is a success here, status 0, where the default command line returns
// exit_usage, 2.
int say_usage(const char* usage) {
    say_utf8(Stream::output, usage);
    return exit_result;
}

void say_error(const char* before, const char* name, const char* after) {
    say_utf8(Stream::error, before);
    // The name is in the code page the arguments arrived in, not always UTF-8, so it may not go
    // through say_utf8.
    write_user_bytes(Stream::error, name, std::strlen(name));
    say_utf8(Stream::error, after);
    say_utf8(Stream::error, "\n");
}

int report_option_fault(const FaceOptions& options, const char* see_usage) {
    if (options.fault == OptionFault::bad_decimals) {
        say_text_utf8(Stream::error, texts::decimals_out_of_range);
        say_utf8(Stream::error, "\n");
        return exit_decimals;
    }
    // Every fault but bad_decimals is worded as an unknown option, so the caller rules out
    // OptionFault::none first, as run_list does.
    say_error(face_texts::unknown_option, options.at_fault, "");
    say_utf8(Stream::error, see_usage);
    say_utf8(Stream::error, "\n");
    return exit_face_usage;
}

int run_face(int argc, const char* const* argv, const char* program) {
    // Comes before the face writes anything, so that its usage and its rows alike end in LF.
    write_line_feeds_as_is();
    // Whatever is not --list goes to the working, so asks_face must have held; it also ensures
    // that argv[1] exists.
    int status = std::strcmp(argv[1], "--list") == 0 ? run_list(argc, argv, program) : run_working(argc, argv, program);
    if (!flush_output()) {
        // Rows that did not reach their reader are no success; a failure
        // keeps its own status, which tells more.
        say_text_utf8(Stream::error, texts::output_failed);
        say_utf8(Stream::error, "\n");
        if (status == exit_result) status = exit_output_failed;
    }
    return status;
}

bool load_data(const char* program, int decimals) {
    // The range is not checked here: a caller turns bad_decimals away first. run_list reads the
    // number back from decimal_places, so its rows get the default and not -1.
    decimal_places = decimals < 0 ? default_decimal_places : static_cast<std::int16_t>(decimals);
    const char* path = locate_data_file(program, native_path_style());
    if (!load_element_records(path)) {
        close_all_files();
        say_text_utf8(Stream::error, texts::missing_file_before);
        write_user_bytes(Stream::error, path, std::strlen(path));
        say_text_utf8(Stream::error, texts::missing_file_after);
        say_utf8(Stream::error, "\n");
        return false;
    }
    init_symbol_table();
    return true;
}

}  // namespace formasse
