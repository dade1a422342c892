// Font handles, and what a font dictionary says of its font: names, kind, style flags and metrics. Where the
// dictionary is silent (a standard font has no descriptor), MuPDF's loaded font answers.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/trap.h"
#include "engine/documents/reads.h"
#include "engine/fonts/font.h"
#include "engine/fonts/fonts_model.h"

namespace quire::engine {
namespace {

/// The documents' font tables, by document handle.
std::unordered_map<std::uint32_t, std::uint32_t>& FontTables() {
  // Deliberately not deleted, since ~DocumentFonts erases from it and may run late in the shutdown
  // of the program.
  static auto* const tables = new std::unordered_map<std::uint32_t, std::uint32_t>;  // As long as the handles.
  return *tables;
}

constexpr int kSerif = PDF_FD_NONSYMBOLIC | PDF_FD_SERIF;
constexpr int kSans = PDF_FD_NONSYMBOLIC;
constexpr int kFixed = PDF_FD_NONSYMBOLIC | PDF_FD_FIXED_PITCH;
constexpr int kItalic = PDF_FD_ITALIC;

// The index in this table is the font's type number: StandardFontNamed returns it and
// StandardFontOf takes it, so the order must not change. The metrics are in thousandths of the
// font size, as in a descriptor.
constexpr StandardFont kStandardFonts[] = {
    {"Times-Roman", 683, -217, kSerif},
    {"Times-Bold", 683, -217, kSerif},
    {"Times-Italic", 683, -217, kSerif | kItalic},
    {"Times-BoldItalic", 683, -217, kSerif | kItalic},
    {"Helvetica", 718, -207, kSans},
    {"Helvetica-Bold", 718, -207, kSans},
    {"Helvetica-Oblique", 718, -207, kSans | kItalic},
    {"Helvetica-BoldOblique", 718, -207, kSans | kItalic},
    {"Courier", 629, -157, kFixed},
    {"Courier-Bold", 629, -157, kFixed},
    {"Courier-Oblique", 629, -157, kFixed | kItalic},
    {"Courier-BoldOblique", 629, -157, kFixed | kItalic},
    {"Symbol", 1010, -293, PDF_FD_SYMBOLIC},       // no ascender is given: the bounding box's
    {"ZapfDingbats", 820, -143, PDF_FD_SYMBOLIC},  // likewise
};

/// The dictionary of a font that holds one, of a document still open.
pdf_obj* DictOf(const Font& font) {
  // Called only for its checks: it throws when the font is bound to nothing or its document can't
  // be had, before the dictionary is touched.
  font.document();
  return font.dict;
}

// Empty when the key is absent or its value is not a name, so callers compare the result without a
// check for null. The string is a copy and doesn't depend on the PDF object afterwards.
std::string NameAt(pdf_obj* dict, const char* key) {
  const char* name = Mu([&](fz_context* ctx) { return pdf_to_name(ctx, pdf_dict_gets(ctx, dict, key)); });
  return name;
}

bool Has(pdf_obj* dict, const char* key) {
  return Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, dict, key) != nullptr; });
}

/// The font that describes the glyphs: the descendant of a composite font, the font itself otherwise.
pdf_obj* GlyphFont(pdf_obj* dict) {
  // Widths and the descriptor of a Type0 font stand in its descendant, so code that reads them
  // goes through here first. The result is borrowed from `dict`, not a new reference.
  if (NameAt(dict, "Subtype") != "Type0") return dict;
  pdf_obj* descendant =
      Mu([&](fz_context* ctx) { return pdf_array_get(ctx, pdf_dict_gets(ctx, dict, "DescendantFonts"), 0); });
  if (!descendant) throw Failure("the composite font has no descendant font");
  return descendant;
}

// Null when the font has no descriptor, which is usual for a standard font. A composite font
// without a descendant throws instead, and so do the queries built on this.
pdf_obj* DescriptorOf(pdf_obj* dict) { return Get(GlyphFont(dict), "FontDescriptor"); }

/// The name without a subset tag ("ABCDEF+").
std::string_view Untagged(std::string_view name) {
  // Six capitals, a plus and at least one more character are required: "ABCDEF+Courier" becomes
  // "Courier", while "ABCDEF+" alone stays whole. The result is a view into the argument, which
  // must outlive it.
  if (name.size() > 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; })) {
    name.remove_prefix(7);
  }
  return name;
}

/// The number of a standard font's name (a subset tag aside), or `VEZ_e_null_font`.
int32_t StandardFontNamed(std::string_view name) {
  // The match is exact and case-sensitive: "ABCDEF+Helvetica-Bold" gives 5, but "Helvetica,Bold"
  // is not found.
  name = Untagged(name);
  for (int32_t type = 0; type < static_cast<int32_t>(std::size(kStandardFonts)); ++type) {
    if (name == kStandardFonts[type].name) return type;
  }
  return VEZ_e_null_font;
}

// Goes by subtype and name alone, so an embedded font that bears a standard name counts as well.
// Composite, Type 3 and multiple master fonts give `VEZ_e_null_font` whatever they are called.
int StandardType(pdf_obj* dict) {
  const std::string subtype = NameAt(dict, "Subtype");
  if (subtype != "Type1" && subtype != "TrueType") return VEZ_e_null_font;
  return StandardFontNamed(NameAt(dict, "BaseFont"));
}

// A descriptor decides alone: if it lacks /Flags the answer is 0, and the table of standard fonts
// is not asked. The table serves only fonts without a descriptor.
int FlagsOf(pdf_obj* dict) {
  if (pdf_obj* descriptor = DescriptorOf(dict)) {
    return Mu([&](fz_context* ctx) { return pdf_dict_get_int(ctx, descriptor, PDF_NAME(Flags)); });
  }
  const int type = StandardType(dict);
  return type == VEZ_e_null_font ? 0 : StandardFontOf(type).flags;
}

/// A number of the descriptor, if it has it.
bool DescriptorNumber(pdf_obj* dict, const char* key, double& out) {
  pdf_obj* descriptor = DescriptorOf(dict);
  // `out` is left as it was when the number is missing, so the caller can go on to its next
  // source. An entry that is present but not a number counts as found and reads as 0.
  if (!descriptor || !Has(descriptor, key)) return false;
  out = Mu([&](fz_context* ctx) { return pdf_to_real(ctx, pdf_dict_gets(ctx, descriptor, key)); });
  return true;
}

/// What MuPDF makes of the font: its metrics where the dictionary has none.
struct Loaded {
  // All three are in thousandths of the font size, to match the descriptor's numbers and
  // kStandardFonts.
  double ascent = 0;
  double descent = 0;
  double max_width = 0;
};

Loaded Load(Font& font) {
  Document& document = font.document();
  pdf_obj* dict = font.dict;
  return Mu([&](fz_context* ctx) {
    Loaded loaded;
    // Stands before fz_try because there is nothing to drop if loading itself fails; the error
    // then leaves through Mu.
    pdf_font_desc* desc = pdf_load_font(ctx, document.pdf, nullptr, dict);
    fz_try(ctx) {
      // MuPDF gives the ascender and descender as fractions of the font size: 0.718 becomes 718.
      // The widths below are in thousandths already and are not scaled.
      loaded.ascent = fz_font_ascender(ctx, desc->font) * 1000.0;
      loaded.descent = fz_font_descender(ctx, desc->font) * 1000.0;
      // Starts from the default width, which holds for codes outside every range of hmtx; each
      // range then has one width for all its codes.
      int widest = desc->dhmtx.w;
      for (int i = 0; i < desc->hmtx_len; ++i) widest = std::max(widest, desc->hmtx[i].w);
      loaded.max_width = widest;
    }
    fz_always(ctx) { pdf_drop_font(ctx, desc); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return loaded;
  });
}

/// The widest of the widths that the dictionary gives: /Widths of a simple font, /W and /DW of a CID font.
double GivenMaxWidth(pdf_obj* dict) {
  // Gives 0 when there are no widths to read, which VEZ_FontGetMaxWidth takes as the sign to ask
  // MuPDF. Simple and CID fonts keep their widths under different keys, so both are tried on the
  // same dictionary.
  pdf_obj* glyphs = GlyphFont(dict);
  return Mu([&](fz_context* ctx) {
    double widest = 0;
    if (pdf_obj* widths = pdf_dict_get(ctx, glyphs, PDF_NAME(Widths))) {
      for (int i = 0, n = pdf_array_len(ctx, widths); i < n; ++i) {
        widest = std::max<double>(widest, pdf_array_get_real(ctx, widths, i));
      }
      // A Type 3 font's widths are in its glyph space, which its matrix takes to text space.
      if (pdf_obj* matrix = pdf_dict_get(ctx, glyphs, PDF_NAME(FontMatrix))) {
        // With the common matrix scale of 0.001 the factor is 1 and nothing changes; with 0.01 a
        // width of 50 becomes 500.
        widest *= pdf_array_get_real(ctx, matrix, 0) * 1000;
      }
    }
    if (pdf_obj* w = pdf_dict_get(ctx, glyphs, PDF_NAME(W))) {
      // /DW is looked at only beside a /W; a CID font without /W leaves the result at 0.
      widest = std::max<double>(widest, pdf_dict_get_real(ctx, glyphs, PDF_NAME(DW)));
      // /W mixes two forms: a first glyph with an array of widths (two elements), and first, last
      // and one shared width (three elements). In [3 [500 600] 10 20 750] the first step sees 600
      // and moves to index 2, the second reads 750 at index 4 and ends at 5. In a truncated array
      // the missing element reads as 0, and the index still advances.
      for (int i = 0, n = pdf_array_len(ctx, w); i < n;) {
        pdf_obj* second = pdf_array_get(ctx, w, i + 1);
        if (pdf_is_array(ctx, second)) {
          for (int j = 0, m = pdf_array_len(ctx, second); j < m; ++j) {
            widest = std::max<double>(widest, pdf_array_get_real(ctx, second, j));
          }
          i += 2;
        } else {
          widest = std::max<double>(widest, pdf_array_get_real(ctx, w, i + 2));
          i += 3;
        }
      }
    }
    return widest;
  });
}

bool IsEmbedded(pdf_obj* dict) {
  // The three keys stand for the three forms of embedded font file; one of them is enough. For a
  // composite font the descriptor is that of the descendant.
  pdf_obj* descriptor = DescriptorOf(dict);
  return descriptor && (Has(descriptor, "FontFile") || Has(descriptor, "FontFile2") || Has(descriptor, "FontFile3"));
}

// Judged by the /Subtype of the /FontFile3 stream, without opening the font data. A font that is
// not embedded, or is embedded under another key, is answered with false.
bool IsCFF(pdf_obj* dict) {
  pdf_obj* descriptor = DescriptorOf(dict);
  if (!descriptor) return false;
  pdf_obj* file = Get(descriptor, "FontFile3");
  if (!file) return false;
  const std::string subtype = NameAt(file, "Subtype");
  return subtype == "Type1C" || subtype == "CIDFontType0C" || subtype == "OpenType";
}

/// Answers through `out` a flag of the font's descriptor.
VEZ_Status Flag(const char* function, VEZ_Font font, int flag, VEZ_Bool* out) {
  // `function` is passed in because __func__ here would name this helper and not the API call that
  // Trap is to report on.
  return Trap(function, [&] { *out = (FlagsOf(DictOf(Lookup(font))) & flag) != 0; });
}

}  // namespace

const StandardFont& StandardFontOf(int32_t type) {
  // Numbers can come from outside, so the range is checked before the table is indexed. The
  // callers in this file test for `VEZ_e_null_font` first and don't rely on this failure.
  if (type < 0 || type >= static_cast<int32_t>(std::size(kStandardFonts))) {
    throw Failure("there is no standard font " + std::to_string(type) + " (0 to 13)");
  }
  return kStandardFonts[type];
}

// Takes its own reference to the dictionary, which ~Font gives back. The document is remembered by
// handle and not by pointer, so that each use looks it up anew. Null for both makes a font bound
// to nothing.
Font::Font(Document* document, pdf_obj* dict)
    : document_handle(document ? document->handle : 0), dict(dict ? pdf_keep_obj(Context(), dict) : nullptr) {}

Document& Font::document() const {
  // Both are needed: a font made from no object has neither, and every query that needs the
  // dictionary ends here for it.
  if (!document_handle || !dict) throw Failure("the font is bound to no font dictionary");
  return OpenDocument(VEZ_PDFDoc{document_handle});
}

// Dropping null does nothing, so an unbound font needs no special case.
Font::~Font() { pdf_drop_obj(Context(), dict); }

// The table of a document is made at the first request and then found again through FontTables. It
// is itself an entry among the handles, and FontTables holds just its number.
DocumentFonts& FontsOf(Document& document) {
  auto& tables = FontTables();
  if (const auto found = tables.find(document.handle); found != tables.end()) {
    return static_cast<DocumentFonts&>(TheHandles().Find(found->second, Kind::kFontFiles, "font table"));
  }
  auto fonts = std::make_unique<DocumentFonts>();
  // Must be set, since the destructor uses it as the key to erase.
  fonts->owner = document.handle;
  // Taken before the move below; moving the unique_ptr leaves the object itself in place.
  DocumentFonts& made = *fonts;
  tables[document.handle] = TheHandles().Add(Kind::kFontFiles, std::move(fonts));
  return made;
}

// Removes the number when the table goes, so that FontsOf doesn't look up an entry that no longer
// exists.
DocumentFonts::~DocumentFonts() { FontTables().erase(owner); }

// Unlike FontHandleOf, makes a new handle at each call, even for the same dictionary, and sets no
// owner on it.
VEZ_Font NewFont(Document& document, pdf_obj* dict) {
  return Register<VEZ_Font>(std::make_unique<Font>(&document, dict));
}

VEZ_Font FontHandleOf(Document& document, pdf_obj* font_dict) {
  if (!font_dict) return {};
  // An indirect object is known by its number, because separate references to it can be different
  // pointers. A direct dictionary has no number (0 here) and is known by its address.
  const int number =
      Mu([&](fz_context* ctx) { return pdf_is_indirect(ctx, font_dict) ? pdf_to_num(ctx, font_dict) : 0; });
  const auto key = number ? static_cast<std::uintptr_t>(number) : reinterpret_cast<std::uintptr_t>(font_dict);
  auto& handles = FontsOf(document).handles;
  if (const auto found = handles.find(key); found != handles.end()) {
    // The caller may have destroyed the handle meanwhile; VEZ_FontDestroy doesn't touch this map.
    // The dead entry is then removed and a new handle made.
    if (TheHandles().Contains(found->second, Kind::kFont)) return VEZ_Font{found->second};
    handles.erase(found);
  }
  // This one goes with the document.
  auto entity = std::make_unique<Font>(&document, font_dict);
  // Set before registering, while the entity is still at hand; the move below empties the pointer.
  entity->owner = document.handle;
  const VEZ_Font font = Register<VEZ_Font>(std::move(entity));
  handles[key] = font.id;
  return font;
}

pdf_obj* FontDictOf(VEZ_Font font) {
  const Font& held = Lookup(font);
  // The unbound font is answered with null here, because DictOf would throw for it. The pointer is
  // borrowed: the font keeps the reference.
  return held.dict ? DictOf(held) : nullptr;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FontCreateFromObj(VEZ_Obj font, VEZ_Font* out) {
  return Trap(__func__, [&] {
    // A null object is a valid request for an unbound font, which can be given a dictionary later
    // with VEZ_FontAssign.
    if (!font.id) {
      *out = Register<VEZ_Font>(std::make_unique<Font>(nullptr, nullptr));
      return;
    }
    pdf_obj* dict = ObjOf(font);
    // Checked once here so that the queries can take `dict` for a dictionary. Its /Type and
    // /Subtype are not looked at.
    if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, dict); })) throw Failure("the object is no font dictionary");
    *out = NewFont(DocumentOf(font), dict);
  });
}

// Makes `to` name the dictionary that `from` names, without copying it. Each holds its own
// reference, so either can be destroyed alone. Assigning from an unbound font unbinds the target;
// the target's owner stays as it was.
VEZ_Status VEZ_FontAssign(VEZ_Font to, VEZ_Font from) {
  return Trap(__func__, [&] {
    Font& target = Lookup(to);
    Font& source = Lookup(from);
    if (&target == &source) return;
    pdf_obj* kept = source.dict ? pdf_keep_obj(Context(), source.dict) : nullptr;
    pdf_drop_obj(Context(), target.dict);
    target.dict = kept;
    target.document_handle = source.document_handle;
  });
}

// Ends the handle, and with the font its reference to the dictionary; the font dictionary in the
// document is not removed.
VEZ_Status VEZ_FontDestroy(VEZ_Font font) {
  return Trap(__func__, [&] { Unregister(font); });
}

VEZ_Status VEZ_FontGetDescendant(VEZ_Font font, VEZ_Font* out) {
  return Trap(__func__, [&] {
    Font& held = Lookup(font);
    pdf_obj* dict = DictOf(held);
    // GlyphFont returns any other font itself, so without this check a simple font would pass as
    // its own descendant.
    if (NameAt(dict, "Subtype") != "Type0") throw Failure("only a composite (Type0) font has a descendant font");
    *out = NewFont(held.document(), GlyphFont(dict));
  });
}

VEZ_Status VEZ_FontGetType(VEZ_Font font, int32_t* out) {
  return Trap(__func__, [&] {
    const std::string subtype = NameAt(DictOf(Lookup(font)), "Subtype");
    static constexpr std::pair<std::string_view, int32_t> kTypes[] = {
        {"Type1", VEZ_e_Type1},           {"TrueType", VEZ_e_TrueType}, {"MMType1", VEZ_e_MMType1},
        {"Type3", VEZ_e_Type3},           {"Type0", VEZ_e_Type0},       {"CIDFontType0", VEZ_e_CIDType0},
        {"CIDFontType2", VEZ_e_CIDType2},
    };
    // The comparison is exact; a missing /Subtype reads as the empty string, matches nothing and
    // fails below.
    for (const auto& [name, type] : kTypes) {
      if (subtype == name) {
        *out = type;
        return;
      }
    }
    throw Failure("the font dictionary has no known /Subtype ('" + subtype + "')");
  });
}

// Decided by exclusion, so a Type 3 font counts as simple, and so does a dictionary without a
// /Subtype, which VEZ_FontGetType refuses.
VEZ_Status VEZ_FontIsSimple(VEZ_Font font, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const std::string subtype = NameAt(DictOf(Lookup(font)), "Subtype");
    *out = subtype != "Type0" && subtype != "CIDFontType0" && subtype != "CIDFontType2";
  });
}

VEZ_Status VEZ_FontIsCFF(VEZ_Font font, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = IsCFF(DictOf(Lookup(font))); });
}

VEZ_Status VEZ_FontIsEmbedded(VEZ_Font font, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = IsEmbedded(DictOf(Lookup(font))); });
}

// These six differ only in the descriptor bit they ask for. FlagsOf supplies the bits, from the
// table of standard fonts when there is no descriptor: Courier without one is fixed-width.
VEZ_Status VEZ_FontIsAllCap(VEZ_Font font, VEZ_Bool* out) { return Flag(__func__, font, PDF_FD_ALL_CAP, out); }
VEZ_Status VEZ_FontIsForceBold(VEZ_Font font, VEZ_Bool* out) { return Flag(__func__, font, PDF_FD_FORCE_BOLD, out); }
VEZ_Status VEZ_FontIsItalic(VEZ_Font font, VEZ_Bool* out) { return Flag(__func__, font, PDF_FD_ITALIC, out); }
VEZ_Status VEZ_FontIsSymbolic(VEZ_Font font, VEZ_Bool* out) { return Flag(__func__, font, PDF_FD_SYMBOLIC, out); }
VEZ_Status VEZ_FontIsSerif(VEZ_Font font, VEZ_Bool* out) { return Flag(__func__, font, PDF_FD_SERIF, out); }
VEZ_Status VEZ_FontIsFixedWidth(VEZ_Font font, VEZ_Bool* out) { return Flag(__func__, font, PDF_FD_FIXED_PITCH, out); }

VEZ_Status VEZ_FontIsHorizontalMode(VEZ_Font font, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* dict = DictOf(Lookup(font));
    // A composite font writes vertically through a CMap of vertical writing: a -V name, or /WMode 1.
    pdf_obj* encoding = Get(dict, "Encoding");
    const bool vertical = Mu([&](fz_context* ctx) {
      // "Identity-V" is vertical and "Identity-H" is not. For an embedded CMap only the stream's
      // dictionary is read, not the CMap program. With no /Encoding the answer is horizontal.
      if (pdf_is_name(ctx, encoding)) {
        const std::string_view name = pdf_to_name(ctx, encoding);
        return name.size() > 2 && name.substr(name.size() - 2) == "-V";
      }
      return pdf_is_stream(ctx, encoding) && pdf_dict_get_int(ctx, encoding, PDF_NAME(WMode)) == 1;
    });
    *out = !vertical;
  });
}

VEZ_Status VEZ_FontGetName(VEZ_Font font, const char** out) {
  return Trap(__func__, [&] {
    Font& held = Lookup(font);
    pdf_obj* dict = DictOf(held);
    // The text is kept in the font because the caller gets a bare pointer. The pointer holds until
    // the next name query on this handle or the handle's end. The name still has its subset tag; a
    // font without /BaseFont, such as a Type 3 font, answers with /Name, or with an empty string.
    held.text = NameAt(dict, Has(dict, "BaseFont") ? "BaseFont" : "Name");
    *out = held.text.c_str();
  });
}

VEZ_Status VEZ_FontGetFamilyName(VEZ_Font font, const char** out) {
  return Trap(__func__, [&] {
    Font& held = Lookup(font);
    pdf_obj* dict = DictOf(held);
    std::string family;
    if (pdf_obj* descriptor = DescriptorOf(dict)) {
      family =
          Mu([&](fz_context* ctx) { return pdf_to_text_string(ctx, pdf_dict_gets(ctx, descriptor, "FontFamily")); });
    }
    // Also reached when the descriptor has no /FontFamily, since that reads as an empty string.
    if (family.empty()) {
      // The name without its tag and style: "Helvetica-BoldOblique" is of the family Helvetica.
      const std::string full = NameAt(GlyphFont(dict), Has(dict, "BaseFont") ? "BaseFont" : "Name");
      // `full` must be a named string, as `name` is only a view into it. "ABCDEF+Times-Bold" is
      // cut to "Times-Bold" and then to "Times"; a name without hyphen or comma stays whole.
      const std::string_view name = Untagged(full);
      family = name.substr(0, name.find_first_of("-,"));
    }
    // The same store that VEZ_FontGetName uses, so asking for the family invalidates a name
    // pointer got earlier from this handle.
    held.text = family;
    *out = held.text.c_str();
  });
}

VEZ_Status VEZ_FontGetStandardType1FontType(VEZ_Font font, int32_t* out) {
  return Trap(__func__, [&] { *out = StandardType(DictOf(Lookup(font))); });
}

VEZ_Status VEZ_FontGetAscent(VEZ_Font font, double* out) {
  return Trap(__func__, [&] {
    Font& held = Lookup(font);
    pdf_obj* dict = DictOf(held);
    // The sources go from the document's own word to the costliest: the descriptor, then the table
    // of standard fonts, then loading the font in MuPDF.
    if (DescriptorNumber(dict, "Ascent", *out)) return;
    const int type = StandardType(dict);
    *out = type == VEZ_e_null_font ? Load(held).ascent : StandardFontOf(type).ascent;
  });
}

// Works as VEZ_FontGetAscent does, with the same order of sources. A descent below the baseline is
// negative, as -207 for Helvetica; a descriptor's number is passed on with the sign it has.
VEZ_Status VEZ_FontGetDescent(VEZ_Font font, double* out) {
  return Trap(__func__, [&] {
    Font& held = Lookup(font);
    pdf_obj* dict = DictOf(held);
    if (DescriptorNumber(dict, "Descent", *out)) return;
    const int type = StandardType(dict);
    *out = type == VEZ_e_null_font ? Load(held).descent : StandardFontOf(type).descent;
  });
}

VEZ_Status VEZ_FontGetMissingWidth(VEZ_Font font, double* out) {
  return Trap(__func__, [&] {
    // 0 is the default that PDF gives /MissingWidth, so no other source is asked.
    if (!DescriptorNumber(DictOf(Lookup(font)), "MissingWidth", *out)) *out = 0;
  });
}

VEZ_Status VEZ_FontGetMaxWidth(VEZ_Font font, double* out) {
  return Trap(__func__, [&] {
    Font& held = Lookup(font);
    pdf_obj* dict = DictOf(held);
    // A /MaxWidth in the descriptor is taken at its word, even if it is 0; the widths are not
    // compared with it.
    if (DescriptorNumber(dict, "MaxWidth", *out)) return;
    *out = GivenMaxWidth(dict);
    // 0 means that the dictionary gave no usable widths, as for a standard font without /Widths,
    // and MuPDF's own are used. A Type 3 font is left at 0 and not loaded for this.
    if (*out == 0 && NameAt(dict, "Subtype") != "Type3") *out = Load(held).max_width;
  });
}
}  // extern "C"
