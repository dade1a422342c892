// What a style says of its font: the font's dictionary, found among the page's resources, and the weight, slant
// and serifs that its descriptor (or else its name) gives.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>
#include <tuple>

#include "engine/core/strings.h"
#include "engine/documents/support.h"
#include "engine/text/extractor.h"

namespace quire::engine::text {
namespace {

// Links the fonts that MuPDF used for a page's text to their font dictionaries, and answers
// questions about a style from them. `FindFonts` walks the page's resources and the forms in them,
// and fills the extractor's `fonts` map, keyed by MuPDF's font pointer, with object numbers and
// extents. The style queries look a font up there, load its dictionary again by number and read
// the descriptor. Weight, slant and serifs fall back to the font's name and then to MuPDF's own
// view, so they have an answer even for a font not in the map; `FontOf` has no fallback and fails.
constexpr int kMaxDepth = 8;  ///< Of forms inside forms: deeper ones are not searched for fonts.

// Descriptor flags.
constexpr int kSerif = 1 << 1;
// The PDF format counts flag bits from 1, so its bit 7 is 1 << 6, or 64.
constexpr int kItalic = 1 << 6;
constexpr int kForceBold = 1 << 18;

/// The extent of the standard fonts, which may come without a descriptor.
void StandardExtent(std::string_view name, FontInfo& info) {
  struct Extent {
    std::string_view prefix;
    double ascent, descent;
  };
  // The longest name first: Times-Bold is a prefix of Times-BoldItalic.
  static constexpr Extent kExtents[] = {
      {"Times-BoldItalic", 0.699, -0.205}, {"Times-Roman", 0.683, -0.217}, {"Times-Bold", 0.676, -0.205},
      {"Times-Italic", 0.683, -0.205},     {"Helvetica", 0.718, -0.207},   {"Arial", 0.718, -0.207},
      {"Courier", 0.629, -0.157},          {"Symbol", 1.010, -0.293},      {"ZapfDingbats", 0.820, -0.143},
  };
  // A prefix is enough, so "Arial,Bold" gets the extent of "Arial". A name that matches none
  // leaves `has_extent` false.
  for (const Extent& extent : kExtents) {
    if (name.substr(0, extent.prefix.size()) == extent.prefix) {
      info.has_extent = true;
      info.ascent = extent.ascent, info.descent = extent.descent;
      return;
    }
  }
}

/// What a font dictionary says of its extent: its descriptor's /Ascent and /Descent where they make sense, else
/// the standard font's that it names.
void ReadExtent(pdf_obj* dict, FontInfo& info) {
  const auto [ascent, descent, name] = Mu([&](fz_context* ctx) {
    pdf_obj* font = dict;
    // A Type0 font keeps its descriptor in its descendant font, while the name below is still read
    // from the outer dictionary.
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, font, PDF_NAME(Subtype)), PDF_NAME(Type0))) {
      font = pdf_array_get(ctx, pdf_dict_get(ctx, font, PDF_NAME(DescendantFonts)), 0);
    }
    pdf_obj* descriptor = pdf_dict_get(ctx, font, PDF_NAME(FontDescriptor));
    // Descriptors give thousandths, and some write the descent without its minus sign: 212 and
    // -212 both become -0.212.
    return std::tuple(std::abs(pdf_dict_get_real(ctx, descriptor, PDF_NAME(Ascent))) / 1000,
                      -std::abs(pdf_dict_get_real(ctx, descriptor, PDF_NAME(Descent))) / 1000,
                      pdf_dict_get_name(ctx, dict, PDF_NAME(BaseFont)));
  });
  // A missing entry reads as 0 and fails here, so the descriptor counts only when it gives both
  // values, each under 3 times the font size.
  if (ascent > 0 && ascent < 3 && descent < 0 && descent > -3) {
    info.has_extent = true;
    info.ascent = ascent, info.descent = descent;
  } else {
    StandardExtent(name ? name : "", info);
  }
}

void FindFonts(Extractor& extractor, pdf_document* pdf, pdf_obj* resources, int depth, std::set<int>& seen) {
  // The page's own resources are depth 0, so forms down to depth 8 are searched. This limit also
  // ends the descent through direct forms, which `seen` cannot hold.
  if (!resources || depth > kMaxDepth) return;
  pdf_obj* fonts = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, resources, PDF_NAME(Font)); });
  const int count = Mu([&](fz_context* ctx) { return pdf_dict_len(ctx, fonts); });
  for (int i = 0; i < count; ++i) {
    pdf_obj* dict = Mu([&](fz_context* ctx) { return pdf_dict_get_val(ctx, fonts, i); });
    // Inside the loop, so that one broken font does not hide those after it.
    try {
      const fz_font* font = Mu([&](fz_context* ctx) {
        pdf_font_desc* desc = pdf_load_font(ctx, pdf, resources, dict);
        const fz_font* loaded = desc->font;
        pdf_drop_font(ctx, desc);  // MuPDF's store keeps it, so this is the font that the page's text used.
        return loaded;
      });
      auto [info, added] = extractor.fonts.try_emplace(font);
      // The first dictionary that leads to a font wins; a later one sharing it changes nothing.
      if (!added) continue;
      // Taken from the entry before it is resolved, since only the reference carries the object
      // number.
      info->second.number = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, dict); });
      ReadExtent(Mu([&](fz_context* ctx) { return pdf_resolve_indirect(ctx, dict); }), info->second);
    } catch (const Failure&) {
      // A font that does not load painted no text.
    }
  }
  pdf_obj* forms = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, resources, PDF_NAME(XObject)); });
  const int form_count = Mu([&](fz_context* ctx) { return pdf_dict_len(ctx, forms); });
  for (int i = 0; i < form_count; ++i) {
    pdf_obj* form = Mu([&](fz_context* ctx) { return pdf_dict_get_val(ctx, forms, i); });
    const int number = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, form); });
    // A form used in several places is searched once, and forms that paint each other in a circle
    // come to an end.
    if (number > 0 && !seen.insert(number).second) continue;
    // Images, and forms without resources of their own, give null, on which the call below returns
    // at once.
    pdf_obj* inner = Mu([&](fz_context* ctx) {
      return pdf_name_eq(ctx, pdf_dict_get(ctx, form, PDF_NAME(Subtype)), PDF_NAME(Form))
                 ? pdf_dict_get(ctx, form, PDF_NAME(Resources))
                 : nullptr;
    });
    FindFonts(extractor, pdf, inner, depth + 1, seen);
  }
}

Document& DocumentOf(const Extractor& extractor) {
  // The extractor holds handles and not pointers, so both are checked before the page is looked
  // up.
  if (!TheHandles().Contains(extractor.document.id, Kind::kDocument) ||
      !TheHandles().Contains(extractor.page_handle.id, Kind::kPage)) {
    throw Failure("the document of the text has been closed");
  }
  return Lookup(extractor.page_handle).document;
}

/// The object number of the style's font dictionary, or 0 when none is known.
int FontNumber(const Extractor& extractor, const Style& style) {
  // Uses `find`, so asking about an unknown font adds no entry to the map.
  const auto found = extractor.fonts.find(style.font);
  return found == extractor.fonts.end() ? 0 : found->second.number;
}

/// What the font's descriptor says: its flags and weight, each -1 when it has none.
struct Described {
  int flags = -1;
  int weight = -1;
  bool italic_angle = false;
};

Described Describe(Extractor& extractor, const Style& style) {
  const int number = FontNumber(extractor, style);
  // The defaults mean that the descriptor says nothing, which sends the callers on to the font's
  // name.
  if (!number) return {};
  Document& document = DocumentOf(extractor);
  // Loaded afresh for each query and released on return, so the extractor keeps no object of the
  // document alive.
  const HeldObj font(Mu([&](fz_context* ctx) { return pdf_load_object(ctx, document.pdf, number); }));
  return Mu([&](fz_context* ctx) {
    pdf_obj* dict = font.get();
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Subtype)), PDF_NAME(Type0))) {
      dict = pdf_array_get(ctx, pdf_dict_get(ctx, dict, PDF_NAME(DescendantFonts)), 0);
    }
    // This may be null. MuPDF's getters then give null or 0, and the fields keep their "none"
    // values.
    pdf_obj* descriptor = pdf_dict_get(ctx, dict, PDF_NAME(FontDescriptor));
    Described described;
    // Tested for its type first, because a missing /Flags would read as 0 and look like flags that
    // are all clear.
    if (pdf_is_int(ctx, pdf_dict_get(ctx, descriptor, PDF_NAME(Flags)))) {
      described.flags = pdf_dict_get_int(ctx, descriptor, PDF_NAME(Flags));
    }
    pdf_obj* weight = pdf_dict_gets(ctx, descriptor, "FontWeight");
    if (pdf_is_number(ctx, weight)) described.weight = pdf_to_int(ctx, weight);
    described.italic_angle = pdf_dict_get_real(ctx, descriptor, PDF_NAME(ItalicAngle)) != 0;
    return described;
  });
}

std::string_view NameOf(const Style& style) {
  const char* name = Mu([&](fz_context* ctx) { return fz_font_name(ctx, style.font); });
  std::string_view text = name ? name : "";
  // "ABCDEF+Arial" becomes "Arial". The size test makes sure that some name is left after the tag.
  // The view points into the font's own name, so it must not outlive the font.
  if (text.size() > 7 && text[6] == '+') text.remove_prefix(7);  // The tag of a subset.
  return text;
}

// Matches anywhere in the name and minds case, which is why callers list both "Bold" and "bold".
bool Names(std::string_view name, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (name.find(word) != std::string_view::npos) return true;
  }
  return false;
}

// The order matters, as the longer words contain the shorter ones: "SemiBold" must give 600 before
// "Bold" can give 700, and "ExtraLight" 200 before "Light" gives 300. 0 means that the name tells
// no weight, not that it is regular.
int WeightByName(std::string_view name) {
  if (Names(name, {"Thin", "Hairline"})) return 100;
  if (Names(name, {"ExtraLight", "UltraLight"})) return 200;
  if (Names(name, {"ExtraBold", "UltraBold"})) return 800;
  if (Names(name, {"SemiBold", "Semibold", "DemiBold", "Demibold", "Demi"})) return 600;
  if (Names(name, {"Black", "Heavy"})) return 900;
  if (Names(name, {"Bold", "bold"})) return 700;
  if (Names(name, {"Light"})) return 300;
  if (Names(name, {"Medium"})) return 500;
  return 0;
}

}  // namespace

void FindFonts(Extractor& extractor, const Page& page) {
  // A page may take its resources from a node above it in the page tree.
  pdf_obj* resources = Mu([&](fz_context* ctx) { return InheritedEntry(ctx, page.dict, PDF_NAME(Resources)); });
  std::set<int> seen;
  FindFonts(extractor, page.document.pdf, resources, 0, seen);
}

VEZ_Obj FontOf(Extractor& extractor, const Style& style) {
  const int number = FontNumber(extractor, style);
  if (!number) throw Failure("the font of the style is not among the resources of its page");
  Document& document = DocumentOf(extractor);
  // A reference is handed out, not the dictionary itself. `HeldObj` drops this one on return,
  // after `HandleOf` has used it.
  const HeldObj reference(Mu([&](fz_context* ctx) { return pdf_new_indirect(ctx, document.pdf, number, 0); }));
  return HandleOf(document, reference.get());
}

std::int32_t WeightOf(Extractor& extractor, const Style& style) {
  const Described described = Describe(extractor, style);
  // Values under 100 are passed over and high ones cut: 50 leaves the flags to decide, 950 gives
  // 900.
  if (described.weight >= 100) return std::min(described.weight, 900);
  // The test for -1 is needed, since -1 has every bit set and would pass for force bold.
  if (described.flags >= 0 && (described.flags & kForceBold)) return 700;
  if (const int by_name = WeightByName(NameOf(style))) return by_name;
  return Mu([&](fz_context* ctx) { return fz_font_is_bold(ctx, style.font); }) ? 700 : 400;
}

bool IsItalic(Extractor& extractor, const Style& style) {
  const Described described = Describe(extractor, style);
  // Signs of a slant settle the matter; without them the name and then MuPDF are still asked.
  if (described.flags >= 0 && ((described.flags & kItalic) || described.italic_angle)) return true;
  return Names(NameOf(style), {"Italic", "Oblique", "italic", "oblique"}) ||
         Mu([&](fz_context* ctx) { return fz_font_is_italic(ctx, style.font); });
}

bool IsSerif(Extractor& extractor, const Style& style) {
  // Many producers leave the flag clear whatever the face: a clear flag leaves the name to say.
  const Described described = Describe(extractor, style);
  if (described.flags >= 0 && (described.flags & kSerif)) return true;
  const std::string_view name = NameOf(style);
  // Before the serif words, because a name such as "SansSerif" contains "Serif" as well.
  if (Names(name, {"Sans", "sans", "Helvetica", "Arial"})) return false;
  return Names(name, {"Times", "Serif", "Roman", "Georgia", "Garamond", "Cambria", "Palatino", "Bookman", "Century",
                      "Baskerville", "Minion", "Caslon", "Courier"}) ||
         Mu([&](fz_context* ctx) { return fz_font_is_serif(ctx, style.font); });
}

// The name goes out without its subset tag, which `NameOf` has cut off.
std::u16string FontNameOf(const Style& style) { return Utf16(NameOf(style)); }

}  // namespace quire::engine::text
