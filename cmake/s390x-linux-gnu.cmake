# IBM Z Linux, big-endian (Debian: g++-s390x-linux-gnu), run under qemu-user.
set(FORMASSE_CROSS_TRIPLE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(FORMASSE_CROSS_QEMU s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
