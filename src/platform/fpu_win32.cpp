#include "platform/fpu.h"

namespace formasse {

namespace {

// The x87 control word: precision control in bits 8-9 (3 = 64-bit
// significand), rounding control in bits 10-11 (0 = to nearest), the six
// exception masks in bits 0-5.
constexpr unsigned short precision_bits = 0x0300;
constexpr unsigned short rounding_bits = 0x0C00;
constexpr unsigned short exception_masks = 0x003F;

}  // namespace

// A Windows process may start with the x87 unit at 53-bit precision (the
// Windows x64 default; the C runtime's start-up code may or may not reset
// it), which would round every long double step to a double and change
// last digits. So the state is set here, whatever it was. Exceptions stay
// masked: overflow is found by to_single, not by a trap.
void fpu_init() {
    unsigned short cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    cw = static_cast<unsigned short>((cw & ~rounding_bits) | precision_bits | exception_masks);
    __asm__ __volatile__("fldcw %0" : : "m"(cw));
}

}  // namespace formasse
