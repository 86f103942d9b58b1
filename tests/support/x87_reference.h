// The x87 unit as the reference for the extended arithmetic, for the unit
// test and the fuzz target of x86 builds: values moved between the two
// formats exactly, and one x87 instruction per operation.
#pragma once

#include <string>

#include "numeric/extended.h"

namespace formasse {
namespace x87 {

// Precision control in bits 8-9 (3: 64-bit significand), rounding control
// in bits 10-11 (0: to nearest), the exception masks in bits 0-5.
constexpr unsigned short precision_bits = 0x0300;
constexpr unsigned short rounding_bits = 0x0C00;
constexpr unsigned short exception_masks = 0x003F;

unsigned short control_word();
void set_control_word(unsigned short cw);
// 64-bit precision, rounding to nearest, exceptions masked (a Windows
// thread may start at 53 bits). Returns the word it replaced.
unsigned short use_extended_to_nearest();

// The same value in the x87 format, and back; exact both ways for every
// value the arithmetic produces from floats and doubles.
long double to_x87(const Extended& a);
Extended from_x87(long double v);

// Equal values: the same bits, but any NaN equals any NaN.
bool same(const Extended& a, const Extended& b);
bool same_float(float a, float b);

// a op b for op '+', '-', '*' or '/', by the x87 and by Extended.
long double x87_apply(char op, long double a, long double b);
Extended apply(char op, const Extended& a, const Extended& b);

std::string show(const Extended& a);

}  // namespace x87
}  // namespace formasse
