// A quadrilateral: four points, as links and text markup mark their areas. Its record is plain numbers, which
// `SetData` copies byte for byte.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// The first form that fits: a rectangle's corners in turn from its first; four points; else all zero.
void New(Call& call) {
  if (call.IsA(1, ids::kPDFRect)) {
    const auto& rect = *static_cast<const VEZ_Rect*>(call.Pointer(1));
    const double x1 = vez::Ask(VEZ_RectGetX1, &rect), y1 = vez::Ask(VEZ_RectGetY1, &rect);
    const double x2 = vez::Ask(VEZ_RectGetX2, &rect), y2 = vez::Ask(VEZ_RectGetY2, &rect);
    const VEZ_QuadPoint quad{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    return call.Hand(ids::kQuadPoint, &quad);
  }
  if (call.count() == 4) {
    const VEZ_QuadPoint quad{PointAt(call, 1), PointAt(call, 2), PointAt(call, 3), PointAt(call, 4)};
    return call.Hand(ids::kQuadPoint, &quad);
  }
  call.HandNew(ids::kQuadPoint);
}

constexpr const char* kInterface[] = {
    "QuadPoint",
    "New():QuadPoint",
    "New(pt1:PDFPoint,pt2:PDFPoint,pt3:PDFPoint,pt4:PDFPoint):QuadPoint",
    "New(r:PDFRect):QuadPoint",
};

constexpr Handler kHandlers[] = {
    {"New", New},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "QuadPoint",
    .id = ids::kQuadPoint,
    .registration_id = "451FE834-77EB-456A-BB34-B7DE35BEF444",
    .contract = Copy<VEZ_QuadPoint>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
