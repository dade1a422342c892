// Links: new ones, their action, and the mode of their highlighting. Their quadrilaterals are with those of text
// markup.
#include <algorithm>
#include <array>
#include <string>

#include "engine/annotations/annotation.h"
#include "engine/core/trap.h"
#include "engine/navigation/navigation.h"

namespace quire::engine {
namespace {

// The /H of each highlighting mode, in the order of the mode numbers.
constexpr std::array<const char*, 4> kModes = {"N", "I", "O", "P"};

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_LinkAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = CreateAnnot(doc, VEZ_e_Link, rect); });
}

VEZ_Status VEZ_LinkAnnotGetAction(VEZ_Annot annot, VEZ_Action* out) {
  return Trap(__func__, [&] { *out = ActionHandleOf(Lookup(annot).document, EntryOf(annot, "A")); });
}

VEZ_Status VEZ_LinkAnnotSetAction(VEZ_Annot annot, VEZ_Action action) {
  return Trap(__func__, [&] {
    Annotation& annotation = Lookup(annot);
    if (!action.id) throw Failure("no action was given: RemoveAction takes one away");
    if (Lookup(action).owner != annotation.document.handle) throw Failure("the action is of another document");
    pdf_obj* given = ActionDictOf(action);
    pdf_obj* dict = annotation.Dict();
    pdf_document* pdf = annotation.document.pdf;
    Mu([&](fz_context* ctx) {
      // A direct dictionary belongs to its holder: the link gets an object of its own.
      if (pdf_is_indirect(ctx, given)) {
        pdf_dict_put(ctx, dict, PDF_NAME(A), given);
      } else {
        pdf_dict_put_drop(ctx, dict, PDF_NAME(A), pdf_add_object(ctx, pdf, given));
      }
      pdf_dict_del(ctx, dict, PDF_NAME(Dest));  // A link has an action or a destination, not both.
    });
  });
}

VEZ_Status VEZ_LinkAnnotRemoveAction(VEZ_Annot annot) {
  return Trap(__func__, [&] {
    pdf_obj* dict = Lookup(annot).Dict();
    Mu([&](fz_context* ctx) { pdf_dict_del(ctx, dict, PDF_NAME(A)); });
  });
}

VEZ_Status VEZ_LinkAnnotGetHighlightingMode(VEZ_Annot annot, int32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* mode = EntryOf(annot, "H");
    const std::string name = Mu([&](fz_context* ctx) { return std::string(pdf_to_name(ctx, mode)); });
    const auto found = std::find(kModes.begin(), kModes.end(), name);
    *out = found == kModes.end() ? VEZ_LinkAnnot_e_invert : static_cast<int32_t>(found - kModes.begin());
  });
}

VEZ_Status VEZ_LinkAnnotSetHighlightingMode(VEZ_Annot annot, int32_t mode) {
  return Trap(__func__, [&] {
    if (mode < 0 || mode >= static_cast<int32_t>(kModes.size())) {
      throw Failure("a link highlights by none (0), invert (1), outline (2) or push (3), not " + std::to_string(mode));
    }
    pdf_obj* dict = Lookup(annot).Dict();
    Mu([&](fz_context* ctx) { pdf_dict_put_name(ctx, dict, PDF_NAME(H), kModes[mode]); });
  });
}
}  // extern "C"
