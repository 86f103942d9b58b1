#include "text/lead_bytes.h"

namespace formasse {

namespace {

constexpr LeadByteTable make_shift_jis() {
    LeadByteTable t{};
    for (int b = 0; b < 256; ++b) t.is_lead[b] = is_shift_jis_lead(static_cast<unsigned char>(b));
    return t;
}

constexpr LeadByteTable shift_jis = make_shift_jis();

}  // namespace

// Filled at compile time, so a search before main sets the table (and
// every unit test) sees Shift_JIS.
LeadByteTable lead_byte_table = shift_jis;

LeadByteTable shift_jis_lead_bytes() { return shift_jis; }

}  // namespace formasse
