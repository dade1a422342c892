// Subsetting before a save: the fonts that this engine embedded with subsetting keep only the glyphs that the
// document shows. Each is cut from its whole file every time, so a later save of more text has all of its glyphs.
//
// What is shown is read from the content of every page, of the forms they draw and of their annotations'
// appearances: the strings shown while one of these fonts is selected. Glyphs keep their numbers in the subset,
// so nothing that shows them changes. Content that fails to be read (damaged, inflating past the bound that
// reading content keeps to, or of forms nested too deep) may show anything: the fonts then keep every glyph.
#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/documents/content_size.h"
#include "engine/documents/support.h"
#include "engine/fonts/font_objects.h"
#include "engine/fonts/fonts_model.h"
#include "engine/fonts/sfnt.h"

namespace quire::engine {
namespace {

/// The codes shown in each subset font, by its dictionary's number.
using Shown = std::unordered_map<int, std::set<std::uint32_t>>;

/// How deep forms may draw forms: a file whose forms nest deeper fails the scan, and its fonts keep every glyph.
constexpr int kMostNested = 64;

/// A content processor that only listens to the text state and the strings shown.
struct Scan {
  pdf_processor super;
  pdf_obj* resources;
  const std::unordered_map<int, bool>* fonts;  // number: composite
  Shown* shown;
  std::set<std::pair<int, pdf_obj*>>* forms_seen;  // by number, and the resources it was read with
  int font;                                        // the number of the selected font if it is one of ours, else 0
  std::vector<int>* saved;                         // the font of each graphics state that `q` saved
  int nested;                                      // forms within forms
  bool failed;
};

Scan* ScanOf(pdf_processor* proc) { return reinterpret_cast<Scan*>(proc); }

void Record(fz_context* ctx, Scan* scan, const unsigned char* text, size_t length) {
  if (!scan->font || scan->failed) return;
  const bool composite = scan->fonts->at(scan->font);
  try {
    auto& codes = (*scan->shown)[scan->font];
    if (composite) {
      for (size_t i = 0; i + 1 < length; i += 2) codes.insert(static_cast<std::uint32_t>(text[i] << 8 | text[i + 1]));
    } else {
      for (size_t i = 0; i < length; ++i) codes.insert(text[i]);
    }
  } catch (...) {
    scan->failed = true;
  }
  if (scan->failed) fz_throw(ctx, FZ_ERROR_GENERIC, "out of memory");
}

void OnTf(fz_context* ctx, pdf_processor* proc, const char* name, pdf_font_desc*, float) {
  Scan* scan = ScanOf(proc);
  pdf_obj* dict = pdf_dict_gets(ctx, pdf_dict_get(ctx, scan->resources, PDF_NAME(Font)), name);
  const int number = pdf_is_indirect(ctx, dict) ? pdf_to_num(ctx, dict) : 0;
  scan->font = scan->fonts->count(number) ? number : 0;
}

void OnTj(fz_context* ctx, pdf_processor* proc, char* text, size_t length) {
  Record(ctx, ScanOf(proc), reinterpret_cast<const unsigned char*>(text), length);
}

void OnTJ(fz_context* ctx, pdf_processor* proc, pdf_obj* array) {
  for (int i = 0, n = pdf_array_len(ctx, array); i < n; ++i) {
    pdf_obj* item = pdf_array_get(ctx, array, i);
    if (pdf_is_string(ctx, item)) {
      Record(ctx, ScanOf(proc), reinterpret_cast<const unsigned char*>(pdf_to_str_buf(ctx, item)),
             pdf_to_str_len(ctx, item));
    }
  }
}

void OnDquote(fz_context* ctx, pdf_processor* proc, float, float, char* text, size_t length) {
  OnTj(ctx, proc, text, length);
}

void OnQ(fz_context* ctx, pdf_processor* proc) {
  Scan* scan = ScanOf(proc);
  try {
    scan->saved->push_back(scan->font);
  } catch (...) {
    scan->failed = true;
  }
  if (scan->failed) fz_throw(ctx, FZ_ERROR_GENERIC, "out of memory");
}

void OnUnQ(fz_context*, pdf_processor* proc) {
  Scan* scan = ScanOf(proc);
  if (scan->saved->empty()) return;
  scan->font = scan->saved->back();
  scan->saved->pop_back();
}

void ScanForm(fz_context* ctx, Scan* scan, pdf_obj* form, pdf_obj* outer_resources);

void OnDoForm(fz_context* ctx, pdf_processor* proc, const char*, pdf_obj* form, pdf_obj*) {
  Scan* scan = ScanOf(proc);
  ScanForm(ctx, scan, form, scan->resources);
}

/// A form's content, once for each set of resources that it is read with (its own, or else those of what draws
/// it): what it shows is the same each time. So a form that draws itself is read once.
void ScanForm(fz_context* ctx, Scan* scan, pdf_obj* form, pdf_obj* outer_resources) {
  if (!pdf_is_stream(ctx, form)) return;
  pdf_obj* resources = pdf_dict_get(ctx, form, PDF_NAME(Resources));
  if (!resources) resources = outer_resources;
  bool fresh = true;
  try {
    fresh = scan->forms_seen->insert({pdf_to_num(ctx, form), pdf_resolve_indirect(ctx, resources)}).second;
  } catch (...) {
    scan->failed = true;
  }
  if (scan->failed) fz_throw(ctx, FZ_ERROR_GENERIC, "out of memory");
  if (!fresh) return;
  if (scan->nested >= kMostNested) {
    scan->failed = true;
    fz_throw(ctx, FZ_ERROR_GENERIC, "forms nest too deeply");
  }
  pdf_obj* outer = scan->resources;
  const int font = scan->font;
  const std::size_t depth = scan->saved->size();
  scan->resources = resources;
  ++scan->nested;
  fz_try(ctx) { pdf_process_contents(ctx, &scan->super, pdf_get_bound_document(ctx, form), resources, form, nullptr); }
  fz_always(ctx) {
    scan->resources = outer;
    scan->font = font;
    scan->saved->resize(std::min(depth, scan->saved->size()));
    --scan->nested;
  }
  fz_catch(ctx) { fz_rethrow(ctx); }
}

/// Throws when the content of page `index` inflates past the bound that reading content keeps to.
void CheckPageContent(fz_context* ctx, pdf_document* doc, int index) {
  pdf_page* page = pdf_load_page(ctx, doc, index);
  fz_try(ctx) { CheckContentSize(ctx, page); }
  fz_always(ctx) { fz_drop_page(ctx, &page->super); }
  fz_catch(ctx) { fz_rethrow(ctx); }
}

/// The codes that the document shows in each of `fonts`.
Shown ShownCodes(Document& document, const std::unordered_map<int, bool>& fonts) {
  Shown shown;
  std::set<std::pair<int, pdf_obj*>> forms_seen;
  std::vector<int> saved;
  Mu([&](fz_context* ctx) {
    pdf_document* doc = document.pdf;
    Scan* scan = static_cast<Scan*>(pdf_new_processor(ctx, sizeof(Scan)));
    scan->super.op_Tf = OnTf;
    scan->super.op_Tj = OnTj;
    scan->super.op_squote = OnTj;
    scan->super.op_dquote = OnDquote;
    scan->super.op_TJ = OnTJ;
    scan->super.op_q = OnQ;
    scan->super.op_Q = OnUnQ;
    scan->super.op_Do_form = OnDoForm;
    scan->fonts = &fonts;
    scan->shown = &shown;
    scan->forms_seen = &forms_seen;
    scan->saved = &saved;
    fz_try(ctx) {
      for (int i = 0, n = pdf_count_pages(ctx, doc); i < n; ++i) {
        CheckPageContent(ctx, doc, i);
        pdf_obj* page = pdf_lookup_page_obj(ctx, doc, i);
        pdf_obj* resources = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
        scan->resources = resources;
        scan->font = 0;
        saved.clear();
        pdf_obj* contents = pdf_dict_get(ctx, page, PDF_NAME(Contents));
        if (contents) pdf_process_contents(ctx, &scan->super, doc, resources, contents, nullptr);
        pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
        for (int a = 0, m = pdf_array_len(ctx, annots); a < m; ++a) {
          pdf_obj* normal = pdf_dict_getp(ctx, pdf_array_get(ctx, annots, a), "AP/N");
          if (pdf_is_stream(ctx, normal)) {
            ScanForm(ctx, scan, normal, resources);
          } else {
            for (int s = 0, k = pdf_dict_len(ctx, normal); s < k; ++s) {
              ScanForm(ctx, scan, pdf_dict_get_val(ctx, normal, s), resources);
            }
          }
        }
      }
      // A failure inside the content may have been passed over by the interpreter: what was read is not all.
      if (scan->failed) fz_throw(ctx, FZ_ERROR_GENERIC, "the content of the document cannot all be read");
    }
    fz_always(ctx) { pdf_drop_processor(ctx, &scan->super); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
  return shown;
}

/// A tag of six capitals that names this subset: another set of glyphs, another tag.
std::string TagOf(const std::vector<std::uint32_t>& glyphs, const std::string& name) {
  std::uint32_t hash = 2166136261u;
  const auto mix = [&](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * 16777619u;
  };
  for (const char c : name) mix(static_cast<unsigned char>(c));
  for (const std::uint32_t gid : glyphs) mix(gid);
  std::string tag(6, 'A');
  for (char& c : tag) {
    c = static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

void Cut(Document& document, const SubsetFont& made, const std::set<std::uint32_t>& codes) {
  const Sfnt whole(made.whole);
  std::vector<std::uint32_t> glyphs;
  std::vector<std::uint32_t> unicodes;
  if (made.composite) {
    for (const std::uint32_t gid : codes) {
      if (gid < whole.GlyphCount()) glyphs.push_back(gid);
    }
  } else {
    // A simple font keeps what each code of its encoding shows, and the characters that lead readers there.
    for (std::uint32_t code = 32; code < 256; ++code) {
      if (!codes.count(code)) continue;
      const std::uint32_t u = fz_unicode_from_windows_1252[code];
      unicodes.push_back(u);
      if (const std::uint32_t gid = whole.GlyphOf(u)) glyphs.push_back(gid);
    }
  }
  const std::string cut = whole.Subset(glyphs, unicodes);
  const std::string tagged = TagOf(glyphs, made.name) + "+" + made.name;
  std::map<std::uint32_t, std::uint32_t> characters;
  if (made.composite) {
    const auto all = whole.CharactersOfGlyphs();
    for (const std::uint32_t gid : glyphs) {
      if (const auto found = all.find(gid); found != all.end()) characters.insert(*found);
    }
  }
  pdf_document* doc = document.pdf;
  const HeldObj held(Mu([&](fz_context* ctx) { return pdf_load_object(ctx, doc, made.dict_num); }));
  pdf_obj* dict = held.get();
  pdf_obj* glyph_font = Mu([&](fz_context* ctx) {
    return made.composite ? pdf_array_get(ctx, pdf_dict_get(ctx, dict, PDF_NAME(DescendantFonts)), 0) : dict;
  });
  pdf_obj* descriptor = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, glyph_font, PDF_NAME(FontDescriptor)); });
  pdf_obj* file = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile2)); });
  if (!file) return;  // Someone took its file away: there is nothing to cut.
  UpdateCompressedStream(doc, file, cut, true);
  pdf_obj* widths = made.composite ? WidthsArray(doc, whole, glyphs) : nullptr;
  Mu([&](fz_context* ctx) {
    fz_try(ctx) {
      pdf_dict_put_name(ctx, dict, PDF_NAME(BaseFont), tagged.c_str());
      pdf_dict_put_name(ctx, glyph_font, PDF_NAME(BaseFont), tagged.c_str());
      pdf_dict_put_name(ctx, descriptor, PDF_NAME(FontName), tagged.c_str());
      if (widths) pdf_dict_put(ctx, glyph_font, PDF_NAME(W), widths);
    }
    fz_always(ctx) { pdf_drop_obj(ctx, widths); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
  if (made.composite) {
    pdf_obj* to_unicode = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, dict, PDF_NAME(ToUnicode)); });
    if (to_unicode) UpdateCompressedStream(doc, to_unicode, ToUnicodeCMap(characters), false);
  }
}

}  // namespace

void SubsetFonts(Document& document) {
  auto& subset = FontsOf(document).subset;
  if (subset.empty()) return;
  std::unordered_map<int, bool> fonts;
  for (const SubsetFont& made : subset) fonts[made.dict_num] = made.composite;
  Shown shown;
  bool read = true;
  try {
    shown = ShownCodes(document, fonts);
  } catch (const Failure&) {
    read = false;  // Content that cannot be read may show anything: every glyph stays.
  }
  static const std::set<std::uint32_t> kNone;
  for (const SubsetFont& made : subset) {
    if (!read) {
      std::set<std::uint32_t> every;
      const std::uint32_t end = made.composite ? Sfnt(made.whole).GlyphCount() : 256;
      for (std::uint32_t code = 0; code < end; ++code) every.insert(every.end(), code);
      Cut(document, made, every);
      continue;
    }
    const auto found = shown.find(made.dict_num);
    Cut(document, made, found == shown.end() ? kNone : found->second);
  }
}

}  // namespace quire::engine
