# Installation and the Debian package.
#
# The program looks for its element data and settings file beside its real
# path, so both live together in lib/formasse; bin/formasse is a symbolic
# link to the program, which follows it to its data.

if(WIN32)
  install(TARGETS formasse RUNTIME DESTINATION bin)
  install(FILES data/ATOMDATA.CSV DESTINATION bin)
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

install(FILES doc/formasse.1 DESTINATION share/man/man1)

set(CPACK_PACKAGE_NAME formasse)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "molecular weight of a chemical formula, rounded as by hand")
set(CPACK_PACKAGE_DESCRIPTION "formasse computes the molecular (formula) weight of a chemical
formula typed on its command line, such as CuSO4.5H2O, to 0-6 decimals,
rounding every element, group and water-of-crystallisation part before
adding it. It prints one Japanese result line, in UTF-8 at a UTF-8
terminal and in Shift_JIS otherwise.")
set(CPACK_PACKAGE_CONTACT "formasse developers <formasse@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The C and C++ runtime the program links, worked out by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
