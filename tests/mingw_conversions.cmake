# Fails when the tool's own code calls msvcrt.dll's printf or strtod
# family: those are not the exact, halves-to-even conversions the results
# rely on. MinGW's own (__mingw_vsnprintf, __mingw_strtod) must be used
# instead (__USE_MINGW_ANSI_STDIO).
# Usage: cmake -DNM=... -DOBJECTS="lib.a;main.obj" -P mingw_conversions.cmake
# msvcrt's own names, and the __ms_ wrappers that MinGW's headers call
# them by without __USE_MINGW_ANSI_STDIO.
set(msvcrt_conversions
    printf vprintf sprintf vsprintf snprintf vsnprintf _snprintf _vsnprintf fprintf vfprintf
    __ms_printf __ms_vprintf __ms_sprintf __ms_vsprintf __ms_snprintf __ms_vsnprintf
    __ms_fprintf __ms_vfprintf strtod strtof atof _strtod_l _atof_l)
set(bad "")
foreach(object ${OBJECTS})
  execute_process(COMMAND ${NM} -u ${object} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} cannot read ${object}")
  endif()
  foreach(name ${msvcrt_conversions})
    if(undefined MATCHES "U ${name}\n")
      list(APPEND bad "${name} (${object})")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "number conversions taken from msvcrt.dll: ${bad}")
endif()
