#include "data_report.h"

#include <cstring>
#include <string>

#include "page_words.h"

#include "cli/process.h"
#include "elements/data_weight.h"
#include "elements/element_table.h"
#include "elements/records.h"
#include "runtime/text_file.h"
#include "text/utf8.h"

namespace formasse {

namespace {

// The most the guess looks at: a gigabyte costs no more than a table.
constexpr std::size_t guess_window = 65536;

// Whether the window holds only whole UTF-8 characters (the last may be
// cut by the window's end), and any of more than one byte.
bool valid_utf8_with_more(const char* b, std::size_t n, bool& any_more) {
    any_more = false;
    for (std::size_t i = 0; i < n;) {
        const std::size_t length = utf8_length(b + i, n - i);
        if (length == 0) {
            // Cut by the window: as good as whole.
            const std::size_t announced = utf8_announced_length(static_cast<unsigned char>(b[i]));
            if (announced == 1 || i + announced <= n) return false;
            for (std::size_t k = i + 1; k < n; ++k) {
                if (!is_utf8_continuation(b[k])) return false;
            }
            return true;
        }
        any_more = any_more || length > 1;
        i += length;
    }
    return true;
}

// The first element line whose symbol (field 2, blanks around it aside)
// is not the symbol of its place: the tool reads the lines by position, so
// a line left out or a missing header moves every element after it. -1
// when every line read is in its place; found is that line's symbol.
int first_misplaced(std::size_t element_lines, char (&found)[field_width]) {
    char fields[max_fields][field_width];
    for (std::size_t i = 0; i < element_lines && i < static_cast<std::size_t>(element_count); ++i) {
        const int n = split_fields(element_table.record_slots[i], &fields[0][0], field_width, max_fields);
        const char* symbol = n >= 2 ? fields[1] : "";
        while (*symbol == ' ' || *symbol == '\t') ++symbol;
        std::size_t length = std::strlen(symbol);
        while (length > 0 && (symbol[length - 1] == ' ' || symbol[length - 1] == '\t')) --length;
        const char* expected = element_table.symbol_table[i];
        if (length != std::strlen(expected) || std::strncmp(symbol, expected, length) != 0) {
            std::memcpy(found, symbol, length);
            found[length] = '\0';
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

const char* guess_encoding(const char* bytes, std::size_t n) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    if (n > guess_window) n = guess_window;
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) return "utf-16";
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return "utf-8";
    // UTF-16 without its mark: the zero high bytes of ASCII text, nearly
    // all at even or all at odd offsets. Zeros strewn anywhere, or other
    // control bytes, are no text.
    std::size_t zeros[2] = {0, 0};
    std::size_t controls = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (b[i] == 0) {
            ++zeros[i % 2];
        } else if (b[i] < 0x20 && b[i] != '\t' && b[i] != '\n' && b[i] != '\r' && b[i] != 0x1A) {
            ++controls;
        }
    }
    const std::size_t all_zeros = zeros[0] + zeros[1];
    if (all_zeros > 0) {
        const std::size_t most = zeros[0] > zeros[1] ? zeros[0] : zeros[1];
        const bool sided = most * 10 >= all_zeros * 9 && all_zeros * 4 >= n;
        return sided && controls * 100 <= n ? "utf-16" : "binary";
    }
    if (controls > 0) return "binary";
    bool any_more;
    if (valid_utf8_with_more(bytes, n, any_more) && any_more) return "utf-8";
    return "shift_jis";
}

void make_data_report_json(PageText& out, const char* name, const char* bytes, std::size_t n, bool user) {
    // From the state a process starts with, as a run reads it: a run that
    // stopped may have left its file open and the table filled.
    restart_process();
    // Lines as the tool reads them: the header and 109 element lines at most.
    std::size_t lines = 0;
    const int file = text_open(name);
    if (file >= 0) {
        char line[record_read_limit];
        while (lines < element_count + 1 && text_read_line(file, line, sizeof line)) ++lines;
        close_all_files();
    }
    std::size_t elements = 0;
    int misplaced = -1;
    char found[field_width] = "";
    if (load_element_records(name)) {
        for (int i = 0; i < element_count; ++i) {
            // A weight the tool can weigh with, read without the store to
            // single precision, which would stop the run for one too large.
            if (read_data_weight(element_table.record_slots[i]).state == DataWeightState::weighs) ++elements;
        }
        init_symbol_table();
        misplaced = first_misplaced(lines > 0 ? lines - 1 : 0, found);
    }
    const char* encoding = guess_encoding(bytes, n);
    std::string text;
    std::string warning;
    if (user) {
        data_report_words(elements, encoding, text, warning);
    } else {
        text = shipped_data_words;
    }
    text_clear(out);
    text_add(out, user ? "{\"source\":\"user\",\"elements\":" : "{\"source\":\"shipped\",\"elements\":");
    text_add_number(out, elements);
    text_add(out, ",\"lines\":");
    text_add_number(out, lines);
    text_add(out, ",\"encoding\":\"");
    text_add(out, encoding);
    text_add(out, elements > 0 ? "\",\"usable\":true" : "\",\"usable\":false");
    text_add(out, ",\"text\":");
    text_add_json(out, text.data(), text.size());
    text_add(out, ",\"warning\":");
    text_add_json(out, warning.data(), warning.size());
    if (misplaced < 0) {
        text_add(out, ",\"misplaced\":null}");
        return;
    }
    // Line numbers as an editor counts them: the header is line 1.
    text_add(out, ",\"misplaced\":{\"line\":");
    text_add_number(out, static_cast<std::size_t>(misplaced) + 2);
    // The symbol's bytes in hex: the file's text is Shift_JIS, which the
    // page decodes itself.
    text_add(out, ",\"found\":\"");
    for (const char* c = found; *c != '\0'; ++c) {
        const char hex[] = "0123456789abcdef";
        const unsigned char b = static_cast<unsigned char>(*c);
        const char pair[2] = {hex[b >> 4], hex[b & 15]};
        text_add(out, pair, 2);
    }
    text_add(out, "\"");
    text_add(out, ",\"expected\":\"");
    text_add(out, element_table.symbol_table[misplaced]);
    text_add(out, "\"}}");
}

}  // namespace formasse
