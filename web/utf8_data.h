// A spreadsheet's UTF-8 CSV (with a BOM or not, lines ended by CR LF, LF
// or CR) put in the tool's own form, Shift_JIS with CR LF, so that a
// table saved as "CSV UTF-8" is read as the file the command line reads.
// The Shift_JIS codes come from the caller (the page has them from its
// browser's decoder): the module holds no table of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "page_text.h"

namespace formasse {

struct SjisCode {
    std::uint32_t code_point;
    std::uint32_t sjis;  // one byte (below 0x100), or lead byte << 8 | trail byte
};

struct Utf8Data {
    bool converted;        // the file was a UTF-8 CSV, and out holds it in the tool's form
    bool bom;              // it began with the byte order mark
    std::size_t replaced;  // the characters table has no code for, each now a "?"
};

// The n bytes in the tool's form, in place of what out held, when they
// are UTF-8 with a BOM or with a character beyond ASCII: the BOM dropped,
// every line end CR LF, each character of table (count of them, sorted
// by code point, each once) its Shift_JIS code, every other one a "?". Bytes that
// are no UTF-8, or ASCII without a BOM, are the tool's form already:
// nothing converted, out left as it was.
Utf8Data sjis_from_utf8_data(const char* bytes, std::size_t n, const SjisCode* table, std::size_t count,
                             PageText& out);

}  // namespace formasse

extern "C" {

// Room for the page's Shift_JIS table of count characters, each two
// 32-bit numbers, a SjisCode, sorted by code point, each once; the table
// before it goes. Null without room.
std::uint32_t* formasse_sjis_room(std::size_t count);

// Room for the n bytes of a file the user picked, which the script copies
// in before calling formasse_utf8_data.
char* formasse_utf8_room(std::size_t n);

// The file in the room in the tool's form, or null when it is in that
// form already; formasse_utf8_data_size gives the length, and
// formasse_utf8_data_said the sentence the page puts before its report on
// the data (UTF-8, "" when nothing was converted). The room is given back.
const char* formasse_utf8_data(void);
std::size_t formasse_utf8_data_size(void);
const char* formasse_utf8_data_said(void);
std::size_t formasse_utf8_data_said_size(void);

}  // extern "C"
