// Library strings, and the conversions that the engine makes.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/handles.h"
#include "vez/core.h"

namespace quire::engine {

class UStringEntity final : public Entity {
 public:
  explicit UStringEntity(std::u16string text) : text(std::move(text)) {}
  std::u16string text;
};

template <>
struct HandleTraits<VEZ_UString> {
  using Entity = UStringEntity;
  static constexpr Kind kKind = Kind::kString;
  static constexpr const char* kName = "string";
};

/// A new library string; the caller destroys it.
VEZ_UString NewString(std::u16string text);
inline const std::u16string& TextOf(VEZ_UString text) { return Lookup(text).text; }

/// UTF-8 of UTF-16 `text`; a surrogate without its partner becomes U+FFFD.
std::string Utf8(std::u16string_view text);
/// UTF-32 of UTF-16 `text`. A surrogate without its partner is kept as the code point that it is, for the caller to
/// refuse, replace or pass on.
std::u32string Utf32(std::u16string_view text);
/// A code point that UTF-16 keeps for its pairs, and no character.
inline bool IsSurrogate(char32_t c) { return c >= 0xD800 && c < 0xE000; }
/// A hyphen that may end a line within a word: the hyphen-minus, the soft hyphen, and the hyphen.
inline bool IsHyphen(char32_t c) { return c == '-' || c == 0xAD || c == 0x2010; }
/// UTF-8 `text` as the text of an XML (or HTML) element or attribute: the five markup characters escaped, tab and
/// line ends as character references, and the other control characters, which XML 1.0 cannot hold, as U+FFFD.
std::string MarkupEscaped(std::string_view text);
/// UTF-16 of UTF-8 text. Each byte of what is no UTF-8 (a broken sequence, a longer form than its character needs,
/// a surrogate, a code point past U+10FFFF) becomes U+FFFD.
std::u16string Utf16(std::string_view utf8);
/// The library's narrow text ("char"): UTF-8 on Linux, the ANSI code page on Windows.
std::u16string FromNarrow(const char* text);
/// A path of the file system, from a library string.
std::string PathOf(VEZ_UString path);

}  // namespace quire::engine
