// Appearances: the streams of /AP, by state, and the one that MuPDF makes; and moving an annotation with them.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

/// The key of /AP for an appearance state: normal, rollover or down.
pdf_obj* StateKey(std::int32_t annot_state) {
  switch (annot_state) {
    case VEZ_e_normal: return PDF_NAME(N);
    case VEZ_e_rollover: return PDF_NAME(R);
    case VEZ_e_down: return PDF_NAME(D);
    default: throw Failure("an appearance is normal (0), rollover (1) or down (2), not " + std::to_string(annot_state));
  }
}

/// The types whose appearance MuPDF draws: the others it leaves alone, or refuses.
constexpr std::array kDrawn = {VEZ_e_Text,      VEZ_e_FreeText, VEZ_e_Line,      VEZ_e_Square,    VEZ_e_Circle,
                               VEZ_e_Polygon,   VEZ_e_Polyline, VEZ_e_Highlight, VEZ_e_Underline, VEZ_e_Squiggly,
                               VEZ_e_StrikeOut, VEZ_e_Stamp,    VEZ_e_Caret,     VEZ_e_Ink,       VEZ_e_FileAttachment,
                               VEZ_e_Sound,     VEZ_e_Widget,   VEZ_e_Redact};

/// The annotation of `dict` as a loaded page shows it: MuPDF makes appearances for those alone.
pdf_annot* Shown(fz_context* ctx, pdf_page* page, pdf_obj* dict) {
  for (pdf_annot* annot = pdf_first_annot(ctx, page); annot; annot = pdf_next_annot(ctx, annot)) {
    if (SameObject(ctx, pdf_annot_obj(ctx, annot), dict)) return annot;
  }
  for (pdf_annot* widget = pdf_first_widget(ctx, page); widget; widget = pdf_next_widget(ctx, widget)) {
    if (SameObject(ctx, pdf_annot_obj(ctx, widget), dict)) return widget;
  }
  return nullptr;
}

/// Loads page `number` and has MuPDF draw the annotation of `dict` anew there: answers whether the page shows it.
bool DrawnOn(fz_context* ctx, pdf_document* pdf, int number, pdf_obj* dict) {
  // MuPDF writes an appearance into the document only for an annotation that has changed, and only once the
  // document has changes: so it changes, by an entry that it may hold anyway.
  pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Annot));
  // Loading the page, MuPDF draws its other annotations that have no appearance for itself alone, in copies of the
  // objects that it changes: for a direct dictionary that is the page itself, and what was taken from the page
  // before would be left with the old one.
  pdf_obj* annots = pdf_dict_get(ctx, pdf_lookup_page_obj(ctx, pdf, number), PDF_NAME(Annots));
  for (int i = 0, n = pdf_array_len(ctx, annots); i < n; ++i) Anchored(ctx, pdf, annots, i);
  pdf_page* page = pdf_load_page(ctx, pdf, number);
  pdf_annot* annot = nullptr;
  fz_var(annot);
  fz_try(ctx) {
    annot = Shown(ctx, page, dict);
    if (annot) {
      pdf_dirty_annot(ctx, annot);
      pdf_update_annot(ctx, annot);
    }
  }
  fz_always(ctx) fz_drop_page(ctx, &page->super);
  fz_catch(ctx) fz_rethrow(ctx);
  return annot != nullptr;
}

/// Draws the annotation of `dict` on a page of its own, at the end of the page tree for as long as it takes.
void DrawnAlone(fz_context* ctx, pdf_document* pdf, pdf_obj* dict) {
  const int number = pdf_count_pages(ctx, pdf);
  pdf_obj* page = pdf_add_page(ctx, pdf, fz_make_rect(0, 0, 612, 792), 0, nullptr, nullptr);
  bool inserted = false;
  fz_var(inserted);
  fz_try(ctx) {
    pdf_insert_page(ctx, pdf, number, page);
    inserted = true;
    pdf_array_push(ctx, pdf_dict_put_array(ctx, page, PDF_NAME(Annots), 1), dict);
    DrawnOn(ctx, pdf, number, dict);
  }
  fz_always(ctx) {
    if (SameObject(ctx, pdf_dict_get(ctx, dict, PDF_NAME(P)), page)) pdf_dict_del(ctx, dict, PDF_NAME(P));
    if (inserted) pdf_delete_page(ctx, pdf, number);
    pdf_delete_object(ctx, pdf, pdf_to_num(ctx, page));
    pdf_drop_obj(ctx, page);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

/// The affine map that takes `from` onto `to`: x' = sx x + tx, y' = sy y + ty. An empty side is not scaled.
struct Map {
  double sx, sy, tx, ty;

  Map(const VEZ_Rect& from, const VEZ_Rect& to) {
    sx = from.x2 > from.x1 ? (to.x2 - to.x1) / (from.x2 - from.x1) : 1;
    sy = from.y2 > from.y1 ? (to.y2 - to.y1) / (from.y2 - from.y1) : 1;
    tx = to.x1 - from.x1 * sx;
    ty = to.y1 - from.y1 * sy;
  }
};

/// Maps the points of an array (x, y, x, y...), and those of the arrays that it holds, as an ink list holds its
/// strokes; or only scales its lengths. Arrays deeper down are no points of ours, and may lead back here.
void MovePoints(fz_context* ctx, pdf_obj* array, const Map& map, bool points, bool strokes = true) {
  for (int i = 0, n = pdf_array_len(ctx, array); i < n; ++i) {
    pdf_obj* item = pdf_array_get(ctx, array, i);
    if (pdf_is_array(ctx, item)) {
      if (strokes) MovePoints(ctx, item, map, points, false);
    } else if (pdf_is_number(ctx, item)) {
      const bool x = i % 2 == 0;
      const double moved = NumberOf(ctx, item) * (x ? map.sx : map.sy) + (points ? (x ? map.tx : map.ty) : 0);
      pdf_array_put_drop(ctx, array, i, NewNumber(ctx, moved));
    }
  }
}

}  // namespace

void Synthesise(VEZ_Annot annot) {
  Annotation& annotation = Lookup(annot);
  pdf_obj* given = annotation.Dict();
  const std::int32_t type = Mu([&](fz_context* ctx) { return TypeOf(ctx, given); });
  if (DrawnHere(type)) return DrawHere(annotation, type);
  if (std::find(kDrawn.begin(), kDrawn.end(), type) == kDrawn.end()) {
    const std::string subtype = Mu([&](fz_context* ctx) { return pdf_dict_get_name(ctx, given, PDF_NAME(Subtype)); });
    throw Failure("no appearance can be made for " + (subtype.empty() ? "untyped" : subtype) + " annotations");
  }
  Anchor(annot);  // A page that MuPDF loads is read anew from the document: only an indirect object stays ours.
  pdf_obj* dict = annotation.Dict();
  pdf_document* pdf = annotation.document.pdf;
  Mu([&](fz_context* ctx) {
    // A page that was loaded before the annotation was put on it does not show it: a page of its own does.
    pdf_obj* page = PageListing(ctx, pdf, dict);
    const int number = page ? pdf_lookup_page_number(ctx, pdf, page) : -1;
    if (number < 0 || !DrawnOn(ctx, pdf, number, dict)) DrawnAlone(ctx, pdf, dict);
  });
  // A stream, or streams by state (a check box's on and off).
  if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, pdf_dict_getp(ctx, dict, "AP/N")); })) {
    throw Failure("no appearance could be made for the annotation");
  }
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_AnnotGetAppearance(VEZ_Annot annot, int32_t annot_state, const char* state, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const Annotation& annotation = Lookup(annot);
    pdf_obj* key = StateKey(annot_state);
    const std::string name = Utf8(FromNarrow(state ? state : ""));
    pdf_obj* dict = annotation.Dict();
    pdf_obj* stream = Mu([&](fz_context* ctx) -> pdf_obj* {
      pdf_obj* appearance = pdf_dict_get(ctx, pdf_dict_get(ctx, dict, PDF_NAME(AP)), key);
      if (pdf_is_stream(ctx, appearance)) return name.empty() ? appearance : nullptr;
      // A dictionary of streams by state, of which /AS chooses when no state is asked for.
      pdf_obj* chosen = name.empty() ? pdf_dict_get(ctx, appearance, pdf_dict_get(ctx, dict, PDF_NAME(AS)))
                                     : pdf_dict_gets(ctx, appearance, name.c_str());
      return pdf_is_stream(ctx, chosen) ? chosen : nullptr;
    });
    *out = HandleOf(annotation.document, stream);
  });
}

VEZ_Status VEZ_AnnotSetAppearance(VEZ_Annot annot, VEZ_Obj stream, int32_t annot_state, const char* state) {
  return Trap(__func__, [&] {
    const Annotation& annotation = Lookup(annot);
    pdf_obj* key = StateKey(annot_state);
    const std::string name = Utf8(FromNarrow(state ? state : ""));
    pdf_obj* form = ObjOf(stream);
    if (!form || !Mu([&](fz_context* ctx) { return pdf_is_stream(ctx, form); })) {
      throw Failure("an appearance is a stream");
    }
    if (&DocumentOf(stream) != &annotation.document) throw Failure("the stream is of another document");
    pdf_obj* dict = annotation.Dict();
    Mu([&](fz_context* ctx) {
      pdf_obj* appearances = pdf_dict_get(ctx, dict, PDF_NAME(AP));
      if (!pdf_is_dict(ctx, appearances)) appearances = pdf_dict_put_dict(ctx, dict, PDF_NAME(AP), 3);
      if (name.empty()) return pdf_dict_put(ctx, appearances, key, form);
      pdf_obj* states = pdf_dict_get(ctx, appearances, key);
      if (!pdf_is_dict(ctx, states) || pdf_is_stream(ctx, states)) states = pdf_dict_put_dict(ctx, appearances, key, 2);
      pdf_dict_puts(ctx, states, name.c_str(), form);
    });
  });
}

VEZ_Status VEZ_AnnotRemoveAppearance(VEZ_Annot annot, int32_t annot_state, const char* state) {
  return Trap(__func__, [&] {
    const Annotation& annotation = Lookup(annot);
    pdf_obj* key = StateKey(annot_state);
    const std::string name = Utf8(FromNarrow(state ? state : ""));
    pdf_obj* dict = annotation.Dict();
    Mu([&](fz_context* ctx) {
      pdf_obj* appearances = pdf_dict_get(ctx, dict, PDF_NAME(AP));
      if (!pdf_is_dict(ctx, appearances)) return;
      pdf_obj* states = pdf_dict_get(ctx, appearances, key);
      if (name.empty()) {
        pdf_dict_del(ctx, appearances, key);
      } else if (pdf_is_dict(ctx, states) && !pdf_is_stream(ctx, states)) {
        pdf_dict_dels(ctx, states, name.c_str());
        if (pdf_dict_len(ctx, states) == 0) pdf_dict_del(ctx, appearances, key);
      }
      if (pdf_dict_len(ctx, appearances) == 0) pdf_dict_del(ctx, dict, PDF_NAME(AP));
    });
  });
}

VEZ_Status VEZ_AnnotRefreshAppearance(VEZ_Annot annot) {
  return Trap(__func__, [&] { Synthesise(annot); });
}

VEZ_Status VEZ_AnnotResize(VEZ_Annot annot, const VEZ_Rect* rect) {
  return Trap(__func__, [&] {
    pdf_obj* dict = Lookup(annot).Dict();
    const VEZ_Rect to = Normalized(Need(rect, "rectangle"));
    const Map map(RectOfAnnot(dict), to);
    Mu([&](fz_context* ctx) {
      for (const char* points : {"QuadPoints", "Vertices", "L", "CL", "InkList"}) {
        MovePoints(ctx, pdf_dict_gets(ctx, dict, points), map, true);
      }
      // The margins of the drawing inside the rectangle: left, top, right, bottom.
      MovePoints(ctx, pdf_dict_gets(ctx, dict, "RD"), map, false);
    });
    PutRect(dict, to);  // An appearance is drawn into the rectangle, whatever its own box: so it scales with it.
  });
}
}  // extern "C"
