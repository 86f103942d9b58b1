# Puts the page together: PAGE (the HTML) with STYLE, the module script
# (MODULE, Emscripten's script; WASM, its WebAssembly packed; START, what
# compiles it) and SCRIPT (files
# parted by "|", put together in that order) inlined,
# written to OUTPUT, one file that needs nothing else. The page's policy
# lets exactly these scripts and this style run, by their SHA-256 hashes.
# Run with cmake -DPAGE=... -DSTYLE=... -DMODULE=... -DWASM=... -DSTART=... -DSCRIPT=... -DOUTPUT=... -P assemble.cmake.
cmake_minimum_required(VERSION 3.20)
file(READ "${PAGE}" page)
# STYLE may name several files too.
string(REPLACE "|" ";" style_files "${STYLE}")
set(style "")
foreach(file IN LISTS style_files)
  file(READ "${file}" part)
  string(APPEND style "${part}")
endforeach()
# SCRIPT may name several files, parted by "|": the page's parts, one script.
string(REPLACE "|" ";" script_files "${SCRIPT}")
set(script "")
foreach(file IN LISTS script_files)
  file(READ "${file}" part)
  string(APPEND script "${part}")
endforeach()
# The module: Emscripten's script, then its WebAssembly as WASM has it
# (gzip in base64, from pack_module.mjs) and START, which compiles it.
file(READ "${MODULE}" module)
file(READ "${WASM}" wasm)
file(READ "${START}" start)
string(REGEX REPLACE "\n[ ]*//[^\n]*" "" start "\n${start}")
string(REGEX REPLACE "\n[ ]+" "\n" start "${start}")
string(STRIP "${module}" module)
# QR, when given, is the QR encoder's module (uqr, from npm): its exports
# become the page's formasseQr, ahead of the page's own parts.
if(DEFINED QR AND NOT QR STREQUAL "")
  file(READ "${QR}" qr)
  string(REGEX REPLACE "\nexport {[^}]*};?" "" qr "${qr}")
  set(script "var formasseQr = (function () {\n${qr}\nreturn { encode: encode };\n})();\n${script}")
else()
  set(script "var formasseQr = null;\n${script}")
endif()
# The scripts and the style go in without their comments and their lines'
# indentation: the page is one file to carry, and its reader finds both
# in web/. A comment is a line of its own there (never inside a string).
string(REGEX REPLACE "\n[ ]*//[^\n]*" "" script "${script}")
string(REGEX REPLACE "\n[ ]+" "\n" script "${script}")
# MINIFY, when given, is terser (from npm, web/package-lock.json) and the
# Node.js to run it: the page's script and the module's start go in
# minified, their names at the top left as they are (the parts find each
# other by them). Less to read and compile before the first answer.
if(DEFINED MINIFY AND NOT MINIFY STREQUAL "")
  string(REPLACE "|" ";" minify "${MINIFY}")
  foreach(part script start)
    file(WRITE "${OUTPUT}.${part}.js" "${${part}}")
    execute_process(COMMAND ${minify} "${OUTPUT}.${part}.js" --ecma 2020 --compress --mangle
                    OUTPUT_VARIABLE ${part} RESULT_VARIABLE failed)
    file(REMOVE "${OUTPUT}.${part}.js")
    if(failed)
      message(FATAL_ERROR "terser could not minify the page's ${part}")
    endif()
    string(STRIP "${${part}}" ${part})
  endforeach()
endif()
set(module "${module}\nvar formasseWasm = \"${wasm}\";\n${start}")
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" style "${style}")
string(REGEX REPLACE "\n[ ]+" "\n" style "${style}")
string(REGEX REPLACE "\n\n+" "\n" style "${style}")
foreach(part script module)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds </script, which would end its script element early")
  endif()
endforeach()
string(TOLOWER "${style}" lower)
string(FIND "${lower}" "</style" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the style holds </style, which would end its element early")
endif()

# A policy source 'sha256-<base64>' for an element's text. CMake gives the
# digest in hex; base64 takes it three bytes (six hex digits) at a time.
function(policy_hash text out)
  string(SHA256 hex "${text}")
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(encoded "")
  # 32 bytes: ten groups of three, then two bytes and one '=' of padding.
  foreach(at RANGE 0 60 6)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" n)
    if(n EQUAL 4)
      set(group "${group}00")
    endif()
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 digit)
      string(APPEND encoded "${digit}")
    endforeach()
    if(n EQUAL 4)
      string(SUBSTRING "${encoded}" 0 43 encoded)
      string(APPEND encoded "=")
    endif()
  endforeach()
  set(${out} "'sha256-${encoded}'" PARENT_SCOPE)
endfunction()

# The texts exactly as they stand between their tags in PAGE.
policy_hash("\n${module}\n" module_hash)
policy_hash("\n${script}\n" script_hash)
policy_hash("\n${style}\n" style_hash)
foreach(element "<script>\n@MODULE@\n</script>" "<script>\n@SCRIPT@\n</script>" "<style>\n@STYLE@\n</style>")
  string(FIND "${page}" "${element}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the page has no ${element}, whose text the policy's hash is of")
  endif()
endforeach()

# The module last: nothing in it is taken for a placeholder.
string(REPLACE "@SCRIPT_HASHES@" "${module_hash} ${script_hash}" page "${page}")
string(REPLACE "@STYLE_HASHES@" "${style_hash}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
