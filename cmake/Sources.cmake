# quire_glob(<variable> <pattern>...)
#
# The files that match, at any depth, less those of the other platform: `*_win32.*` are for Windows alone, and
# `*_posix.*` for everything else.
function(quire_glob variable)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  if(WIN32)
    list(FILTER files EXCLUDE REGEX "_posix\\.[a-z]+$")
  else()
    list(FILTER files EXCLUDE REGEX "_win32\\.[a-z]+$")
  endif()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
