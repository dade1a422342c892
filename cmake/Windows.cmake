# What the Windows build adds.

# DLLs are named as Windows names them, PDFEngineC.dll; their import libraries keep the prefix that MinGW looks for.
set(CMAKE_SHARED_LIBRARY_PREFIX "")

# A release carries no debugging information: MinGW's static C++ runtime brings a lot of it into every plug-in.
add_link_options($<$<CONFIG:Release>:-s>)

# GNU libiconv, the one DLL of the third-party libraries: the frame links it, and it goes beside the program, where
# Windows looks for the DLLs of an application and of its plug-ins.
find_library(QUIRE_ICONV_IMPORT_LIBRARY libiconv.dll.a REQUIRED)
cmake_path(REPLACE_FILENAME QUIRE_ICONV_IMPORT_LIBRARY ../bin/iconv.dll OUTPUT_VARIABLE iconv_dll)
cmake_path(NORMAL_PATH iconv_dll)
if(NOT EXISTS ${iconv_dll})
  message(FATAL_ERROR "${iconv_dll} is missing: run tools/win32/setup")
endif()

add_library(iconv SHARED IMPORTED)
set_target_properties(iconv PROPERTIES IMPORTED_IMPLIB ${QUIRE_ICONV_IMPORT_LIBRARY} IMPORTED_LOCATION ${iconv_dll})
add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/iconv.dll
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${iconv_dll} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                   DEPENDS ${iconv_dll})
add_custom_target(iconv_dll ALL DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/iconv.dll)
