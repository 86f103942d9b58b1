# Writes OUTPUT, a C++ source defining formasse::shipped_data as the bytes
# of INPUT. Run with cmake -DINPUT=... -DOUTPUT=... -P embed_data.cmake.
cmake_minimum_required(VERSION 3.20)
file(READ "${INPUT}" hex HEX)
get_filename_component(input_name "${INPUT}" NAME)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Every byte as \xNN, so that no following character can join an escape;
# 32 of them to a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
string(REGEX REPLACE "(................................................................................................................................)" "\\1\"\n\"" escaped "${escaped}")
file(WRITE "${OUTPUT}" "// Made from ${input_name} by embed_data.cmake; not to be edited.
#include \"shipped_data.h\"

namespace formasse {

const char shipped_data[] =
\"${escaped}\";
const std::size_t shipped_data_size = ${size};
static_assert(sizeof shipped_data == ${size} + 1, \"every byte of the file\");

}  // namespace formasse
")
