# Installation and the Debian package.
#
# The program looks for its element data and settings file beside its real
# path, so both live together in lib/formasse; bin/formasse is a symbolic
# link to the program, which follows it to its data.

if(WIN32)
  include(cmake/windows_package.cmake)
  return()
endif()

install(TARGETS formasse RUNTIME DESTINATION lib/formasse)
install(FILES data/ATOMDATA.CSV DESTINATION lib/formasse)

# A relative link, so that the tree works under any prefix and staging
# directory; install(FILES) keeps a link a link.
set(formasse_link_dir ${CMAKE_CURRENT_BINARY_DIR}/install-link)
file(MAKE_DIRECTORY ${formasse_link_dir})
file(CREATE_LINK ../lib/formasse/formasse ${formasse_link_dir}/formasse SYMBOLIC)
install(FILES ${formasse_link_dir}/formasse DESTINATION bin)

# Installed trees and the package get the same permissions whatever the
# umask of the one who builds them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(FORMASSE_PACKAGE_MAINTAINER "formasse project <formasse@formasse.invalid>" CACHE STRING
    "Maintainer field of the Debian package: name <mail address> of the one who builds and ships it")
configure_file(cmake/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/install-files/changelog @ONLY)

# The manual page and the changelog compressed as Debian wants them, with
# gzip -9n: no name or time stamp inside, so the bytes depend on the text
# alone. man reads the compressed page as well. Only the installation
# needs gzip: without it they are installed as they are, and the program
# still builds.
find_program(FORMASSE_GZIP gzip)
# The page names the version in its footer, as the program does.
file(STRINGS doc/formasse.1 formasse_page_os REGEX "^\\.Os")
if(NOT formasse_page_os STREQUAL ".Os formasse ${PROJECT_VERSION}")
  message(FATAL_ERROR "doc/formasse.1 has '${formasse_page_os}', not '.Os formasse ${PROJECT_VERSION}'")
endif()
set(formasse_man_page ${CMAKE_CURRENT_SOURCE_DIR}/doc/formasse.1)
set(formasse_changelog ${CMAKE_CURRENT_BINARY_DIR}/install-files/changelog)
if(FORMASSE_GZIP)
  set(formasse_gzipped)
  foreach(source IN ITEMS ${formasse_man_page} ${formasse_changelog})
    cmake_path(GET source FILENAME name)
    set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/install-files/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
      COMMAND ${FORMASSE_GZIP} -9n -c ${source} > ${gzipped}
      DEPENDS ${source} VERBATIM)
    list(APPEND formasse_gzipped ${gzipped})
  endforeach()
  add_custom_target(formasse_compressed_docs ALL DEPENDS ${formasse_gzipped})
  set(formasse_man_page ${CMAKE_CURRENT_BINARY_DIR}/install-files/formasse.1.gz)
  set(formasse_changelog ${CMAKE_CURRENT_BINARY_DIR}/install-files/changelog.gz)
else()
  message(NOTICE "gzip not found: the manual page and the changelog are installed uncompressed")
endif()

install(FILES ${formasse_man_page} DESTINATION share/man/man1)
install(FILES ${formasse_changelog} doc/copyright DESTINATION share/doc/formasse)
# What lintian would otherwise report and is meant so: the program is
# linked statically for speed (FORMASSE_STATIC), and the element data file
# is Shift_JIS, the format of the companion application.
if(FORMASSE_STATIC)
  set(formasse_static_override "# Linked statically on purpose: a run then costs about what starting an
# empty static program does (FORMASSE_STATIC; off for a dynamic build).
formasse: statically-linked-binary [usr/lib/formasse/formasse]")
else()
  set(formasse_static_override "")
endif()
configure_file(cmake/lintian-overrides.in ${CMAKE_CURRENT_BINARY_DIR}/install-files/formasse @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/install-files/formasse DESTINATION share/lintian/overrides)

set(CPACK_PACKAGE_CONTACT "${FORMASSE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FORMASSE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The C and C++ runtime the program links, worked out by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(cmake/package.cmake)
