# Shared by the toolchain files of the Linux cross builds. The including
# file sets FORMASSE_CROSS_TRIPLE (Debian's g++-TRIPLE), CMAKE_SYSTEM_PROCESSOR
# and, for a processor this machine cannot run, FORMASSE_CROSS_QEMU, the
# name qemu-user gives the processor (qemu-aarch64, ...).
set(CMAKE_SYSTEM_NAME Linux)

# GoogleTest, built from source for the target, needs the C compiler too.
# FORMASSE_CROSS_CLANG=ON takes clang for the target instead, with the
# cross g++'s headers and libraries.
option(FORMASSE_CROSS_CLANG "Compile with clang-14 for the target" OFF)
if(FORMASSE_CROSS_CLANG)
  set(CMAKE_C_COMPILER clang-14)
  set(CMAKE_CXX_COMPILER clang++-14)
  set(CMAKE_C_COMPILER_TARGET ${FORMASSE_CROSS_TRIPLE})
  set(CMAKE_CXX_COMPILER_TARGET ${FORMASSE_CROSS_TRIPLE})
else()
  set(CMAKE_C_COMPILER ${FORMASSE_CROSS_TRIPLE}-gcc)
  set(CMAKE_CXX_COMPILER ${FORMASSE_CROSS_TRIPLE}-g++)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${FORMASSE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program, the tests among them, is linked statically: it runs
# without the target's dynamic loader and shared libraries, so no sysroot
# is needed to run it (under qemu or, for i686, natively).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

if(FORMASSE_CROSS_QEMU)
  find_program(FORMASSE_QEMU qemu-${FORMASSE_CROSS_QEMU} REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FORMASSE_QEMU})
endif()
