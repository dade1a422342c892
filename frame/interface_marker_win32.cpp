#include <windows.h>

#include <string>

namespace quire::frame {

// The bytes 0xA1 0xE1, where the ANSI code page reads them; else the character that they stand for in the Korean
// code page, U+25A0, in the ANSI code page's own bytes.
std::string InterfaceMarker() {
  constexpr char kMarker[] = "\xA1\xE1";
  wchar_t wide[4];
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, kMarker, 2, wide, 4) > 0) return kMarker;
  char narrow[8];
  BOOL lossy = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, 0, L"\u25A0", 1, narrow, sizeof narrow, nullptr, &lossy);
  return length > 0 && !lossy ? std::string(narrow, length) : std::string("#");
}

}  // namespace quire::frame
