#include "plugins/interactive/annotations/markup.h"

namespace quire::plugins::annotations {

void Popup(Call& call) {
  VEZ_Annot made{};
  call.HandMade(ids::kAnnotPopup, [&] {
    const VEZ_Annot popup = vez::Ask(VEZ_MarkupAnnotGetPopup, call.wrapped<VEZ_Annot>());
    if (popup.id) made = OverDictionaryOf<VEZ_AnnotCreateFromObj>(popup);
    return &made;
  });
}

void SetPadding(Call& call) {
  VEZ_Rect padding{};
  if (call.IsA(1, ids::kPDFRect)) {
    vez::Do(VEZ_RectAssign, &padding, &Record<VEZ_Rect>(call, 1));
  } else {
    const double d = call.Number(1);
    vez::Do(VEZ_RectInit, d, d, d, d, &padding);
  }
  vez::Do(VEZ_MarkupAnnotSetPadding, call.wrapped<VEZ_Annot>(), &padding);
}

}  // namespace quire::plugins::annotations
