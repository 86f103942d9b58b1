# FORMASSE_STATIC: link the formasse program fully statically.
#
# A run is one formula, and most of what it costs is starting the process:
# without the dynamic loader and the shared C and C++ runtimes to map and
# relocate, a run costs about what an empty static C program does. Only
# the program is linked so; the tests are not. Distributions that forbid
# static linking turn the option off.
#
# On by default on Linux when a static C++ program links here (the C
# library's static archive is not always installed); off elsewhere: the
# MinGW build makes its own choice of runtime linking, and other systems
# have no fully static programs.
include(CheckCXXSourceCompiles)

set(formasse_static_default OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("int main() { return 0; }" FORMASSE_STATIC_LINKS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(FORMASSE_STATIC_LINKS)
    set(formasse_static_default ON)
  endif()
endif()

option(FORMASSE_STATIC "Link the formasse program fully statically" ${formasse_static_default})

# The C library named to the linker right after the core (the compiler's
# driver drops a plain -lc it is given, hence -Wl,): its members the core
# needs are then taken there, before the faces' and the C++ library's, not
# after them at the end of the command line.
set(FORMASSE_C_LIBRARY_AFTER_CORE "")
if(FORMASSE_STATIC AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_options(formasse PRIVATE -static)
  set(FORMASSE_C_LIBRARY_AFTER_CORE -Wl,-lc)
endif()
