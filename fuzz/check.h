// What a fuzzer holds for true of every input: where it fails, the run stops there, with the input kept.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace quire::fuzz {

inline void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace quire::fuzz
