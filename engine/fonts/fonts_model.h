// The font entities behind the handles, and what a document keeps of the fonts that it was given for subsetting.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/documents/model.h"
#include "engine/fonts/font.h"
#include "vez/fonts.h"

namespace quire::engine {

/// A font dictionary of a document, or no object at all. A font may be made to name another document's font
/// (`VEZ_FontAssign`), so it does not go with its document: it names it by handle, and fails once it has gone.
class Font final : public Entity {
 public:
  Font(Document* document, pdf_obj* dict);
  ~Font() override;

  /// Its document, which must still be open; a failure for the font bound to no object.
  Document& document() const;

  std::uint32_t document_handle;  ///< 0 for the font bound to no object.
  /// Kept; null for the font bound to no object. What a kept object holds outlives its document, so dropping it
  /// is safe whenever; reading it is not, once the document has gone.
  pdf_obj* dict;
  /// What `GetName` and `GetFamilyName` last answered, which they answer the address of.
  std::string text;
};

template <>
struct HandleTraits<VEZ_Font> {
  using Entity = Font;
  static constexpr Kind kKind = Kind::kFont;
  static constexpr const char* kName = "font";
};

/// A font that this engine embedded with subsetting: saving cuts it anew from the whole file each time.
struct SubsetFont {
  int dict_num = 0;        ///< The font dictionary's object number (the composite one for a CID font).
  bool composite = false;  ///< Codes are two-byte glyph numbers; else one byte in the Latin text encoding.
  std::string name;        ///< The PostScript name, without a subset tag.
  std::string whole;       ///< The whole font file.
};

/// What a document keeps of its fonts: owned by the document, so it goes with it.
class DocumentFonts final : public Entity {
 public:
  DocumentFonts() = default;
  ~DocumentFonts() override;

  std::vector<SubsetFont> subset;
  /// Handles of the font dictionaries met in content, by object number (or address for a direct one).
  std::unordered_map<std::uintptr_t, std::uint32_t> handles;
};

/// The standard 14 fonts, in the order of their numbers, with what their metrics files say: ascender and
/// descender, in thousandths, and their style.
struct StandardFont {
  const char* name;
  int ascent;
  int descent;
  int flags;  ///< Of a font descriptor.
};
/// The standard font of a number, or a failure.
const StandardFont& StandardFontOf(int32_t type);

/// The font table of `document`, made when first needed.
DocumentFonts& FontsOf(Document& document);

/// A new font handle over `dict` of `document` (kept), for the caller to destroy.
VEZ_Font NewFont(Document& document, pdf_obj* dict);

/// The bytes of the font file at `path`; fails for a file that is missing, unreadable or empty.
std::string FontFileAt(const std::string& path);
/// An installed font: the bytes of its file (a collection's whole file) and which face of it is meant.
struct SystemFont {
  std::string bytes;
  unsigned face = 0;
};
/// The installed font found by the face name, weight and italic of a Windows LOGFONT record.
SystemFont SystemFontFile(const VEZ_LogFont& logfont);

}  // namespace quire::engine
