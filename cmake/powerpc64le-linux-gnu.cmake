# 64-bit little-endian POWER Linux (Debian ppc64el:
# g++-powerpc64le-linux-gnu), run under qemu-user.
set(FORMASSE_CROSS_TRIPLE powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(FORMASSE_CROSS_QEMU ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
