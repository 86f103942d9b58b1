# Puts the page together: PAGE (the HTML) with STYLE, the module script
# MODULE (the tool in WebAssembly, embedded as base64) and SCRIPT inlined,
# written to OUTPUT, one file that needs nothing else.
# Run with cmake -DPAGE=... -DSTYLE=... -DMODULE=... -DSCRIPT=... -DOUTPUT=... -P assemble.cmake.
cmake_minimum_required(VERSION 3.20)
file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${MODULE}" module)
foreach(part script module)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds </script, which would end its script element early")
  endif()
endforeach()
# The module last: nothing in it is taken for a placeholder.
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
