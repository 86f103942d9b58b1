# Cross-building formasse.exe for 64-bit Windows with MinGW-w64
# (Debian: g++-mingw-w64-x86-64). The tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FORMASSE_MINGW_PREFIX x86_64-w64-mingw32)
# The -posix compilers: GoogleTest needs std::mutex, which GCC 12 has only
# with the POSIX threading model (winpthreads, linked in statically).
set(CMAKE_C_COMPILER ${FORMASSE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FORMASSE_MINGW_PREFIX}-g++-posix)
# The version resource of formasse.exe.
set(CMAKE_RC_COMPILER ${FORMASSE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FORMASSE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Built programs, the unit tests among them, are run by Wine.
find_program(FORMASSE_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT FORMASSE_WINE)
  find_program(FORMASSE_WINE NAMES wine64 wine)
endif()
if(FORMASSE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FORMASSE_WINE})
endif()
