/*
 * Passes the path to `_wfopen` as UTF-16, so it needs no conversion to a narrow code page.
 */
#include <string>

#include "host/outside/FILE/open_stream.h"

namespace quire::plugins {

std::FILE* OpenStream(const frame::Call& call, int n, const char* mode) {
  const std::u16string path = call.Wide(n);
  const std::string narrow_mode = mode;
  const std::wstring wide_mode(narrow_mode.begin(), narrow_mode.end());
  // The cast fits because `wchar_t` is 16 bits on Windows.
  return _wfopen(reinterpret_cast<const wchar_t*>(path.c_str()), wide_mode.c_str());
}

}  // namespace quire::plugins
