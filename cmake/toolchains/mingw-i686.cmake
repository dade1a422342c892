# 32-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-i686-posix).
#
# The third-party libraries that Linux takes from the system come from a prefix of their own, built by
# tools/win32/setup: its headers and libraries count as the cross system's, so that the project names them just as
# it does on Linux. It is ${XDG_CACHE_HOME:-~/.cache}/quire/win32/deps unless QUIRE_WIN32_DEPS says otherwise, and
# an empty QUIRE_WIN32_DEPS leaves it out (when the prefix itself is being built).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(triplet i686-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

if(NOT DEFINED QUIRE_WIN32_DEPS)
  if(DEFINED ENV{QUIRE_WIN32_DEPS})
    set(QUIRE_WIN32_DEPS "$ENV{QUIRE_WIN32_DEPS}")
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(QUIRE_WIN32_DEPS "$ENV{XDG_CACHE_HOME}/quire/win32/deps")
  else()
    set(QUIRE_WIN32_DEPS "$ENV{HOME}/.cache/quire/win32/deps")
  endif()
endif()
# The toolchain is read again for every check that CMake compiles: it must see the same prefix there.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUIRE_WIN32_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${QUIRE_WIN32_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE arithmetic, as on x86-64: the x87 unit's wider intermediates would round some results differently from Linux,
# in rendered pixels and in printed numbers alike. With SSE, MinGW realigns the stack where it needs to (its default
# -mstackrealign), so a host built by another compiler may call in with the 4-byte alignment of 32-bit Windows.
set(flags "-msse2 -mfpmath=sse")
if(QUIRE_WIN32_DEPS)
  string(APPEND flags " -isystem ${QUIRE_WIN32_DEPS}/include")
endif()
set(CMAKE_C_FLAGS_INIT "${flags}")
set(CMAKE_CXX_FLAGS_INIT "${flags}")

# Everything links statically but Windows' own DLLs and iconv.dll, which is named by its import library: a plug-in
# needs nothing beside the engine and iconv.dll, not even MinGW's C++ runtime.
set(flags "-static")
if(QUIRE_WIN32_DEPS)
  string(APPEND flags " -L${QUIRE_WIN32_DEPS}/lib")
endif()
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "${flags}")
endforeach()

# pkg-config knows the prefix's packages and the cross compiler's own (zlib, which libtiff's names), and none of the
# build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/${triplet}/lib/pkgconfig")
if(QUIRE_WIN32_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} "${QUIRE_WIN32_DEPS}/lib/pkgconfig:/usr/${triplet}/lib/pkgconfig")
endif()
