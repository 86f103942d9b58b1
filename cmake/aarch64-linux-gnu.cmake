# 64-bit Arm Linux (Debian: g++-aarch64-linux-gnu), run under qemu-user.
set(FORMASSE_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FORMASSE_CROSS_QEMU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
