/*
 * Converts text between UTF-8, UTF-16 and UTF-32, escapes it for markup, and serves library
 * strings to C callers. UTF-16 goes to UTF-8 by way of UTF-32, which joins the surrogate pairs
 * first. The C functions reach a string's entity through its handle, inside `Trap`.
 */
#include "engine/core/strings.h"

#include <memory>

#include "engine/core/trap.h"

namespace quire::engine {

VEZ_UString NewString(std::u16string text) {
  return Register<VEZ_UString>(std::make_unique<UStringEntity>(std::move(text)));
}

std::string MarkupEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // As raw characters in an attribute, tab and line ends would be normalized to spaces by an
      // XML parser; references survive.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      // The cast matters where `char` is signed: bytes from 0x80 up would be negative, and each
      // byte of a multi-byte character would be replaced as a control character.
      default: out += static_cast<unsigned char>(c) < 0x20 ? std::string_view("\xEF\xBF\xBD") : std::string_view(&c, 1);
    }
  }
  return out;
}

std::u32string Utf32(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The `++i` consumes the second
      // half, so the loop does not meet it again.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    out += c;
  }
  return out;
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char32_t c : Utf32(text)) {
    if (IsSurrogate(c)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // U+1F600 becomes F0 9F 98 80: three bits in the first byte, then six in each of the rest.
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string Utf16(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits tell the length; 0 marks a byte that cannot start a character,
    // such as a stray continuation byte.
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
    bool valid = length > 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // A form longer than the character needs, a surrogate and what lies past U+10FFFF are no UTF-8 either: like a
    // broken sequence, each of their bytes becomes U+FFFD.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused and gives two
    // U+FFFD.
    valid = valid && c >= kLeast[length] && !IsSurrogate(c) && c <= 0x10FFFF;
    if (!valid) {
      out += u'\uFFFD';
      // Only one byte is skipped, so a good character after a broken lead survives: C3 41 gives
      // U+FFFD and "A".
      ++i;
      continue;
    }
    i += length;
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string PathOf(VEZ_UString path) {
  const std::u16string& text = TextOf(path);
  if (text.empty()) throw Failure("the path is empty");
  return Utf8(text);
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_UStringCreate(VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString({}); });
}

VEZ_Status VEZ_UStringCreateFromSubstring(const uint16_t* text, int32_t length, VEZ_UString* out) {
  return Trap(__func__, [&] {
    // A null `text` passes only with length 0, which makes an empty string.
    if (length < 0 || (length > 0 && !text)) throw Failure("no text to make a string of");
    *out = NewString(std::u16string(reinterpret_cast<const char16_t*>(text), length));
  });
}

VEZ_Status VEZ_UStringCopy(VEZ_UString from, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(TextOf(from)); });
}

// The handle `to` keeps its number and only its text changes, so a buffer address taken from it
// earlier must be fetched again.
VEZ_Status VEZ_UStringAssignUString(VEZ_UString to, VEZ_UString from) {
  return Trap(__func__, [&] {
    std::u16string text = TextOf(from);  // `from` may be `to`.
    Lookup(to).text = std::move(text);
  });
}

// The address points into the entity's own text, ends with a null unit, and holds until the string
// is assigned or destroyed.
VEZ_Status VEZ_UStringGetBuffer(VEZ_UString text, const uint16_t** out) {
  return Trap(__func__, [&] { *out = reinterpret_cast<const uint16_t*>(TextOf(text).c_str()); });
}

// Counts UTF-16 units, not characters: a surrogate pair counts as 2.
VEZ_Status VEZ_UStringGetLength(VEZ_UString text, int32_t* out) {
  return Trap(__func__, [&] { *out = static_cast<int32_t>(TextOf(text).size()); });
}

VEZ_Status VEZ_UStringDestroy(VEZ_UString text) {
  return Trap(__func__, [&] { Unregister(text); });
}

}  // extern "C"
