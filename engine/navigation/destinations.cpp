// Destinations: an explicit destination array, a page and a fit type with its numbers, or what names one.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/navigation/shared.h"

namespace quire::engine {
namespace {

// Builds, reads and edits PDF destinations behind a C interface whose functions run their bodies
// inside Trap and hand results back through an out pointer. The create functions all go through
// Make, which adds an array of page, fit name and numbers to the page's document and returns a
// handle for it. Functions that need the array resolve it with ExplicitDest first, since a
// destination may also be a name, a string or a dictionary leading to one. This table serves both
// directions: Make indexes it by fit type and FitOf searches it for that index, so its order must
// match the VEZ_e_ constants.
constexpr std::array<const char*, 8> kFits = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};

/// A new destination array of the page's document, on that page.
VEZ_Destination Make(VEZ_Page page, std::int32_t fit, std::initializer_list<double> numbers) {
  Page& on = PageOf(page);
  const std::vector<double> values(numbers);
  // Runs over all the numbers before the array is added, so a failure here leaves nothing new in
  // the document.
  for (const double value : values) Storable(value);
  const HeldObj made(Mu([&](fz_context* ctx) { return pdf_add_new_array(ctx, on.document.pdf, 6); }));
  // The order is fixed: page at 0, fit name at 1, numbers from 2. FitR with its four numbers fills
  // six entries, the capacity asked for above; Fit fills two.
  Mu([&](fz_context* ctx) {
    pdf_array_push(ctx, made.get(), on.dict);
    pdf_array_push_name(ctx, made.get(), kFits[fit]);
    for (const double value : values) pdf_array_push_drop(ctx, made.get(), NewNumber(ctx, value));
  });
  return DestinationHandleOf(on.document, made.get());
}

/// The explicit array of a destination; fails when it stands for none.
pdf_obj* ArrayOf(Destination& dest) {
  // Follows names, strings and /D entries for a limited number of steps, so a name that is not
  // found and a chain that loops both end as null.
  pdf_obj* array = ExplicitDest(dest.document, dest.Obj());
  if (!array) throw Failure("the destination names no explicit destination");
  return array;
}

/// The fit type of an explicit array; -1 when it has none that we know.
std::int32_t FitOf(pdf_obj* array) {
  // An array too short to have entry 1 gives null here and so ends in -1, like an unknown name.
  const std::string name =
      Mu([&](fz_context* ctx) { return pdf_to_name(ctx, pdf_array_get(ctx, array, 1)); });  // "" for no name
  // Whole names are compared, so "FitB" stops at index 5 and does not match "FitBH" at 6.
  for (std::size_t i = 0; i < kFits.size(); ++i) {
    if (name == kFits[i]) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace

Page& PageOf(VEZ_Page page) {
  Page& found = NonNull(page);
  // Make and SetPage write this dictionary into an array, so both rely on it not being null.
  if (!found.dict) throw Failure("the page has no dictionary");
  return found;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_DestinationCreateXYZ(VEZ_Page page, double left, double top, double zoom, VEZ_Destination* out) {
  return Trap(__func__, [&] { *out = Make(page, VEZ_e_XYZ, {left, top, zoom}); });
}

VEZ_Status VEZ_DestinationCreateFit(VEZ_Page page, VEZ_Destination* out) {
  return Trap(__func__, [&] { *out = Make(page, VEZ_e_Fit, {}); });
}

VEZ_Status VEZ_DestinationCreateFitH(VEZ_Page page, double top, VEZ_Destination* out) {
  return Trap(__func__, [&] { *out = Make(page, VEZ_e_FitH, {top}); });
}

VEZ_Status VEZ_DestinationCreateFitV(VEZ_Page page, double left, VEZ_Destination* out) {
  return Trap(__func__, [&] { *out = Make(page, VEZ_e_FitV, {left}); });
}

VEZ_Status VEZ_DestinationCreateFitR(VEZ_Page page, double left, double bottom, double right, double top,
                                     VEZ_Destination* out) {
  return Trap(__func__, [&] { *out = Make(page, VEZ_e_FitR, {left, bottom, right, top}); });
}

VEZ_Status VEZ_DestinationCreateFitB(VEZ_Page page, VEZ_Destination* out) {
  return Trap(__func__, [&] { *out = Make(page, VEZ_e_FitB, {}); });
}

VEZ_Status VEZ_DestinationCreateFitBH(VEZ_Page page, double top, VEZ_Destination* out) {
  return Trap(__func__, [&] { *out = Make(page, VEZ_e_FitBH, {top}); });
}

VEZ_Status VEZ_DestinationCreateFitBV(VEZ_Page page, double left, VEZ_Destination* out) {
  return Trap(__func__, [&] { *out = Make(page, VEZ_e_FitBV, {left}); });
}

VEZ_Status VEZ_DestinationCopy(VEZ_Destination from, VEZ_Destination* to) {
  return Trap(__func__, [&] { *to = CopyOf(from); });
}

VEZ_Status VEZ_DestinationIsValid(VEZ_Destination dest, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // The null handle is answered with false rather than a failure.
    if (!dest.id) {
      *out = 0;
      return;
    }
    Destination& found = Lookup(dest);
    // Not ArrayOf, which would throw where the answer should be false.
    pdf_obj* array = ExplicitDest(found.document, found.Obj());
    const bool page = array && Mu([&](fz_context* ctx) {
                        pdf_obj* target = pdf_array_get(ctx, array, 0);
                        // A page number is accepted too: that is how a destination in another file
                        // names its page, though VEZ_DestinationGetPage refuses it.
                        return pdf_is_dict(ctx, target) || pdf_is_int(ctx, target);
                      });
    *out = page && FitOf(array) >= 0;
  });
}

VEZ_Status VEZ_DestinationGetFitType(VEZ_Destination dest, int32_t* out) {
  return Trap(__func__, [&] {
    const std::int32_t fit = FitOf(ArrayOf(NonNull(dest)));
    if (fit < 0) throw Failure("the destination has no fit type");
    *out = fit;
  });
}

VEZ_Status VEZ_DestinationGetSDFObj(VEZ_Destination dest, VEZ_Obj* out) {
  // The object the handle was made over, which may still be a name or a dictionary;
  // VEZ_DestinationGetExplicitDestObj gives the resolved array.
  return Trap(__func__, [&] { *out = NonNull(dest).obj; });
}

VEZ_Status VEZ_DestinationGetExplicitDestObj(VEZ_Destination dest, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Destination& found = NonNull(dest);
    *out = HandleOf(found.document, ArrayOf(found));
  });
}

VEZ_Status VEZ_DestinationGetPage(VEZ_Destination dest, VEZ_Page* out) {
  return Trap(__func__, [&] {
    Destination& found = NonNull(dest);
    pdf_obj* array = ArrayOf(found);
    // Stays -1 unless entry 0 is an integer. [3 /Fit] fails below as page 3 of another file, while
    // [-1 /Fit] falls through to the failure for no page.
    int number = -1;
    pdf_obj* target = Mu([&](fz_context* ctx) -> pdf_obj* {
      pdf_obj* first = pdf_array_get(ctx, array, 0);
      if (pdf_is_int(ctx, first)) number = pdf_to_int(ctx, first);
      return pdf_is_dict(ctx, first) ? first : nullptr;
    });
    if (number >= 0) throw Failure("the destination names page " + std::to_string(number) + " of another file");
    if (!target) throw Failure("the destination names no page");
    *out = PageHandleOf(found.document, target);
  });
}

VEZ_Status VEZ_DestinationSetPage(VEZ_Destination dest, VEZ_Page page) {
  return Trap(__func__, [&] {
    Destination& found = NonNull(dest);
    Page& on = PageOf(page);
    // A reference is an object number that means something only within its own file, so another
    // document's page cannot go into this array.
    if (&on.document != &found.document) throw Failure("the page is of another document");
    pdf_obj* array = ArrayOf(found);
    // Changes the resolved array in place, keeping the fit type and numbers. Where the destination
    // is a name, everything else that resolves to the same array moves with it.
    Mu([&](fz_context* ctx) { pdf_array_put(ctx, array, 0, on.dict); });
  });
}

}  // extern "C"
