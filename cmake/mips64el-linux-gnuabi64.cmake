# 64-bit little-endian MIPS Linux (Debian mips64el:
# g++-mips64el-linux-gnuabi64), run under qemu-user.
set(FORMASSE_CROSS_TRIPLE mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(FORMASSE_CROSS_QEMU mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
