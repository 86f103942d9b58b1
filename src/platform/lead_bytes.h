// Which bytes begin a two-byte character, for the Shift_JIS-aware
// searches: the Shift_JIS lead bytes (code page 932) unless the platform's
// active code page has others.
#pragma once

namespace formasse {

struct LeadByteTable {
    bool is_lead[256];
};

// Process-wide; Shift_JIS from the start, adjusted once by
// init_lead_bytes() and only read afterwards.
extern LeadByteTable lead_byte_table;

// The Shift_JIS table: 0x81-0x9F and 0xE0-0xFC.
LeadByteTable shift_jis_lead_bytes();

// Sets lead_byte_table for the platform's active code page. Called once at
// start, before any search.
void init_lead_bytes();

}  // namespace formasse
