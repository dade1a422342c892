# The fuzzers, each from fuzz/<name>.cpp, with the libraries that it drives: QUIRE_FUZZ_LINK_<name>.
set(QUIRE_FUZZERS script xfdf highlights emf)
set(QUIRE_FUZZ_LINK_script host_runtime)
set(QUIRE_FUZZ_LINK_xfdf PDFEngineC)
set(QUIRE_FUZZ_LINK_highlights PDFEngineC)
set(QUIRE_FUZZ_LINK_emf PDFEngineC)
