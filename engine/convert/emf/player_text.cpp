// Text: EXTTEXTOUTW drawn as real text, in the system's font of the face name (through fontconfig or GDI) or, when
// there is none, the built-in font nearest to it, so that the page's text can be selected and extracted.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/convert/emf/player.h"
#include "engine/convert/emf/records.h"
#include "engine/core/context.h"
#include "engine/core/strings.h"
#include "engine/fonts/installed.h"

namespace quire::engine::emf {
namespace {

constexpr std::uint32_t kEtoOpaque = 0x2, kEtoClipped = 0x4, kEtoGlyphIndex = 0x10, kEtoPdy = 0x2000;
// Center contains the bit of right, and baseline that of bottom. Testing for a shared bit alone
// would confuse them, so the code compares the whole value or tests center first.
constexpr std::uint32_t kTaUpdateCp = 1, kTaRight = 2, kTaCenter = 6, kTaBottom = 8, kTaBaseline = 24;
constexpr std::uint32_t kMaxChars = 1 << 16;

// Lowers ASCII letters only. The bytes of other characters pass unchanged, so their UTF-8 stays
// valid.
std::string Folded(const VEZ_LogFont& logfont) {
  std::u16string face;
  for (const std::uint16_t unit : logfont.face_name) {
    if (!unit) break;
    face.push_back(static_cast<char16_t>(unit));
  }
  std::string folded;
  for (const char c : Utf8(face)) folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return folded;
}

/// The built-in font of the family nearest to the face name, bold and italic as asked.
const char* BuiltIn(const VEZ_LogFont& logfont) {
  const std::string face = Folded(logfont);
  const auto has = [&](const char* word) { return face.find(word) != std::string::npos; };
  // Index into the tables below: 1 for bold plus 2 for italic, so weight 700 in italics is 3, the
  // last entry.
  const int style = (logfont.weight >= 600 ? 1 : 0) + (logfont.italic ? 2 : 0);
  // Fixed-width names are tested before serif ones, and what matches neither gets Helvetica. The
  // pitch and family bits can decide where the name says nothing.
  if (has("courier") || has("mono") || has("consol") || (logfont.pitch_and_family & 3) == 1) {
    static const char* const kCourier[] = {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};
    return kCourier[style];
  }
  if (has("times") || has("roman") || has("georgia") || has("garamond") || has("cambria") ||
      (has("serif") && !has("sans")) || (logfont.pitch_and_family & 0xF0) == 0x10) {
    static const char* const kTimes[] = {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"};
    return kTimes[style];
  }
  static const char* const kHelvetica[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"};
  return kHelvetica[style];
}

// A gid of -1 draws nothing but keeps its place, so that glyphs, codes and advances share one
// index. `font` may be a fallback and differ from glyph to glyph.
struct Glyph {
  fz_font* font;
  int gid;
  int unicode;
  float advance;  ///< In ems, from the font.
};

}  // namespace

// Looks in the cache, then among the system's fonts, then takes a built-in one. Size is not in the
// key, as glyphs are scaled when drawn: bold upright Arial is "arial/10" at 8 units or 80. The
// font stays in `fonts_`, so a caller must not drop it.
fz_font* Player::FontFor(const VEZ_LogFont& logfont) {
  const std::string key =
      Folded(logfont) + "/" + std::to_string(logfont.weight >= 600) + std::to_string(logfont.italic != 0);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  SystemFont file;
  try {
    if (logfont.face_name[0]) file = SystemFontFile(logfont);
  } catch (const Failure&) {
    file = {};  // none of that name: a built-in one serves
  }
  fz_font* font = nullptr;
  if (!file.bytes.empty()) {
    try {
      // A file that is found but cannot be loaded ends like a missing one, with the built-in font.
      font = Mu([&](fz_context* ctx) { return MuFontOf(ctx, file, nullptr); });
    } catch (const Failure&) {
      font = nullptr;
    }
  }
  if (!font) font = Mu([&](fz_context* ctx) { return fz_new_base14_font(ctx, BuiltIn(logfont)); });
  fonts_.emplace(key, font);
  return font;
}

// Works in page units along two unit vectors, (bx, by) along the baseline and (ux, uy) upwards
// from it. The total width must be known before alignment can place the start, and the background
// must be filled before the glyphs go over it.
bool Player::PlayText(const Fields& r) {
  if (r.type() != kExtTextOutW) return false;
  const std::uint32_t count = r.U32(44), offset = r.U32(48), options = r.U32(52), dx_offset = r.U32(72);
  if (count > kMaxChars) r.Fail("holds more characters than a line of text may have");
  r.Bytes(offset, count, 2);
  std::vector<std::uint32_t> codes(count);
  for (std::uint32_t i = 0; i < count; ++i) codes[i] = r.U16(offset + 2 * std::size_t{i});
  const bool pdy = options & kEtoPdy;
  const bool has_dx = dx_offset != 0 && count > 0;
  // With kEtoPdy an entry is a pair of 4-byte distances, of which the first is used.
  if (has_dx) r.Bytes(dx_offset, count, pdy ? 8 : 4);
  const VEZ_LogFont& lf = state_.font.logfont;
  fz_font* font = FontFor(lf);

  // The text's own frame on the page: the baseline's direction, the way up, and the size of an em along each.
  const Matrix t = Transform();
  // Escapement is in tenths of a degree: 900 is a quarter turn.
  const double angle = lf.escapement / 10.0 * std::numbers::pi / 180;
  const double det = t.a * t.d - t.b * t.c;
  const double s = det > 0 ? -1 : 1;  // a logical y that goes down draws a rising angle upwards all the same
  const double lx = std::cos(angle), ly = s * std::sin(angle);
  double bx = lx * t.a + ly * t.c, by = lx * t.b + ly * t.d;
  const double along = std::hypot(bx, by);
  // Written as a negation so that NaN is caught too. It must precede the division by `along`, the
  // number of page units to a logical unit on the baseline.
  if (!(along > 0) || !std::isfinite(along)) return true;
  bx /= along, by /= along;
  // Always at a right angle to the baseline, so glyphs are neither skewed nor mirrored by the
  // transform. A baseline of (1, 0) gives (0, -1), which is up on a page with y down.
  const double ux = by, uy = -bx;
  const double up = std::hypot(t.c, t.d);
  const float ascender = Mu([&](fz_context* ctx) { return fz_font_ascender(ctx, font); });
  const float descender = Mu([&](fz_context* ctx) { return fz_font_descender(ctx, font); });
  // A negative height is the em itself. A positive one is the height of the cell: 24 with ascender
  // 0.9 and descender -0.3 makes an em of 20. Zero stands for 12 logical units.
  double em = lf.height < 0   ? -double(lf.height)
              : lf.height > 0 ? lf.height / std::max(0.5f, ascender - descender)
                              : 12;
  const double em_x = em * along, em_y = em * up;
  if (!(em_x < 1e5 && em_y < 1e5)) return true;  // no page shows glyphs of that size

  // The glyphs, and the widths that the record gives or the font's own.
  std::vector<Glyph> glyphs(count);
  std::vector<double> advances(count);
  const bool by_index = options & kEtoGlyphIndex;
  Mu([&](fz_context* ctx) {
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t code = codes[i];
      Glyph& g = glyphs[i];
      g = {font, -1, static_cast<int>(code), 0};
      if (by_index) {
        // The codes are glyph numbers here, so the character is unknown and U+FFFD is recorded as
        // its text.
        g.gid = static_cast<int>(code), g.unicode = 0xFFFD;
      } else if (code >= 0xD800 && code < 0xDC00 && i + 1 < count) {
        // The pair becomes one character on its first half: D83D and DE00 make 0x1F600.
        const std::uint32_t low = codes[i + 1];
        if (low >= 0xDC00 && low < 0xE000)
          g.unicode = static_cast<int>(0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
      }
      // A low surrogate is not looked up. It keeps gid -1 and a zero advance of its own, yet still
      // uses its entry in the record's widths.
      if (!by_index && (code < 0xDC00 || code >= 0xE000)) {
        g.gid = fz_encode_character_with_fallback(ctx, font, g.unicode, 0, 0, &g.font);
      }
      if (g.gid >= 0) g.advance = fz_advance_glyph(ctx, g.font, g.gid, 0);
    }
  });
  double width = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The record's distances are logical and are scaled by `along`; the font's are in ems and are
    // scaled by the em.
    advances[i] = has_dx ? r.I32(dx_offset + (pdy ? 8 : 4) * std::size_t{i}) * along : glyphs[i].advance * em_x;
    width += advances[i];
  }

  double ox = r.I32(36), oy = r.I32(40);
  if (state_.text_align & kTaUpdateCp) ox = state_.x, oy = state_.y;
  const fz_point ref = Path::Kept(ToPage(ox, oy));
  double px = ref.x, py = ref.y;
  const std::uint32_t vertical = state_.text_align & kTaBaseline;
  // Moves from the given reference to the baseline: down by the ascender for top alignment. For
  // bottom alignment the descender is negative, so subtracting it moves up.
  if (vertical == 0) px -= ux * ascender * em_y, py -= uy * ascender * em_y;
  if (vertical == kTaBottom) px -= ux * descender * em_y, py -= uy * descender * em_y;
  if ((state_.text_align & kTaCenter) == kTaCenter) {
    px -= bx * width / 2, py -= by * width / 2;
  } else if (state_.text_align & kTaRight) {
    px -= bx * width, py -= by * width;
  }
  // Back to logical units: 120 page units at 2 to the unit move the position by 60.
  if (state_.text_align & kTaUpdateCp) state_.x += width / along;

  // A clipping rectangle holds for this record alone, so the clip is copied here and put back at
  // the end.
  const Clip clip = state_.clip;
  if ((options & (kEtoOpaque | kEtoClipped)) && !(r.I32(56) == 0 && r.I32(64) == 0)) {
    const double x0 = r.I32(56), y0 = r.I32(60), x1 = r.I32(64), y1 = r.I32(68);
    Path box;
    box.MoveTo(ToPage(x0, y0)), box.LineTo(ToPage(x1, y0)), box.LineTo(ToPage(x1, y1)), box.LineTo(ToPage(x0, y1));
    box.Close();
    // Filled before the rectangle joins the clip, and before `box` is moved away.
    if (options & kEtoOpaque) Fill(box, false, {kBsSolid, state_.bk_color});
    if (options & kEtoClipped) AddClip(std::move(box), false, kRgnAnd);
  } else if (state_.bk_mode == 2 && width > 0) {
    // With no rectangle to fill, the opaque background covers the text's own cell, from descender
    // to ascender over the full width.
    Path cell;
    const auto at = [&](double along_base, double above) {
      return fz_point{static_cast<float>(px + bx * along_base + ux * above * em_y),
                      static_cast<float>(py + by * along_base + uy * above * em_y)};
    };
    cell.MoveTo(at(0, descender)), cell.LineTo(at(width, descender)), cell.LineTo(at(width, ascender));
    cell.LineTo(at(0, ascender)), cell.Close();
    Fill(cell, false, {kBsSolid, state_.bk_color});
  }
  // The text goes straight to `dev_` below, so the device's clip has to match the state's first.
  SyncClip();
  float rgb[3];
  Rgb(state_.text_color, rgb);
  Mu([&](fz_context* ctx) {
    fz_text* text = fz_new_text(ctx);
    fz_try(ctx) {
      double x = px, y = py;
      for (std::uint32_t i = 0; i < count; ++i) {
        const Glyph& g = glyphs[i];
        if (g.gid >= 0) {
          // The columns are the baseline and the upward direction, each scaled by its em, then the
          // pen's place. This already maps to the page, hence the identity matrix in fz_fill_text.
          const fz_matrix trm = {static_cast<float>(em_x * bx), static_cast<float>(em_x * by),
                                 static_cast<float>(em_y * ux), static_cast<float>(em_y * uy),
                                 static_cast<float>(x),         static_cast<float>(y)};
          fz_show_glyph(ctx, text, g.font, trm, g.gid, g.unicode, 0, 0, FZ_BIDI_LTR, FZ_LANG_UNSET);
        }
        // Advances past undrawn glyphs too, so that the record's spacing holds.
        x += bx * advances[i], y += by * advances[i];
      }
      // `head` is null when no glyph was added, and there is then nothing to fill.
      if (text->head) fz_fill_text(ctx, dev_, text, fz_identity, fz_device_rgb(ctx), rgb, 1, fz_default_color_params);
    }
    fz_always(ctx) fz_drop_text(ctx, text);
    fz_catch(ctx) fz_rethrow(ctx);
  });
  // Underline and strike-out: bars of a fourteenth of an em below the baseline and through the lower case.
  for (const auto& [on, above] : {std::pair{lf.underline != 0, -0.12}, std::pair{lf.strike_out != 0, 0.28}}) {
    if (!on || width <= 0) continue;
    // With an em 14 units high a bar is 1 unit thick, and the underline runs from 1.68 to 2.68
    // units below the baseline.
    const double thick = 1.0 / 14;
    const auto at = [&](double along_base, double up_ems) {
      return fz_point{static_cast<float>(px + bx * along_base + ux * up_ems * em_y),
                      static_cast<float>(py + by * along_base + uy * up_ems * em_y)};
    };
    Path bar;
    bar.MoveTo(at(0, above)), bar.LineTo(at(width, above)), bar.LineTo(at(width, above - thick));
    bar.LineTo(at(0, above - thick)), bar.Close();
    Fill(bar, false, {kBsSolid, state_.text_color});
  }
  // Restored after the bars, so that they are clipped like the glyphs.
  state_.clip = clip;
  return true;
}

}  // namespace quire::engine::emf
