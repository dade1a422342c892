# What `cmake --install` lays out: a folder that goes beside a projector as it is.
#
#   bin/              the program quire, the library PDFEngineC and, on Windows, iconv.dll
#   xtras/            the 79 plug-ins
#   xtras/outside/    the stand-ins for the classes that the suite does not own
#   licences/         the licences of the libraries inside PDFEngineC and beside it
install(TARGETS quire RUNTIME DESTINATION bin)
install(TARGETS PDFEngineC RUNTIME DESTINATION bin LIBRARY DESTINATION bin)
install(FILES README.md DESTINATION .)

# Each library's licence, as its Debian package or source states it, under the library's name.
function(quire_licence name file)
  if(EXISTS ${file})
    install(FILES ${file} DESTINATION licences RENAME ${name}.txt)
  else()
    message(WARNING "the licence of ${name} is not at ${file}")
  endif()
endfunction()

if(WIN32)
  install(FILES $<TARGET_PROPERTY:iconv,IMPORTED_LOCATION> DESTINATION bin)
  cmake_path(GET QUIRE_WIN32_DEPS PARENT_PATH cache)
  set(sources ${cache}/sources)
  foreach(library mupdf mujs openjpeg2 jbig2dec libjpeg-turbo freetype harfbuzz qpdf lcms2 pcre2 tiff nlohmann-json3)
    quire_licence(${library} ${sources}/${library}/debian/copyright)
  endforeach()
  quire_licence(gumbo /usr/share/common-licenses/Apache-2.0)  # Its source archive carries no licence file.
  quire_licence(zlib /usr/share/doc/libz-mingw-w64-dev/copyright)
  quire_licence(libiconv /usr/share/common-licenses/LGPL-2.1)
else()
  foreach(package libmupdf-dev libmujs2 libgumbo1 libopenjp2-7 libjbig2dec0 libjpeg62-turbo zlib1g libfreetype6
                  libharfbuzz0b libqpdf29 liblcms2-2 libpcre2-16-0 libtiff6 libfontconfig1 libcups2 nlohmann-json3-dev)
    quire_licence(${package} /usr/share/doc/${package}/copyright)
  endforeach()
endif()
