#include "frame/string_converter.h"

namespace quire::frame {

// GNU libiconv knows "char" (the ANSI code page) and "wchar_t" (UTF-16LE here) itself.
const char* SystemEncodingName(const char* name) { return name; }

}  // namespace quire::frame
