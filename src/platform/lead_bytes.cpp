#include "platform/lead_bytes.h"

namespace formasse {

namespace {

constexpr LeadByteTable make_shift_jis() {
    LeadByteTable t{};
    for (int b = 0; b < 256; ++b) t.is_lead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return t;
}

constexpr LeadByteTable shift_jis = make_shift_jis();

}  // namespace

// Filled at compile time, so a search before init_lead_bytes() (and every
// unit test) sees Shift_JIS.
LeadByteTable lead_byte_table = shift_jis;

LeadByteTable shift_jis_lead_bytes() { return shift_jis; }

}  // namespace formasse
