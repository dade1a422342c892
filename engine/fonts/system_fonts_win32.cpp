// Fonts found by name through GDI: the font that Windows maps a LOGFONT to, the bytes of its file and which face
// of it GDI chose, and the families of the installed fonts.
#include <windows.h>

#include <cstring>
#include <map>

#include "engine/core/strings.h"
#include "engine/fonts/installed.h"
#include "engine/fonts/sfnt.h"

namespace quire::engine {
namespace {

// Tables as GetFontData takes their tags: the four bytes in file order, read as a little-endian word.
constexpr DWORD kCollection = 0x66637474;  // 'ttcf': a collection's whole file
constexpr DWORD kNames = 0x656d616e;       // 'name'

std::u16string Text(const WCHAR* text) { return std::u16string(reinterpret_cast<const char16_t*>(text)); }

/// The bytes of `table` of the font selected into `dc` (0: the font's file); empty when GDI has none.
std::string FontData(HDC dc, DWORD table) {
  const DWORD size = GetFontData(dc, table, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) return {};
  std::string bytes(size, '\0');
  if (GetFontData(dc, table, 0, bytes.data(), size) != size) return {};
  return bytes;
}

/// A memory device context, freed on every way out.
class MemoryDC {
 public:
  MemoryDC() : dc_(CreateCompatibleDC(nullptr)) {
    if (!dc_) throw Failure("no device context for reading fonts");
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  ~MemoryDC() { DeleteDC(dc_); }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

/// What `OnFamily` gathers: the code pages of each family, by its name.
struct Families {
  std::map<std::u16string, std::uint32_t> code_pages;
  bool failed = false;
};

int CALLBACK OnFamily(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data) {
  Families& families = *reinterpret_cast<Families*>(data);
  // Only fonts of outlines can be drawn at any size; a name with '@' is a family turned for vertical writing.
  if (!(type & TRUETYPE_FONTTYPE) || font->lfFaceName[0] == L'@' || font->lfFaceName[0] == 0) return 1;
  // For TrueType and OpenType fonts GDI hands the extended records, with the code pages that the font covers.
  const auto* extended = reinterpret_cast<const NEWTEXTMETRICEXW*>(metrics);
  try {
    families.code_pages[Text(font->lfFaceName)] |= extended->ntmFontSig.fsCsb[0];
  } catch (...) {
    families.failed = true;
    return 0;  // Nothing may be thrown through GDI's frames.
  }
  return 1;
}

}  // namespace

SystemFont SystemFontFile(const VEZ_LogFont& logfont) {
  static_assert(sizeof(LOGFONTW) == sizeof(VEZ_LogFont), "the record is the wide LOGFONT");
  LOGFONTW wanted;
  std::memcpy(&wanted, &logfont, sizeof wanted);
  if (wanted.lfFaceName[0] == 0) throw Failure("the LOGFONT names no face");
  if (wmemchr(wanted.lfFaceName, 0, LF_FACESIZE) == nullptr) {
    throw Failure("the LOGFONT's face name is not terminated");
  }
  const MemoryDC dc;
  HFONT font = CreateFontIndirectW(&wanted);
  if (!font) throw Failure("GDI cannot make the font that the LOGFONT describes");
  HGDIOBJ previous = SelectObject(dc.get(), font);
  WCHAR face[LF_FACESIZE] = {};
  GetTextFaceW(dc.get(), LF_FACESIZE, face);
  const bool same = lstrcmpiW(face, wanted.lfFaceName) == 0;
  // A face of a collection: the collection's whole file, and the face's own name table, which tells it apart.
  // Any other font: its file.
  SystemFont found;
  std::string names;
  if (same) {
    found.bytes = FontData(dc.get(), kCollection);
    if (found.bytes.empty()) {
      found.bytes = FontData(dc.get(), 0);
    } else {
      names = FontData(dc.get(), kNames);
    }
  }
  SelectObject(dc.get(), previous);
  DeleteObject(font);
  if (!same) throw Failure("no installed font has the face name '" + Utf8(Text(wanted.lfFaceName)) + "'");
  if (found.bytes.empty()) throw Failure("GDI gives no data of the font's file");
  if (IsCollection(found.bytes)) found.face = FaceNamed(found.bytes, names, Text(face));
  return found;
}

std::vector<InstalledFamily> ListInstalledFamilies() {
  const MemoryDC dc;
  LOGFONTW every{};
  every.lfCharSet = DEFAULT_CHARSET;  // every family once for each character set that it has; no face name: all
  Families families;
  EnumFontFamiliesExW(dc.get(), &every, OnFamily, reinterpret_cast<LPARAM>(&families), 0);
  if (families.failed) throw Failure("out of memory");
  std::vector<InstalledFamily> listed;
  listed.reserve(families.code_pages.size());
  for (const auto& [name, code_pages] : families.code_pages) listed.push_back({Utf8(name), code_pages});
  return listed;
}

}  // namespace quire::engine
