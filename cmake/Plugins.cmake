# quire_plugin(<Class> [OUTSIDE] [LINK <target>...])
#
# One plug-in of one script class, from the sources in the folder of that name beside the calling CMakeLists.txt.
# It lands in xtras/ (xtras/outside/ for a class outside the suite), carries the frame and calls the engine, and
# exports the five entry points and nothing else.
set(QUIRE_XTRAS_DIR ${PROJECT_BINARY_DIR}/xtras)
if(WIN32)
  set(QUIRE_PLUGIN_SUFFIX .x32)
else()
  set(QUIRE_PLUGIN_SUFFIX .so)
endif()

function(quire_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OUTSIDE" "" "LINK")
  quire_glob(sources ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet")  # TODO(lead): remove once every class of the list exists
    return()
  endif()
  add_library(${name} MODULE ${sources})
  set(folder ${QUIRE_XTRAS_DIR})
  if(arg_OUTSIDE)
    set(folder ${QUIRE_XTRAS_DIR}/outside)
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ${QUIRE_PLUGIN_SUFFIX} LIBRARY_OUTPUT_DIRECTORY ${folder})
  target_link_libraries(${name} PRIVATE ${arg_LINK} quire_frame PDFEngineC)
  if(NOT WIN32)
    file(RELATIVE_PATH engine_folder ${folder} ${PROJECT_BINARY_DIR}/bin)
    set_target_properties(${name} PROPERTIES BUILD_RPATH "$ORIGIN/${engine_folder}" INSTALL_RPATH "$ORIGIN/${engine_folder}")
  endif()
  set_property(GLOBAL APPEND PROPERTY QUIRE_PLUGINS ${name})
endfunction()
