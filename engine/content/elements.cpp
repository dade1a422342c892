/*
 * Measures and decodes text runs, compares graphics states, and manages the lifetime of elements
 * and their handles. One walk over the character codes of a run, `Walk`, serves both the measuring
 * and the list of characters, and the Unicode text is built from that list, so all three agree on
 * where characters begin. Graphics states may be shared between elements and are copied only
 * before a change. A pool owns its elements and hands out a handle for one on demand, taking the
 * handles back before the elements go.
 */
#include "engine/content/model.h"

namespace quire::engine::content {

int CoordinatesOf(std::uint8_t op) {
  switch (op) {
    case VEZ_e_moveto:
    case VEZ_e_lineto: return 2;
    case VEZ_e_cubicto: return 6;
    case VEZ_e_conicto:
    case VEZ_e_rect: return 4;
    case VEZ_e_closepath: return 0;
    // Kept apart from the 0 of a closepath, which is a valid operator without coordinates.
    default: return -1;
  }
}

std::uint64_t Changes(const GState& before, const GState& now) {
  std::uint64_t bits = 0;
  const auto mark = [&bits](bool changed, int attribute) {
    // The one is 64 bits wide because attribute numbers may pass 31, where shifting an int would
    // fail. Attribute 3 sets the value 8.
    if (changed) bits |= std::uint64_t{1} << attribute;
  };
  mark(!(before.ctm == now.ctm), VEZ_e_transform);
  mark(before.intent != now.intent, VEZ_e_rendering_intent);
  mark(before.stroke.space != now.stroke.space || before.stroke.space_obj.get() != now.stroke.space_obj.get(),
       VEZ_e_stroke_cs);
  // Equality of colours includes their space, so a new space sets this bit as well as the one
  // above. Objects are compared by pointer, not by content.
  mark(!(before.stroke == now.stroke), VEZ_e_stroke_color);
  mark(before.fill.space != now.fill.space || before.fill.space_obj.get() != now.fill.space_obj.get(), VEZ_e_fill_cs);
  mark(!(before.fill == now.fill), VEZ_e_fill_color);
  mark(before.line_width != now.line_width, VEZ_e_line_width);
  mark(before.line_cap != now.line_cap, VEZ_e_line_cap);
  mark(before.line_join != now.line_join, VEZ_e_line_join);
  mark(before.flatness != now.flatness, VEZ_e_flatness);
  mark(before.miter_limit != now.miter_limit, VEZ_e_miter_limit);
  mark(before.dash != now.dash || before.dash_phase != now.dash_phase, VEZ_e_dash_pattern);
  mark(before.char_spacing != now.char_spacing, VEZ_e_char_spacing);
  mark(before.word_spacing != now.word_spacing, VEZ_e_word_spacing);
  mark(before.horizontal_scale != now.horizontal_scale, VEZ_e_horizontal_scale);
  mark(before.leading != now.leading, VEZ_e_leading);
  mark(before.font.get() != now.font.get() || before.font_name != now.font_name, VEZ_e_font);
  mark(before.font_size != now.font_size, VEZ_e_font_size);
  mark(before.render_mode != now.render_mode, VEZ_e_text_render_mode);
  mark(before.rise != now.rise, VEZ_e_text_rise);
  mark(before.fill_alpha != now.fill_alpha, VEZ_e_opacity_fill);
  mark(before.stroke_alpha != now.stroke_alpha, VEZ_e_opacity_stroke);
  mark(before.soft_mask != now.soft_mask, VEZ_e_soft_mask);
  mark(before.stroke_overprint != now.stroke_overprint, VEZ_e_stroke_overprint);
  mark(before.fill_overprint != now.fill_overprint, VEZ_e_fill_overprint);
  mark(before.overprint_mode != now.overprint_mode, VEZ_e_overprint_mode);
  return bits;
}

// Only the image is a bare pointer that needs dropping by hand; the `Ref` members drop their own.
// MuPDF accepts null here.
Element::~Element() { fz_drop_image(Context(), image); }

GState& Element::OwnState() {
  if (!gs) {
    gs = std::make_shared<GState>();
  } else if (gs.use_count() > 1) {
    gs = std::make_shared<GState>(*gs);
  }
  return *gs;
}

namespace {

/// Calls `each(code, cid, bytes, offset, advance)` for every character code of `text` in the font of `gs`, with
/// the advance of the run before it; answers the advance of the whole run. MuPDF's lookups here throw nothing.
template <typename Each>
double Walk(const GState& gs, const std::string& text, Each each) {
  pdf_font_desc* font = gs.font_desc.get();
  // Without a font or its encoding the bytes cannot be split into codes, so `each` is not called
  // at all.
  if (!font || !font->encoding) return 0;
  fz_context* ctx = Context();
  const double scale = gs.horizontal_scale / 100;
  // MuPDF asks for a pointer that is not const but only reads through it.
  auto* const start = reinterpret_cast<unsigned char*>(const_cast<char*>(text.data()));
  auto* const end = start + text.size();
  double advance = 0;
  for (auto* at = start; at < end;) {
    unsigned int code = 0;
    const int bytes = pdf_decode_cmap(font->encoding, at, end, &code);
    // Without this stop, a code that takes no bytes would keep the loop in place for ever.
    if (bytes <= 0) break;
    const int cid = pdf_lookup_cmap(font->encoding, code);
    each(code, cid, static_cast<std::uint32_t>(bytes), static_cast<std::uint32_t>(at - start), advance);
    const double width = font->wmode ? pdf_lookup_vmtx(ctx, font, cid).w : pdf_lookup_hmtx(ctx, font, cid).w;
    // A width of 500 at size 12 with a character spacing of 1 gives 500 / 1000 * 12 + 1 = 7, and
    // 3.5 at a horizontal scale of 50.
    double step = width / 1000 * gs.font_size + gs.char_spacing;
    // PDF applies word spacing to the single-byte code 32 only, not to a longer code of the same
    // value.
    if (bytes == 1 && code == 32) step += gs.word_spacing;
    advance += font->wmode ? step : step * scale;
    at += bytes;
  }
  return advance;
}

/// What the character `cid` of `font` stands for: by its ToUnicode map (which MuPDF keys by CID), else by the
/// font's own table.
std::u32string UnicodeOf(const pdf_font_desc& font, int cid) {
  std::u32string unicode;
  if (cid < 0) return unicode;
  int found[8];
  const int count = font.to_unicode ? pdf_lookup_cmap_full(font.to_unicode, static_cast<unsigned>(cid), found) : 0;
  if (count > 0) {
    // One code can stand for several characters, such as the three letters of an ffi ligature. The
    // bound of 8 keeps the loop inside `found`.
    for (int i = 0; i < count && i < 8; ++i) {
      if (found[i] > 0) unicode.push_back(static_cast<char32_t>(found[i]));
    }
  } else if (font.cid_to_ucs && static_cast<std::size_t>(cid) < font.cid_to_ucs_len) {
    const unsigned short c = font.cid_to_ucs[cid];
    // Zero and U+FFFD both say that the character is unknown, so the text stays empty.
    if (c != 0 && c != 0xFFFD) unicode.push_back(c);
  }
  return unicode;
}

}  // namespace

double Element::MeasureText() const {
  return gs ? Walk(*gs, text, [](unsigned, int, std::uint32_t, std::uint32_t, double) {}) : 0;
}

std::vector<Element::Character> Element::Characters() const {
  std::vector<Character> characters;
  if (!gs) return characters;
  const pdf_font_desc* font = gs->font_desc.get();
  // `font` may be null here, but `Walk` calls back only when there is one.
  Walk(*gs, text, [&](unsigned code, int cid, std::uint32_t bytes, std::uint32_t offset, double advance) {
    Character& c = characters.emplace_back(Character{code, offset, bytes, 0, 0, UnicodeOf(*font, cid)});
    (font->wmode ? c.y : c.x) = font->wmode ? -advance : advance;
  });
  return characters;
}

std::u16string Element::Unicode() const {
  std::u16string unicode;
  for (const Character& character : Characters()) {
    for (char32_t c : character.unicode) {
      if (c >= 0x10000) {
        // Splits the character into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
        // and 0xDE00.
        c -= 0x10000;
        unicode.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        unicode.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
      } else {
        unicode.push_back(static_cast<char16_t>(c));
      }
    }
  }
  return unicode;
}

VEZ_Element Pool::HandleOf(Element& element) {
  // 0 means that no handle was made yet. The entity refers to the element by address, which stays
  // put while the pool grows, as each element is allocated on its own.
  if (!element.handle) element.handle = Register<VEZ_Element>(std::make_unique<ElementEntity>(element)).id;
  return VEZ_Element{element.handle};
}

void Pool::Clear() {
  // The handles first, so that nothing finds an element on its way out.
  for (const auto& element : elements_) {
    if (element->gs_handle) TheHandles().Remove(element->gs_handle);
    if (element->handle) TheHandles().Remove(element->handle);
  }
  elements_.clear();
}

}  // namespace quire::engine::content
