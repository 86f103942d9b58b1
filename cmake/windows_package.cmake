# The Windows download: cpack -G ZIP --config build-windows/CPackConfig.cmake
# makes formasse-VERSION-win64.zip, one folder holding the program, the
# element data beside it (where the program looks), the licence and a
# short README for Windows users. The README is UTF-8 with a byte order
# mark and CR LF line ends, which every Notepad shows as it is meant; the
# licence is LICENSE.txt, with CR LF too, so that a double click opens it.

file(READ ${CMAKE_CURRENT_SOURCE_DIR}/doc/readme-windows.txt formasse_readme)
string(ASCII 239 187 191 formasse_bom)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/install-files/README.txt
     CONTENT "${formasse_bom}${formasse_readme}" @ONLY NEWLINE_STYLE CRLF)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE formasse_licence)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/install-files/LICENSE.txt
     CONTENT "${formasse_licence}" @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/doc/readme-windows.txt ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)

# The program's version resource (the file's properties in Explorer).
enable_language(RC)
configure_file(cmake/formasse.rc.in ${CMAKE_CURRENT_BINARY_DIR}/install-files/formasse.rc @ONLY)
target_sources(formasse PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/install-files/formasse.rc)

formasse_directory_modes_begin(.)
install(TARGETS formasse RUNTIME DESTINATION .)
install(FILES data/ATOMDATA.CSV ${CMAKE_CURRENT_BINARY_DIR}/install-files/LICENSE.txt
              ${CMAKE_CURRENT_BINARY_DIR}/install-files/README.txt
        DESTINATION .)
formasse_directory_modes_end()

set(CPACK_PACKAGE_FILE_NAME formasse-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
include(cmake/package.cmake)
