# Installation, the portable package and the release tarball.
#
# The program looks for its element data and settings file beside its real
# path, so both live together in lib/formasse; bin/formasse is a symbolic
# link to the program, which follows it to its data.

include(cmake/directory_modes.cmake)

if(WIN32)
  include(cmake/windows_package.cmake)
  return()
endif()

formasse_directory_modes_begin(bin lib/formasse share/man/man1 share/doc/formasse)
install(TARGETS formasse RUNTIME DESTINATION lib/formasse)
install(FILES data/ATOMDATA.CSV DESTINATION lib/formasse)

# A relative link, so that the tree works under any prefix and staging
# directory; install(FILES) keeps a link a link.
set(formasse_link_dir ${CMAKE_CURRENT_BINARY_DIR}/install-link)
file(MAKE_DIRECTORY ${formasse_link_dir})
file(CREATE_LINK ../lib/formasse/formasse ${formasse_link_dir}/formasse SYMBOLIC)
install(FILES ${formasse_link_dir}/formasse DESTINATION bin)

# The manual page and the upstream changelog (NEWS) compressed as Debian
# wants them, with gzip -9n: no name or time stamp inside, so the bytes
# depend on the text alone. man reads the compressed page as well. Only
# the installation needs gzip: without it they are installed as they are,
# and the program still builds.
find_program(FORMASSE_GZIP gzip)
# The page names the version in its footer, as the program does.
file(STRINGS doc/formasse.1 formasse_page_os REGEX "^\\.Os")
if(NOT formasse_page_os STREQUAL ".Os formasse ${PROJECT_VERSION}")
  message(FATAL_ERROR "doc/formasse.1 has '${formasse_page_os}', not '.Os formasse ${PROJECT_VERSION}'")
endif()
set(formasse_man_page ${CMAKE_CURRENT_SOURCE_DIR}/doc/formasse.1)
set(formasse_news ${CMAKE_CURRENT_SOURCE_DIR}/NEWS)
if(FORMASSE_GZIP)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/install-files)
  set(formasse_gzipped)
  foreach(source IN ITEMS ${formasse_man_page} ${formasse_news})
    cmake_path(GET source FILENAME name)
    set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/install-files/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
      COMMAND ${FORMASSE_GZIP} -9n -c ${source} > ${gzipped}
      DEPENDS ${source} VERBATIM)
    list(APPEND formasse_gzipped ${gzipped})
  endforeach()
  add_custom_target(formasse_compressed_docs ALL DEPENDS ${formasse_gzipped})
  set(formasse_man_page ${CMAKE_CURRENT_BINARY_DIR}/install-files/formasse.1.gz)
  set(formasse_news ${CMAKE_CURRENT_BINARY_DIR}/install-files/NEWS.gz)
else()
  message(NOTICE "gzip not found: the manual page and NEWS are installed uncompressed")
endif()

install(FILES ${formasse_man_page} DESTINATION share/man/man1)
install(FILES ${formasse_news} doc/copyright DESTINATION share/doc/formasse)
formasse_directory_modes_end()

# The portable package: the installed tree, with the program linked
# statically (FORMASSE_STATIC), in a tarball that runs wherever it is
# unpacked, on any Linux of its processor. The Debian package is built
# from the source package (debian/), dynamically, in Debian's places.
set(CPACK_PACKAGE_FILE_NAME formasse-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_GENERATOR TGZ)
include(cmake/package.cmake)

# The release tarball, formasse-VERSION.tar.gz, of the commit checked out:
#   cmake --build build --target dist
# git archive gives every file the commit's time and gzip's header no time
# at all, so the same commit makes the same bytes, whoever makes it and
# whenever (with one version of git). Only what is committed goes in.
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/.git)
  add_custom_target(dist
    COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_CURRENT_SOURCE_DIR} archive --format=tar.gz
            --prefix=formasse-${PROJECT_VERSION}/ -o ${CMAKE_CURRENT_BINARY_DIR}/formasse-${PROJECT_VERSION}.tar.gz HEAD
    COMMENT "formasse-${PROJECT_VERSION}.tar.gz of the commit checked out" VERBATIM)
endif()
