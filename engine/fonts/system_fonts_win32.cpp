// Fonts found by name through GDI: the font that Windows maps a LOGFONT to, and the bytes of its file.
#include <windows.h>

#include <cstring>

#include "engine/core/strings.h"
#include "engine/fonts/fonts_model.h"

namespace quire::engine {

std::string SystemFontFile(const VEZ_LogFont& logfont) {
  static_assert(sizeof(LOGFONTW) == sizeof(VEZ_LogFont), "the record is the wide LOGFONT");
  LOGFONTW wanted;
  std::memcpy(&wanted, &logfont, sizeof wanted);
  if (wanted.lfFaceName[0] == 0) throw Failure("the LOGFONT names no face");
  if (wmemchr(wanted.lfFaceName, 0, LF_FACESIZE) == nullptr) {
    throw Failure("the LOGFONT's face name is not terminated");
  }
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) throw Failure("no device context for reading fonts");
  HFONT font = CreateFontIndirectW(&wanted);
  if (!font) {
    DeleteDC(dc);
    throw Failure("GDI cannot make the font that the LOGFONT describes");
  }
  HGDIOBJ previous = SelectObject(dc, font);
  std::string bytes;
  WCHAR face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  const bool same = lstrcmpiW(face, wanted.lfFaceName) == 0;
  // The font file itself (a collection's whole file for a font of one), then its one font's tables.
  DWORD size = same ? GetFontData(dc, 0x66637474 /* 'ttcf' */, 0, nullptr, 0) : GDI_ERROR;
  DWORD table = 0x66637474;
  if (same && size == GDI_ERROR) {
    table = 0;
    size = GetFontData(dc, 0, 0, nullptr, 0);
  }
  if (same && size != GDI_ERROR && size > 0 && table == 0) {
    bytes.resize(size);
    if (GetFontData(dc, 0, 0, bytes.data(), size) != size) bytes.clear();
  }
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  if (!same) {
    const std::u16string name(reinterpret_cast<const char16_t*>(wanted.lfFaceName));
    throw Failure("no installed font has the face name '" + Utf8(name) + "'");
  }
  if (table != 0) throw Failure("the font is one of a collection (.ttc), which is not embedded");
  if (bytes.empty()) throw Failure("GDI gives no data of the font's file");
  return bytes;
}

}  // namespace quire::engine
