#include <windows.h>

#include "platform/lead_bytes.h"

namespace formasse {

// Paths come from Windows in the active ANSI code page. On code page 932
// that is Shift_JIS and the table stays; on any other, its own lead bytes
// count, or a Latin-1 name such as "Jos\xE9\\" would lose its separator
// to the Shift_JIS lead byte 0xE9. A single-byte code page has none.
void init_lead_bytes() {
    const UINT code_page = GetACP();
    if (code_page == 932) return;
    for (int b = 0; b < 256; ++b) {
        lead_byte_table.is_lead[b] = IsDBCSLeadByteEx(code_page, static_cast<BYTE>(b)) != 0;
    }
}

}  // namespace formasse
