# Toolchain for the web page: Emscripten's own CMake platform, found from
# the em++ on PATH (Debian: the emscripten package).
find_program(FORMASSE_EMXX em++ REQUIRED)
get_filename_component(emxx_real "${FORMASSE_EMXX}" REALPATH)
get_filename_component(emscripten_root "${emxx_real}" DIRECTORY)
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
# C++ exceptions, which the list face's overflow of one row is (the rest
# of the list goes on); without them a throw ends the module.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# Small before fast: the page is one file to carry, and a formula's run
# is a fraction of a millisecond either way.
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Os -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-Os")
