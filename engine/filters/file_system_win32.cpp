/*
 * Opens files through the wide-character call of the Windows C runtime, after turning the path
 * into UTF-16, and seeks and tells with 64-bit offsets.
 */
#include <string>

#include "engine/core/strings.h"
#include "engine/filters/file_system.h"

namespace quire::engine {

std::FILE* OpenFile(const std::string& path, const char* mode) {
  const std::u16string wide_path = Utf16(path);
  const std::string narrow_mode = mode;
  // Modes are ASCII, so each char widens to the same character.
  const std::wstring wide_mode(narrow_mode.begin(), narrow_mode.end());
  return _wfopen(reinterpret_cast<const wchar_t*>(wide_path.c_str()), wide_mode.c_str());
}

bool SeekFile(std::FILE* file, std::int64_t offset, int origin) { return _fseeki64(file, offset, origin) == 0; }

std::int64_t TellFile(std::FILE* file) { return _ftelli64(file); }

}  // namespace quire::engine
