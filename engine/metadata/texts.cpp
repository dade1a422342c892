// Text strings of a document as PDF encodes them, read and written without loss.
#include <string>

#include "engine/core/strings.h"
#include "engine/metadata/metadata.h"

namespace quire::engine {

std::u16string TextIn(pdf_obj* string) {
  std::size_t length = 0;
  const char* bytes = Mu([&](fz_context* ctx) -> const char* {
    if (!pdf_is_string(ctx, string)) return nullptr;
    length = pdf_to_str_len(ctx, string);
    return pdf_to_str_buf(ctx, string);
  });
  if (!bytes) return {};
  const std::string_view raw(bytes, length);
  if (raw.starts_with("\xFE\xFF")) {  // UTF-16BE, surrogate pairs and all: our own encoding, byte for byte.
    std::u16string text;
    for (std::size_t i = 2; i + 1 < raw.size(); i += 2) {
      text += static_cast<char16_t>((static_cast<unsigned char>(raw[i]) << 8) | static_cast<unsigned char>(raw[i + 1]));
    }
    return text;
  }
  if (raw.starts_with("\xEF\xBB\xBF")) return Utf16(raw.substr(3));                    // UTF-8, which PDF 2.0 allows.
  return Utf16(Mu([&](fz_context* ctx) { return pdf_to_text_string(ctx, string); }));  // PDFDocEncoding.
}

pdf_obj* NewText(const std::u16string& text) {
  std::string bytes;
  const bool ascii = text.find_first_not_of(
                         u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                         u"abcdefghijklmnopqrstuvwxyz{|}~") == std::u16string::npos;
  if (ascii) {
    bytes.assign(text.begin(), text.end());
  } else {
    bytes = "\xFE\xFF";
    for (const char16_t unit : text) {
      bytes += static_cast<char>(unit >> 8);
      bytes += static_cast<char>(unit & 0xFF);
    }
  }
  return Mu([&](fz_context* ctx) { return pdf_new_string(ctx, bytes.data(), bytes.size()); });
}

}  // namespace quire::engine
