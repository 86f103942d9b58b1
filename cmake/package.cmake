# What every package cpack makes shares, the portable tarball and the
# Windows zip alike; the including file sets CPACK_GENERATOR and what is
# its own. (The Debian package is built from debian/.)
set(CPACK_PACKAGE_NAME formasse)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "molecular weight of a chemical formula, rounded as by hand")
set(CPACK_PACKAGE_DESCRIPTION "formasse computes the molecular (formula) weight of a chemical
formula typed on its command line, such as CuSO4.5H2O, to 0-6 decimals,
rounding every element, group and water-of-crystallisation part before
adding it. It prints the weight on a Japanese result line, in UTF-8 at a UTF-8
terminal and in Shift_JIS otherwise.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# Reproducible packages: every file in an archive carries the time of the
# sources, not of the build, so that two builds of one commit give the
# same bytes. cpack takes SOURCE_DATE_EPOCH when it is set; otherwise
# package_time.cmake sets it to the time of the commit built.
set(FORMASSE_RELEASE_EPOCH 1797724800)  # the release's date in NEWS, 20 Dec 2026
configure_file(cmake/package_time.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/package_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/package_time.cmake)
include(CPack)
