// Unicode text in a font of a document: the bytes that show it, what they measure, and whether the font has a
// glyph for every character. What builds or replaces text starts here.
#pragma once

#include <string>
#include <string_view>

#include "vez/fonts.h"

namespace quire::engine {

struct EncodedText {
  std::string bytes;     ///< To show with the font selected: two-byte glyph codes, or one byte a character.
  double width = 0;      ///< The advances of the glyphs, summed, in thousandths of the text size.
  bool complete = true;  ///< Every character had a glyph; those without one are left out of `bytes`.
};

/// `text` in `font`: for a composite font each character's code in the font's CMap (a glyph number under
/// Identity-H), for a simple font its code in the font's encoding. Widths are those of the font dictionary
/// (/W and /DW, or /Widths). Fails for a font bound to no dictionary, or one whose document has gone. When
/// `missing` is given, it receives the first character without a glyph (left as it is when there is none).
EncodedText EncodeText(VEZ_Font font, std::u32string_view text, char32_t* missing = nullptr);

}  // namespace quire::engine
