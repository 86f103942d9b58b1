# Directories that installing creates get mkdir's mode less the umask of
# the one who installs, even with CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
# set: under umask 077 a tree, and a package staged by cpack, would be
# 0700, and no other user could run the program. So the directories that
# do not exist before installing are listed first and set to 0755 last;
# those that existed before (a prefix's own bin/, /usr/local/share/) keep
# the mode their owner gave them.
#   formasse_directory_modes_begin(DIR...)  before the first install(),
#                                           with every destination
#   formasse_directory_modes_end()          after the last one

function(formasse_directory_modes_begin)
  list(JOIN ARGN " " dirs)
  string(CONFIGURE [=[
set(formasse_created_directories)
foreach(formasse_dir IN ITEMS @dirs@)
  cmake_path(ABSOLUTE_PATH formasse_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  string(REGEX REPLACE "(.)/+$" "\\1" formasse_dir "$ENV{DESTDIR}${formasse_dir}")
  while(NOT EXISTS "${formasse_dir}")
    list(APPEND formasse_created_directories "${formasse_dir}")
    cmake_path(GET formasse_dir PARENT_PATH formasse_dir)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES formasse_created_directories)
]=] code @ONLY)
  install(CODE "${code}")
endfunction()

function(formasse_directory_modes_end)
  install(CODE [=[
foreach(formasse_dir IN LISTS formasse_created_directories)
  file(CHMOD "${formasse_dir}" DIRECTORY_PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
]=])
endfunction()
