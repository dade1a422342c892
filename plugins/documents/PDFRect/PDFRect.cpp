// A rectangle: four coordinates, perhaps attached to an array of a document. Its `SetData` copies, so every class
// that answers a rectangle hands over a temporary.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeZero(VEZ_Rect& rect) { vez::Do(VEZ_RectInit, 0., 0., 0., 0., &rect); }

/// The first form that fits: an array to attach to, a rectangle to copy, four numbers; else a zero rectangle.
void New(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) {
    VEZ_Rect rect{};
    vez::Do(VEZ_RectAttach, &rect, call.HandleAt<VEZ_Obj>(1));
    return call.Hand(ids::kPDFRect, &rect);
  }
  if (call.IsA(1, ids::kPDFRect)) return call.Hand(ids::kPDFRect, call.Pointer(1));
  if (call.Is(1, moa::ValueType::kFloat) || call.Is(1, moa::ValueType::kInteger)) {
    const VEZ_Rect rect = vez::Ask(VEZ_RectInit, call.Number(1), call.Number(2), call.Number(3), call.Number(4));
    return call.Hand(ids::kPDFRect, &rect);
  }
  call.HandNew(ids::kPDFRect);
}

void Update(Call& call) {
  vez::Ask(VEZ_RectUpdate, &call.wrapped<VEZ_Rect>(), call.HandleAt<VEZ_Obj>(1));  // Whether it wrote is not told.
}

constexpr const char* kInterface[] = {
    "PDFRect",
    "New():PDFRect",
    "New(rect:SDFObj):PDFRect",
    "New(c:PDFRect):PDFRect",
    "Set(x1:FLOAT,y1:FLOAT,x2:FLOAT,y2:FLOAT):void",
    "IntersectRect(rect1:PDFRect, rect2:PDFRect):bool",
    "Contains(x:FLOAT, y:FLOAT):bool",
    "Inflate(x:FLOAT, y:FLOAT):void",
    "Attach(rect:SDFObj):void",
    "Update(rect:SDFObj):void",
    "Normalize():void",
    "+X1:FLOAT",
    "+X2:FLOAT",
    "+Y1:FLOAT",
    "+Y2:FLOAT",
    "-Width:FLOAT",
    "-Height:FLOAT",
};

constexpr Property kProperties[] = {
    {"Height", Get<VEZ_RectHeight>}, {"Width", Get<VEZ_RectWidth>}, {"X1", Get<VEZ_RectGetX1>},
    {"X2", Get<VEZ_RectGetX2>},      {"Y1", Get<VEZ_RectGetY1>},    {"Y2", Get<VEZ_RectGetY2>},
};

constexpr Assignment kAssignments[] = {
    {"X1", "SetX1"},
    {"X2", "SetX2"},
    {"Y1", "SetY1"},
    {"Y2", "SetY2"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"Attach", Forward<VEZ_RectAttach>},
    {"Update", Update},
    {"Set", Forward<VEZ_RectSet>},
    {"Normalize", Forward<VEZ_RectNormalize>},
    {"IntersectRect", Forward<VEZ_RectIntersectRect>},
    {"Contains", Forward<VEZ_RectContains>},
    {"Inflate", Forward<VEZ_RectInflate2>},
    {"SetX1", Forward<VEZ_RectSetX1>},
    {"SetX2", Forward<VEZ_RectSetX2>},
    {"SetY1", Forward<VEZ_RectSetY1>},
    {"SetY2", Forward<VEZ_RectSetY2>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFRect",
    .id = ids::kPDFRect,
    .registration_id = "C41FD21D-5161-42D0-9719-9DE060AF0EF3",
    .contract = Copy<VEZ_Rect, MakeZero, VEZ_RectAssign>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
