# 32-bit Arm Linux with software floating point, ARMv5 (Debian armel:
# g++-arm-linux-gnueabi), run under qemu-user.
set(FORMASSE_CROSS_TRIPLE arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(FORMASSE_CROSS_QEMU arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
