// Encoding text for a font: characters to codes through what MuPDF loaded of the font dictionary.
//
// A composite font is asked first through its font file (the character's glyph, which Identity-H shows by its
// number) and the answer is checked against the ToUnicode map, which subsetting cuts to the glyphs kept; failing
// that, the codes of its CMap are searched for one that stands for the character. A simple font's codes are the
// 256 of its encoding.
#include "engine/fonts/text.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/context.h"
#include "engine/fonts/fonts_model.h"

namespace quire::engine {
namespace {

/// The font as MuPDF loads it, dropped with this.
class Loaded {
 public:
  Loaded(Document& document, pdf_obj* dict)
      : desc_(Mu([&](fz_context* ctx) { return pdf_load_font(ctx, document.pdf, nullptr, dict); })) {}
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
  ~Loaded() { pdf_drop_font(Context(), desc_); }
  pdf_font_desc* operator->() const { return desc_; }
  pdf_font_desc* get() const { return desc_; }

 private:
  pdf_font_desc* desc_;
};

/// The one character that `cmap` maps `code` to, or -1.
int SingleCharacter(pdf_cmap* cmap, unsigned code) {
  int out[PDF_MRANGE_CAP];
  return cmap && pdf_lookup_cmap_full(cmap, code, out) == 1 ? out[0] : -1;
}

bool IsIdentity(const pdf_font_desc* desc) {
  const std::string_view name = desc->encoding ? desc->encoding->cmap_name : "";
  return name == "Identity-H" || name == "Identity-V";
}

/// Codes of a composite font, by the character that they stand for.
class CompositeCodes {
 public:
  explicit CompositeCodes(pdf_font_desc* desc) : desc_(desc) {}

  /// The code of `c`, with its length in bytes; false when the font shows it by no code.
  bool Find(char32_t c, unsigned& code, int& length) {
    if (Direct(c, code)) {
      length = 2;
      return true;
    }
    if (!searched_) Search();
    const auto found = codes_.find(c);
    if (found == codes_.end()) return false;
    code = found->second.first, length = found->second.second;
    return true;
  }

  /// The CID of a code.
  int CidOf(unsigned code) const { return pdf_lookup_cmap(desc_->encoding, code); }

 private:
  /// Under an Identity CMap and glyph map, the glyph that the font file gives the character.
  bool Direct(char32_t c, unsigned& code) const {
    if (!IsIdentity(desc_) || desc_->cid_to_gid || !desc_->font) return false;
    const int gid = Mu([&](fz_context* ctx) { return fz_encode_character(ctx, desc_->font, static_cast<int>(c)); });
    if (gid <= 0 || gid > 0xFFFF) return false;
    // A glyph that the ToUnicode map leaves out was cut away, or stands for something else.
    if (desc_->to_unicode && SingleCharacter(desc_->to_unicode, static_cast<unsigned>(gid)) != static_cast<int>(c))
      return false;
    code = static_cast<unsigned>(gid);
    return true;
  }

  void Search() {
    searched_ = true;
    pdf_cmap* encoding = desc_->encoding;
    if (!encoding || !desc_->to_unicode) return;
    for (int i = 0; i < encoding->codespace_len; ++i) {
      const auto& space = encoding->codespace[i];
      if (space.n > 2) continue;  // Codes of three and four bytes are left alone: too many to search.
      for (unsigned code = space.low; code <= space.high; ++code) {
        const int cid = pdf_lookup_cmap(encoding, code);
        const int c = cid < 0 ? -1 : SingleCharacter(desc_->to_unicode, static_cast<unsigned>(cid));
        if (c > 0) codes_.emplace(static_cast<char32_t>(c), std::make_pair(code, space.n));
      }
    }
  }

  pdf_font_desc* desc_;
  bool searched_ = false;
  std::unordered_map<char32_t, std::pair<unsigned, int>> codes_;
};

/// The code of `c` in a simple font's encoding, or -1: the lowest code of the character that has a glyph.
int SimpleCode(const pdf_font_desc* desc, char32_t c) {
  const std::size_t count = std::min<std::size_t>(desc->cid_to_ucs_len, 256);
  for (std::size_t code = 0; code < count; ++code) {
    if (desc->cid_to_ucs[code] != c) continue;
    const bool drawn = !desc->cid_to_gid || (code < desc->cid_to_gid_len && desc->cid_to_gid[code] != 0);
    if (drawn || c == U' ') return static_cast<int>(code);
  }
  return -1;
}

double WidthOf(pdf_font_desc* desc, int cid) {
  return Mu([&](fz_context* ctx) { return pdf_lookup_hmtx(ctx, desc, cid).w; });
}

}  // namespace

EncodedText EncodeText(VEZ_Font font, std::u32string_view text, char32_t* missing) {
  Font& held = Lookup(font);
  Document& document = held.document();
  const Loaded desc(document, held.dict);
  EncodedText out;
  const auto lacks = [&](char32_t c) {
    if (out.complete && missing) *missing = c;
    out.complete = false;
  };
  const bool composite = Mu([&](fz_context* ctx) {
    return pdf_name_eq(ctx, pdf_dict_get(ctx, held.dict, PDF_NAME(Subtype)), PDF_NAME(Type0));
  });
  if (composite) {
    CompositeCodes codes(desc.get());
    for (const char32_t c : text) {
      unsigned code = 0;
      int length = 0;
      if (c > 0x10FFFF || !codes.Find(c, code, length)) {
        lacks(c);
        continue;
      }
      for (int shift = 8 * (length - 1); shift >= 0; shift -= 8) out.bytes += static_cast<char>(code >> shift & 0xFF);
      out.width += WidthOf(desc.get(), codes.CidOf(code));
    }
    return out;
  }
  for (const char32_t c : text) {
    const int code = c > 0xFFFF ? -1 : SimpleCode(desc.get(), c);
    if (code < 0) {
      lacks(c);
      continue;
    }
    out.bytes += static_cast<char>(code);
    out.width += WidthOf(desc.get(), code);
  }
  return out;
}

}  // namespace quire::engine
