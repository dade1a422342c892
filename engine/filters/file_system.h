// What differs between the platforms in reaching files: opening one by its path, and 64-bit positions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace quire::engine {

/// Opens the file at `path` (UTF-8) with the C library's `mode`; null when it cannot.
std::FILE* OpenFile(const std::string& path, const char* mode);
bool SeekFile(std::FILE* file, std::int64_t offset, int origin);
std::int64_t TellFile(std::FILE* file);

}  // namespace quire::engine
