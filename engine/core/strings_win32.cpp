/*
 * Converts narrow text from the ANSI code page in two calls: one measures, one fills.
 */
#include <windows.h>

#include "engine/core/strings.h"

namespace quire::engine {

std::u16string FromNarrow(const char* text) {
  if (!text || !*text) return {};
  // The count includes the terminator: "ab" measures 3, and the string keeps 2.
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::u16string wide(length > 0 ? length - 1 : 0, u'\0');
  if (length > 1) MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<wchar_t*>(wide.data()), length);
  return wide;
}

}  // namespace quire::engine
