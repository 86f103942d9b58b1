# 32-bit Arm Linux with hardware floating point (Debian armhf:
# g++-arm-linux-gnueabihf), run under qemu-user.
set(FORMASSE_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(FORMASSE_CROSS_QEMU arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
