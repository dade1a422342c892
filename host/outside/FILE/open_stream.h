// Opening a C stream by a script's path: the platforms name files differently.
#pragma once

#include <cstdio>

#include "frame/call.h"

namespace quire::plugins {

/// The file named by argument `n`, opened with the C library's `mode`; null when it cannot be.
std::FILE* OpenStream(const frame::Call& call, int n, const char* mode);

}  // namespace quire::plugins
