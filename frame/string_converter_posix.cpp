#include <cstring>

#include "frame/string_converter.h"

namespace quire::frame {

// The C library's iconv knows neither "char" nor a two-byte "wchar_t". Narrow text is UTF-8 here, whatever the
// locale, and the empty name, which stands for the narrow encoding, means it too.
const char* SystemEncodingName(const char* name) {
  if (!*name || std::strcmp(name, kNarrow) == 0) return "UTF-8";
  if (std::strcmp(name, kWide) == 0) return "UTF-16LE";
  return name;
}

}  // namespace quire::frame
