// Pages: which page a handle names, its rotation and user unit, and the dictionaries that it holds.
#include <cmath>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "engine/forms/forms.h"

namespace quire::engine {
namespace {

/// The attributes that a page inherits from the nodes above it when it has none of its own.
bool Inheritable(const std::string& name) {
  return name == "Resources" || name == "MediaBox" || name == "CropBox" || name == "Rotate";
}

// Looks in the page's own dictionary only, for entries that PDF does not let a page inherit; null
// when there is none.
pdf_obj* Entry(const Page& page, pdf_obj* key) {
  return Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, page.dict, key); });
}

pdf_obj* Inherited(const Page& page, pdf_obj* key) {
  return Mu([&](fz_context* ctx) { return InheritedEntry(ctx, page.dict, key); });
}

}  // namespace

int32_t Page::QuarterTurns() const {
  // Without a /Rotate on the page or above it, MuPDF reads null as 0, which is no turn.
  const int degrees = Mu([&](fz_context* ctx) { return pdf_to_int(ctx, InheritedEntry(ctx, dict, PDF_NAME(Rotate))); });
  // The remainder keeps the sign in C++, so -90 stays -90; adding 360 makes it 270, which is 3
  // quarter turns.
  const int positive = ((degrees % 360) + 360) % 360;
  // 44 degrees give 0 and 45 give 1. 330 gives 375 / 90 = 4, a full turn, which the last remainder
  // brings back to 0.
  return ((positive + 45) / 90) % 4;  // To the nearest quarter, as readers take a /Rotate that is none.
}

int Page::Index() const {
  const int index = Mu([&](fz_context* ctx) { return pdf_lookup_page_number(ctx, document.pdf, dict); });
  if (index < 0) throw Failure("the page is in no page tree of its document");
  return index;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PageCreate(VEZ_Obj page_dict, VEZ_Page* out) {
  return Trap(__func__, [&] {
    // A null object makes a null page instead of a failure, so a lookup that found nothing can be
    // passed straight on.
    if (!page_dict.id) {
      *out = {};
      return;
    }
    pdf_obj* dict = ObjOf(page_dict);
    // Only the kind is checked, not whether the page stands in the page tree; Index finds that out
    // when a position is needed.
    if (!Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, dict); })) throw Failure("a page needs a dictionary");
    *out = PageHandleOf(DocumentOf(page_dict), dict);
  });
}

// Only the handle is copied: both then name the same page, and a change through one shows through
// the other.
VEZ_Status VEZ_PageCopy(VEZ_Page from, VEZ_Page* to) {
  return Trap(__func__, [&] {
    if (from.id) Lookup(from);  // A page that has gone is no page to copy.
    *to = from;
  });
}

// A null handle answers false without being looked up, as the && stops at its id.
VEZ_Status VEZ_PageIsValid(VEZ_Page page, VEZ_Bool* out) {
  return Trap(__func__,
              [&] { *out = page.id && Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, Lookup(page).dict); }); });
}

VEZ_Status VEZ_PageGetIndex(VEZ_Page page, int32_t* out) {
  // Callers count pages from 1, MuPDF from 0.
  return Trap(__func__, [&] { *out = Lookup(page).Index() + 1; });
}

VEZ_Status VEZ_PageHasTransition(VEZ_Page page, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* transition = Entry(Lookup(page), PDF_NAME(Trans));
    *out = Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, transition); });
  });
}

VEZ_Status VEZ_PageGetRotation(VEZ_Page page, int32_t* out) {
  return Trap(__func__, [&] { *out = Lookup(page).QuarterTurns(); });
}

VEZ_Status VEZ_PageSetRotation(VEZ_Page page, int32_t rotation) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    if (rotation < VEZ_e_0 || rotation > VEZ_e_270) {
      throw Failure("a rotation counts quarter turns, 0 to 3 (e_0 to e_270), not " + std::to_string(rotation));
    }
    // Turns are stored as degrees, 3 as 270, on the page itself. A 0 is written too, not left out,
    // because it must hide a rotation inherited from above.
    Mu([&](fz_context* ctx) { pdf_dict_put_int(ctx, found.dict, PDF_NAME(Rotate), int64_t{90} * rotation); });
  });
}

VEZ_Status VEZ_PageGetUserUnitSize(VEZ_Page page, double* out) {
  return Trap(__func__, [&] {
    // UserUnit is not inheritable, so the page alone is asked. Without a number there the default
    // is 1.0, a unit of 1/72 inch.
    pdf_obj* unit = Entry(Lookup(page), PDF_NAME(UserUnit));
    *out = Mu([&](fz_context* ctx) { return pdf_is_number(ctx, unit) ? NumberOf(ctx, unit) : 1.0; });
  });
}

VEZ_Status VEZ_PageSetUserUnitSize(VEZ_Page page, double size) {
  return Trap(__func__, [&] {
    const Page& found = Lookup(page);
    // Written so that NaN is refused along with 0 and below.
    if (!(size > 0) || !std::isfinite(size)) throw Failure("a user unit must be above 0");
    Mu([&](fz_context* ctx) { pdf_dict_put_drop(ctx, found.dict, PDF_NAME(UserUnit), NewNumber(ctx, size)); });
  });
}

VEZ_Status VEZ_PageGetThumb(VEZ_Page page, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Page& found = Lookup(page);
    *out = HandleOf(found.document, Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, found.dict, "Thumb"); }));
  });
}

VEZ_Status VEZ_PageGetSDFObj(VEZ_Page page, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Page& found = Lookup(page);
    *out = HandleOf(found.document, found.dict);
  });
}

VEZ_Status VEZ_PageGetContents(VEZ_Page page, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // The entry is answered as it stands: one stream, an array of streams, or null for a blank
    // page.
    Page& found = Lookup(page);
    *out = HandleOf(found.document, Entry(found, PDF_NAME(Contents)));
  });
}

VEZ_Status VEZ_PageGetResourceDict(VEZ_Page page, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // The dictionary may belong to a node above the page, in which case a change made through this
    // handle reaches the other pages below that node.
    Page& found = Lookup(page);
    *out = HandleOf(found.document, Inherited(found, PDF_NAME(Resources)));
  });
}

VEZ_Status VEZ_PageGetAnnots(VEZ_Page page, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Page& found = Lookup(page);
    *out = HandleOf(found.document, Entry(found, PDF_NAME(Annots)));
  });
}

VEZ_Status VEZ_PageFindInheritedAttribute(VEZ_Page page, const char* name, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Page& found = Lookup(page);
    const std::string key = Utf8(FromNarrow(name));
    // Other names answer a null handle even when the page has such an entry: "Annots" finds
    // nothing here. The check also keeps the name below to the four that MuPDF has built in.
    if (!Inheritable(key)) {
      *out = {};
      return;
    }
    pdf_obj* value = Mu([&](fz_context* ctx) {
      pdf_obj* attribute = pdf_new_name(ctx, key.c_str());  // One of MuPDF's own names: nothing to drop.
      return InheritedEntry(ctx, found.dict, attribute);
    });
    *out = HandleOf(found.document, value);
  });
}

VEZ_Status VEZ_PageFlattenField(VEZ_Page page, const VEZ_Field* field) {
  return Trap(__func__, [&] {
    const Page& target = Lookup(page);
    // The pointer, then the handle in it, is checked before the next step relies on it.
    if (!field) throw Failure("no field was given");
    if (!field->obj.id) throw Failure("the field holds no field dictionary");
    const Object& dict = Lookup(field->obj);
    // A field's widgets and the page are tied together by references, which hold only within one
    // document.
    if (&dict.document != &target.document) throw Failure("the field and the page belong to different documents");
    FlattenField(target.document, target.dict, dict.obj);
  });
}

}  // extern "C"
