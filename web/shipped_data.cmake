# formasse_shipped_data(<variable>): a rule that writes the C++ source of
# the shipped element data (web/shipped_data.h) into the current binary
# directory, whose path is put into <variable>.
function(formasse_shipped_data variable)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/shipped_data.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/data/ATOMDATA.CSV
            -DOUTPUT=${source} -P ${PROJECT_SOURCE_DIR}/web/embed_data.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/data/ATOMDATA.CSV ${PROJECT_SOURCE_DIR}/web/embed_data.cmake
    COMMENT "Building the shipped element data into the page")
  set(${variable} ${source} PARENT_SCOPE)
endfunction()
