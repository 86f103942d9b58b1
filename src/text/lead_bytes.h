// Which bytes begin a two-byte character, for the Shift_JIS-aware
// searches: the Shift_JIS lead bytes (code page 932) unless the system's
// active code page has others (os/os.h, active_lead_bytes).
#pragma once

namespace formasse {

// The Shift_JIS lead bytes, the one place their range is written.
constexpr bool is_shift_jis_lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

struct LeadByteTable {
    bool is_lead[256];
};

// Process-wide; Shift_JIS from the start, set for the active code page
// before a run's first search (start_process) and only read during the
// run; restart_process sets it again for the next run in the process.
extern LeadByteTable lead_byte_table;

// The Shift_JIS table.
LeadByteTable shift_jis_lead_bytes();

// Whether b begins a two-byte character under lead_byte_table.
inline bool is_lead_byte(unsigned char b) { return lead_byte_table.is_lead[b]; }

}  // namespace formasse
