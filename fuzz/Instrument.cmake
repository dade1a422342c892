# With QUIRE_FUZZ, everything is compiled for the fuzzers of fuzz/: with the coverage that libFuzzer steers by, and
# under the sanitizers, whose reports are the faults that the fuzzers find. fuzz/run configures such a build.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QUIRE_FUZZ needs Clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()
if(NOT QUIRE_SANITIZE)
  message(FATAL_ERROR "QUIRE_FUZZ goes with QUIRE_SANITIZE")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)
