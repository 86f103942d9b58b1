# The Windows download: cpack -G ZIP --config build-windows/CPackConfig.cmake
# makes formasse-VERSION-win64.zip, one folder holding the program, the
# element data beside it (where the program looks), the licence and a
# short README for Windows users. The README is UTF-8 with a byte order
# mark and CR LF line ends, which every Notepad shows as it is meant.

file(READ ${CMAKE_CURRENT_SOURCE_DIR}/doc/readme-windows.txt formasse_readme)
string(ASCII 239 187 191 formasse_bom)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/install-files/README.txt
     CONTENT "${formasse_bom}${formasse_readme}" @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/doc/readme-windows.txt)

formasse_directory_modes_begin(.)
install(TARGETS formasse RUNTIME DESTINATION .)
install(FILES data/ATOMDATA.CSV LICENSE ${CMAKE_CURRENT_BINARY_DIR}/install-files/README.txt
        DESTINATION .)
formasse_directory_modes_end()

set(CPACK_PACKAGE_FILE_NAME formasse-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
include(cmake/package.cmake)
