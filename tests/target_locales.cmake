# Compiles the locales the terminal tests use for a cross build's programs,
# in the target's byte order: glibc's compiled locale files are in the byte
# order of the system that reads them, so a big-endian program (s390x)
# cannot load this machine's. The test programs get the directory as
# LOCPATH. C.UTF-8 is needed; the others are made where their sources are
# installed (Debian: locales), as a system would have them installed.
# Usage: cmake -DLOCALEDEF=... -DDIR=... -DBYTE_ORDER=BIG_ENDIAN|LITTLE_ENDIAN
#              -P target_locales.cmake
if(BYTE_ORDER STREQUAL "BIG_ENDIAN")
  set(order --big-endian)
else()
  set(order --little-endian)
endif()
# name, source, character set
set(locales C.UTF-8 C UTF-8 ja_JP.UTF-8 ja_JP UTF-8 ja_JP.eucJP ja_JP EUC-JP de_DE.UTF-8 de_DE UTF-8)
file(MAKE_DIRECTORY ${DIR})
while(locales)
  list(POP_FRONT locales name source charset)
  if(EXISTS ${DIR}/${name}/LC_CTYPE OR NOT EXISTS /usr/share/i18n/locales/${source})
    continue()
  endif()
  # -c: a locale source with warnings still gives its files.
  execute_process(COMMAND ${LOCALEDEF} ${order} -c -i ${source} -f ${charset} ${DIR}/${name}
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT EXISTS ${DIR}/${name}/LC_CTYPE)
    message(FATAL_ERROR "localedef could not make ${name}")
  endif()
endwhile()
if(NOT EXISTS ${DIR}/C.UTF-8/LC_CTYPE)
  message(FATAL_ERROR "no source for C.UTF-8 (/usr/share/i18n/locales/C, Debian: locales)")
endif()
