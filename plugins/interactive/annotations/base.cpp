#include "plugins/interactive/annotations/base.h"

namespace quire::plugins::annotations {

VEZ_Annot CopyOf(VEZ_Annot other) { return vez::Ask(VEZ_AnnotCopy, other); }

void Hold(Call& call, VEZ_Annot annot) {
  // A copy that failed is asked for again, so that the library's reason reaches the script.
  if (frame::kThisClass.contract.set_data(call.object(), &annot) != 0) vez::Do(VEZ_AnnotCopy, annot, &annot);
}

VEZ_SDFDoc DocumentArgument(const Call& call) {
  if (!call.IsA(1, ids::kSDFDoc) && !call.IsA(1, ids::kPDFDoc)) Call::Refuse();
  return call.HandleAt<VEZ_SDFDoc>(1);  // The same handle in both: a document is one, whichever view it is.
}

VEZ_Rect RectangleForm(const Call& call, int first) {
  VEZ_Rect rect = vez::Ask(VEZ_RectInit, 0., 0., 0., 0.);
  switch (call.count() - first + 1) {
    case 1: vez::Do(VEZ_RectAssign, &rect, &Record<VEZ_Rect>(call, first)); break;
    case 2: vez::Do(VEZ_RectInit, 0., 0., call.Number(first), call.Number(first + 1), &rect); break;
    case 4:
      vez::Do(VEZ_RectInit, call.Number(first), call.Number(first + 1), call.Number(first + 2), call.Number(first + 3),
              &rect);
      break;
    default: break;
  }
  return rect;
}

void SetRect(Call& call) {
  const VEZ_Rect rect = RectangleForm(call, 1);
  vez::Do(VEZ_AnnotSetRect, call.wrapped<VEZ_Annot>(), &rect);
}

void Resize(Call& call) {
  const VEZ_Rect rect = RectangleForm(call, 1);
  vez::Do(VEZ_AnnotResize, call.wrapped<VEZ_Annot>(), &rect);
}

void Flatten(Call& call) {
  const VEZ_Page page = vez::Ask(VEZ_PageCopy, call.HandleAt<VEZ_Page>(1));
  vez::Do(VEZ_AnnotFlatten, call.wrapped<VEZ_Annot>(), page);
}

void SetUniqueID(Call& call) {
  vez::Do(VEZ_AnnotSetUniqueID, call.wrapped<VEZ_Annot>(), call.Narrow(1).c_str(), 0);  // 0: up to the NUL.
}

}  // namespace quire::plugins::annotations
