// Pop-ups and their parents, and movies: their titles and whether they may be played.
#include <array>
#include <string>

#include "engine/annotations/annotation.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"

namespace quire::engine {
namespace {

constexpr std::array<std::int32_t, 1> kPopup = {VEZ_e_Popup};

}  // namespace

void LinkPopup(VEZ_Annot parent, VEZ_Annot popup) {
  Annotation& over = Lookup(parent);
  Annotation& under = Lookup(popup);
  if (&over.document != &under.document) throw Failure("the pop-up is of another document");
  if (parent.id == popup.id) throw Failure("an annotation cannot be its own pop-up");
  NeedType(popup, kPopup, "pop-up");
  // Both are referred to: each must be an object of its own.
  Anchor(parent);
  Anchor(popup);
  pdf_obj* a = over.Dict();
  pdf_obj* b = under.Dict();
  Mu([&](fz_context* ctx) {
    // A pop-up has one parent: the one that it had before lets it go.
    pdf_obj* before = pdf_dict_get(ctx, b, PDF_NAME(Parent));
    if (before && !SameObject(ctx, before, a) && SameObject(ctx, pdf_dict_get(ctx, before, PDF_NAME(Popup)), b)) {
      pdf_dict_del(ctx, before, PDF_NAME(Popup));
    }
    pdf_dict_put(ctx, a, PDF_NAME(Popup), b);
    pdf_dict_put(ctx, b, PDF_NAME(Parent), a);
  });
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PopupAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = CreateAnnot(doc, VEZ_e_Popup, rect); });
}

VEZ_Status VEZ_PopupAnnotIsOpen(VEZ_Annot annot, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* open = EntryOf(annot, "Open");
    *out = Mu([&](fz_context* ctx) { return pdf_to_bool(ctx, open); });
  });
}

VEZ_Status VEZ_PopupAnnotSetOpen(VEZ_Annot annot, VEZ_Bool open) {
  return Trap(__func__, [&] {
    pdf_obj* dict = Lookup(annot).Dict();
    Mu([&](fz_context* ctx) { pdf_dict_put_bool(ctx, dict, PDF_NAME(Open), open != 0); });
  });
}

VEZ_Status VEZ_PopupAnnotGetParent(VEZ_Annot annot, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = AnnotHandleOf(Lookup(annot).document, EntryOf(annot, "Parent")); });
}

VEZ_Status VEZ_PopupAnnotSetParent(VEZ_Annot annot, VEZ_Annot parent) {
  return Trap(__func__, [&] { LinkPopup(parent, annot); });
}

VEZ_Status VEZ_MovieAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = CreateAnnot(doc, VEZ_e_Movie, rect); });
}

VEZ_Status VEZ_MovieAnnotGetTitle(VEZ_Annot annot, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(TextEntry(annot, "T")); });
}

VEZ_Status VEZ_MovieAnnotSetTitle(VEZ_Annot annot, VEZ_UString title) {
  return Trap(__func__, [&] { PutText(annot, "T", title); });
}

VEZ_Status VEZ_MovieAnnotIsToBePlayed(VEZ_Annot annot, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // /A is true, false, or a dictionary of how to play it.
    pdf_obj* play = EntryOf(annot, "A");
    *out = Mu([&](fz_context* ctx) { return !pdf_is_bool(ctx, play) || pdf_to_bool(ctx, play); });
  });
}

VEZ_Status VEZ_MovieAnnotSetToBePlayed(VEZ_Annot annot, VEZ_Bool play) {
  return Trap(__func__, [&] {
    pdf_obj* dict = Lookup(annot).Dict();
    Mu([&](fz_context* ctx) {
      // Playing keeps the way to play it that the file gives.
      if (!play || !pdf_is_dict(ctx, pdf_dict_get(ctx, dict, PDF_NAME(A)))) {
        pdf_dict_put_bool(ctx, dict, PDF_NAME(A), play != 0);
      }
    });
  });
}
}  // extern "C"
