# Fails when PROGRAM takes a number conversion from msvcrt.dll: its printf
# and strtod are not the exact conversions that the results rely on
# (MinGW's own are linked in instead; __USE_MINGW_ANSI_STDIO).
# Usage: cmake -DOBJDUMP=... -DPROGRAM=formasse.exe -P msvcrt_imports.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(FIND "${dump}" "DLL Name: msvcrt.dll" start)
if(start LESS 0)
  message(FATAL_ERROR "no msvcrt.dll imports found in ${PROGRAM}")
endif()
string(SUBSTRING "${dump}" ${start} -1 imports)
# The import table lists one "hint name" per line below the DLL's name,
# up to the next DLL.
string(FIND "${imports}" "\n\n" end)
if(end GREATER 0)
  string(SUBSTRING "${imports}" 0 ${end} imports)
endif()
set(bad "")
foreach(name snprintf _snprintf vsnprintf _vsnprintf sprintf vsprintf printf vprintf
             strtod strtof strtold atof _strtod_l)
  if(imports MATCHES "[ \t]${name}\n")
    list(APPEND bad ${name})
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "${PROGRAM} imports from msvcrt.dll: ${bad}")
endif()
