# Toolchain for the web page: Emscripten's own CMake platform, found from
# the em++ on PATH (Debian: the emscripten package).
find_program(FORMASSE_EMXX em++ REQUIRED)
get_filename_component(emxx_real "${FORMASSE_EMXX}" REALPATH)
get_filename_component(emscripten_root "${emxx_real}" DIRECTORY)
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
