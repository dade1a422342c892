/*
 * Reaches files through the C library's own fopen, fseeko and ftello, handing paths on byte for
 * byte.
 */
#include "engine/filters/file_system.h"

namespace quire::engine {

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool SeekFile(std::FILE* file, std::int64_t offset, int origin) {
  return fseeko(file, static_cast<off_t>(offset), origin) == 0;
}

std::int64_t TellFile(std::FILE* file) { return ftello(file); }

}  // namespace quire::engine
