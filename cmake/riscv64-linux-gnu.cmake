# 64-bit RISC-V Linux (Debian: g++-riscv64-linux-gnu), run under qemu-user.
set(FORMASSE_CROSS_TRIPLE riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(FORMASSE_CROSS_QEMU riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
