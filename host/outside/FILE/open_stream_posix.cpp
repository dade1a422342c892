#include "host/outside/FILE/open_stream.h"

namespace quire::plugins {

std::FILE* OpenStream(const frame::Call& call, int n, const char* mode) {
  return std::fopen(call.Narrow(n).c_str(), mode);  // The narrow text is UTF-8, as the file system's names are.
}

}  // namespace quire::plugins
