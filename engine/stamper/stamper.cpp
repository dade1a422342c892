// The stamper's C interface: its settings, its owners, and the three stamps.
#include "engine/stamper/stamper.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_set>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/fonts/font.h"
#include "engine/images/images.h"
#include "engine/metadata/metadata.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Puts a stamp on the pages of a set and keeps the settings that shape it. The setters only store
// values in the stamper; `Stamp` copies them when a stamp is made, so a later change leaves stamps
// already drawn alone. The three stamping calls share `Stamp` and differ in the callback that
// makes the form: pages are found first, then the form is made, a matrix is worked out per page,
// and only then is anything drawn. Deleting and finding stamps use the same page walk but need no
// stamper. The C functions run their bodies inside `Trap`, so the code below them reports errors
// by throwing.
StampSettings& SettingsOf(VEZ_Stamper stamper) { return Lookup(stamper).settings; }

/// The page dictionaries of the pages of `set`, found in one walk of the page tree: looking each page up alone
/// walks the kids of a wide tree again for every page.
std::vector<pdf_obj*> PagesIn(Document& document, VEZ_PageSet set) {
  // The walk below compares each page's number with the next one wanted and never goes back, so
  // these must be in ascending order without repeats.
  const std::vector<std::int32_t> numbers =
      PagesOf(set, Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document.pdf); }));
  // Borrowed pointers: the document holds the objects, and nothing here drops them.
  std::vector<pdf_obj*> found;
  found.reserve(numbers.size());
  struct Level {
    pdf_obj* kids;
    int next;
    int count;
  };
  // The open nodes from the root down to the current one, an explicit stack in place of recursion.
  std::vector<Level> path;
  // A node of kids reached twice would be walked as often as the paths that lead to it: twice as often on each
  // level of a tree that is made so.
  std::unordered_set<int> walked;
  const auto leaf = [&](pdf_obj* node) {  // Else its kids are the next level down.
    const auto [kids, count, number] = Mu([&](fz_context* ctx) {
      pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
      // -1 marks a node without a /Kids array, which counts as a page. An empty array gives 0
      // instead: an inner node with no pages, popped as soon as the walk looks at it.
      return std::tuple{kids, pdf_is_array(ctx, kids) ? pdf_array_len(ctx, kids) : -1, pdf_to_num(ctx, node)};
    });
    if (count < 0) return true;
    if (path.size() >= 64) throw Failure("the page tree is nested too deeply");
    // Direct nodes have number 0 and cannot be told apart this way; for them the depth limit is
    // what ends a descent.
    if (number && !walked.insert(number).second) throw Failure("the page tree holds one of its nodes twice");
    path.push_back({kids, 0, count});
    return false;
  };
  leaf(Mu([&](fz_context* ctx) { return pdf_dict_getp(ctx, pdf_trailer(ctx, document.pdf), "Root/Pages"); }));
  std::int32_t number = 0;
  // Stops at the last page wanted, so for the first pages of a long document the rest of the tree
  // is not read.
  while (!path.empty() && found.size() < numbers.size()) {
    Level& level = path.back();
    if (level.next == level.count) {
      path.pop_back();
      continue;
    }
    // `next` moves on before `leaf` runs: `leaf` may push to `path`, and a reallocation would
    // leave `level` dangling.
    pdf_obj* kid = Mu([&](fz_context* ctx) { return pdf_array_get(ctx, level.kids, level.next++); });
    // Only leaves are counted. With {2, 4} wanted, leaf 1 is passed over, leaf 2 is kept, leaf 3
    // is passed over and leaf 4 ends the loop. The loop's condition keeps the index into `numbers`
    // in range.
    if (leaf(kid) && ++number == numbers[found.size()]) found.push_back(kid);
  }
  if (found.size() < numbers.size()) throw Failure("the page tree holds fewer pages than it counts");
  return found;
}

/// Places the stamp's form on each page of `set`, first everywhere, so that a page where it cannot go leaves the
/// document as it was; then draws it.
void Stamp(VEZ_Stamper stamper, Document& document, VEZ_PageSet set, auto make) {
  const StampSettings settings = SettingsOf(stamper);
  const std::vector<pdf_obj*> pages = PagesIn(document, set);
  if (pages.empty()) {
    const int count = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document.pdf); });
    throw Failure("the page set holds no page of the document, which has " + std::to_string(count));
  }
  // Checked before `make` runs, so that an unknown size type adds no form to the document.
  if (settings.size_type < VEZ_e_stamp_relative_scale || settings.size_type > VEZ_e_stamp_font_size) {
    throw Failure("the stamper's size type is none of relative scale (1), absolute size (2) and font size (3)");
  }
  // The form comes before the placements, because `PlaceStamp` needs its box and unit.
  StampForm form;
  make(settings, form);
  std::vector<fz_matrix> placements;
  placements.reserve(pages.size());
  for (pdf_obj* dict : pages) {
    // Worked out for each page, since crop boxes and rotations may differ within one set.
    const Page& page = Lookup(PageHandleOf(document, dict));
    placements.push_back(PlaceStamp(settings, form, FzRect(EffectiveBox(page, VEZ_e_crop)), page.QuarterTurns()));
  }
  DrawStamp(document, settings, form, pages, placements);
}

}  // namespace

// The stamper owns both its set font and the default fonts. The returned statuses are dropped, as
// a destructor must not throw.
Stamper::~Stamper() {
  if (settings.font.id) VEZ_FontDestroy(settings.font);
  for (const auto& [document, font] : default_fonts_) VEZ_FontDestroy(font);
}

VEZ_Font Stamper::DefaultFont(Document& document) {
  // A reference into the map, so that the font made below is stored for the next call.
  VEZ_Font& font = default_fonts_[document.handle];
  // One made before is used again while it is still a font of the document: a save may have dropped it since.
  if (font.id) {
    pdf_obj* dict = FontDictOf(font);
    if (Mu([&](fz_context* ctx) {
          return pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Type)), PDF_NAME(Font));
        })) {
      return font;
    }
    VEZ_FontDestroy(font);
    // Cleared before a new one is made: if that fails, the entry must not keep a destroyed handle,
    // which the destructor would destroy again.
    font = {};
  }
  Rethrow(VEZ_FontCreate(VEZ_SDFDoc{document.handle}, VEZ_e_helvetica, &font));
  return font;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

// The size is stored unchecked; a bad type or a size of 0 is reported when stamping.
VEZ_Status VEZ_StamperCreate(int32_t size_type, double a, double b, VEZ_Stamper* out) {
  return Trap(__func__, [&] {
    auto made = std::make_unique<Stamper>();
    made->settings.size_type = size_type;
    made->settings.a = a;
    made->settings.b = b;
    *out = Register<VEZ_Stamper>(std::move(made));
  });
}

// Each share needs a destroy of its own: create gives 1 owner, a share 2, and the stamper goes
// with the second destroy.
VEZ_Status VEZ_StamperShare(VEZ_Stamper stamper) {
  return Trap(__func__, [&] { ++Lookup(stamper).owners; });
}

VEZ_Status VEZ_StamperDestroy(VEZ_Stamper stamper) {
  return Trap(__func__, [&] {
    // Destroying a handle that is no longer a stamper succeeds and does nothing.
    if (!TheHandles().Contains(stamper.id, Kind::kStamper)) return;
    if (--Lookup(stamper).owners == 0) TheHandles().Remove(stamper.id);
  });
}

VEZ_Status VEZ_StamperStampText(VEZ_Stamper stamper, VEZ_PDFDoc doc, VEZ_UString text, VEZ_PageSet pages) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const std::u16string& shown = TextOf(text);
    Stamp(stamper, document, pages, [&](const StampSettings& settings, StampForm& form) {
      // Chosen inside the callback, so the default font is not added to a document when the page
      // set or size type is refused first.
      const VEZ_Font font = settings.font.id ? settings.font : Lookup(stamper).DefaultFont(document);
      MakeTextForm(document, settings, font, shown, form);
    });
  });
}

VEZ_Status VEZ_StamperStampImage(VEZ_Stamper stamper, VEZ_PDFDoc doc, VEZ_Image image, VEZ_PageSet pages) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const Image& source = Lookup(image);
    Stamp(stamper, document, pages, [&](const StampSettings&, StampForm& form) {
      if (&source.document == &document) return MakeImageForm(document, source.obj, form);
      // The graft returns a reference that this code owns, so it is dropped on both ways out,
      // failure included.
      pdf_obj* copied = Mu([&](fz_context* ctx) { return pdf_graft_object(ctx, document.pdf, source.obj); });
      try {
        MakeImageForm(document, copied, form);
      } catch (...) {
        pdf_drop_obj(Context(), copied);
        throw;
      }
      pdf_drop_obj(Context(), copied);
    });
  });
}

// The source document goes along with the page, as it need not be the one being stamped.
VEZ_Status VEZ_StamperStampPage(VEZ_Stamper stamper, VEZ_PDFDoc doc, VEZ_Page page, VEZ_PageSet pages) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const Page& source = Lookup(page);
    Stamp(stamper, document, pages,
          [&](const StampSettings&, StampForm& form) { MakePageForm(document, source.document, source.dict, form); });
  });
}

VEZ_Status VEZ_StamperSetSize(VEZ_Stamper stamper, int32_t size_type, double a, double b) {
  return Trap(__func__, [&] {
    StampSettings& settings = SettingsOf(stamper);
    settings.size_type = size_type;
    settings.a = a;
    settings.b = b;
  });
}

// With `fractions` set, a horizontal 0.1 on a page 600 wide means 60 units; otherwise the distance
// is used as it stands.
VEZ_Status VEZ_StamperSetPosition(VEZ_Stamper stamper, double horizontal, double vertical, VEZ_Bool fractions) {
  return Trap(__func__, [&] {
    StampSettings& settings = SettingsOf(stamper);
    settings.horizontal = horizontal;
    settings.vertical = vertical;
    settings.fractions = fractions != 0;
  });
}

VEZ_Status VEZ_StamperSetAlignment(VEZ_Stamper stamper, int32_t horizontal, int32_t vertical) {
  return Trap(__func__, [&] {
    StampSettings& settings = SettingsOf(stamper);
    // Only the sign matters to placement, so 5 is kept as 1 and -7 as -1.
    settings.horizontal_alignment = std::clamp(horizontal, -1, 1);
    settings.vertical_alignment = std::clamp(vertical, -1, 1);
  });
}

VEZ_Status VEZ_StamperSetTextAlignment(VEZ_Stamper stamper, int32_t alignment) {
  return Trap(__func__, [&] { SettingsOf(stamper).text_alignment = std::clamp(alignment, -1, 1); });
}

VEZ_Status VEZ_StamperSetFont(VEZ_Stamper stamper, VEZ_Font font) {
  return Trap(__func__, [&] {
    StampSettings& settings = SettingsOf(stamper);
    if (!FontDictOf(font)) throw Failure("the font is bound to no font dictionary");
    // A font handle of the stamper's own is bound first and replaces the old one last, so a
    // failure on the way leaves the former font in use.
    VEZ_Font own{};
    Rethrow(VEZ_FontCreateFromObj(VEZ_Obj{}, &own));
    const VEZ_Status assigned = VEZ_FontAssign(own, font);
    // Destroyed before the failure is thrown, or the new handle would leak.
    if (assigned) VEZ_FontDestroy(own);
    Rethrow(assigned);
    if (settings.font.id) VEZ_FontDestroy(settings.font);
    settings.font = own;
  });
}

VEZ_Status VEZ_StamperSetFontColor(VEZ_Stamper stamper, VEZ_ColorPt color) {
  return Trap(__func__, [&] {
    StampSettings& settings = SettingsOf(stamper);
    std::vector<double> colorants = ColorantsOf(color);
    // Four colorants ending in 0 are kept as three: {1, 0, 0, 0} becomes RGB red. A fourth
    // colorant other than 0 makes it CMYK.
    if (colorants.size() == 4 && colorants[3] == 0) colorants.pop_back();
    // Thrown before the assignment, so a refused colour leaves the former one in place.
    if (colorants.size() == 2 || colorants.empty() || colorants.size() > 4) {
      throw Failure("a font colour has 1 (gray), 3 (RGB) or 4 (CMYK) colorants");
    }
    settings.color = std::move(colorants);
  });
}

VEZ_Status VEZ_StamperSetOpacity(VEZ_Stamper stamper, double opacity) {
  return Trap(__func__, [&] { SettingsOf(stamper).opacity = opacity; });
}

// Any angle will do. Placement aligns the box around the turned stamp: 200 by 50 turned by 90
// degrees is aligned as 50 by 200.
VEZ_Status VEZ_StamperSetRotation(VEZ_Stamper stamper, double degrees) {
  return Trap(__func__, [&] { SettingsOf(stamper).rotation = degrees; });
}

VEZ_Status VEZ_StamperSetAsBackground(VEZ_Stamper stamper, VEZ_Bool background) {
  return Trap(__func__, [&] { SettingsOf(stamper).background = background != 0; });
}

VEZ_Status VEZ_StamperSetAsAnnotation(VEZ_Stamper stamper, VEZ_Bool annotation) {
  return Trap(__func__, [&] { SettingsOf(stamper).annotation = annotation != 0; });
}

VEZ_Status VEZ_StamperShowsOnScreen(VEZ_Stamper stamper, VEZ_Bool shows) {
  return Trap(__func__, [&] { SettingsOf(stamper).on_screen = shows != 0; });
}

VEZ_Status VEZ_StamperShowsOnPrint(VEZ_Stamper stamper, VEZ_Bool shows) {
  return Trap(__func__, [&] { SettingsOf(stamper).on_print = shows != 0; });
}

VEZ_Status VEZ_StamperDeleteStamps(VEZ_PDFDoc doc, VEZ_PageSet pages) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    // The page list is complete before the first deletion, so a broken page tree fails with no
    // stamp removed. An empty set deletes nothing and is no error, unlike when stamping.
    for (pdf_obj* page : PagesIn(document, pages)) DeletePageStamps(document, page);
  });
}

// Stops at the first page with a stamp; an empty set gives false.
VEZ_Status VEZ_StamperHasStamps(VEZ_PDFDoc doc, VEZ_PageSet pages, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = std::ranges::any_of(PagesIn(document, pages), PageHasStamps);
  });
}

}  // extern "C"
