// A colour: its colorants, four of them unless it is told otherwise. Its `SetData` makes a copy of its own, which
// its destructor releases with the library.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeBlack(VEZ_ColorPt& color) { vez::Do(VEZ_ColorPtInit, 0., 0., 0., 0., &color); }

/// Two arguments are a colorant's index and value; any other count, the first four colorants.
void Set(Call& call) {
  if (call.count() == 2) return Forward<VEZ_ColorPtSetByIndex>(call);
  Forward<VEZ_ColorPtSet>(call);
}

constexpr const char* kInterface[] = {
    "ColorPt",
    "Set(x:FLOAT=0, y:FLOAT=0, z:FLOAT=0, w:FLOAT=0):void",
    "Set(colorant_index:int, colorant_value:FLOAT):void",
    "Get(colorant_index:int):FLOAT",
    "SetColorantNum(num:int):void",
    "Destroy():void",
};

constexpr Handler kHandlers[] = {
    {"Set", Set},
    {"Get", Forward<VEZ_ColorPtGet>},
    {"SetColorantNum", Forward<VEZ_ColorPtSetColorantNum>},
    {"Destroy", Forward<VEZ_ColorPtDestroy>},  // The record stays, and the destructor releases it again, harmlessly.
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "ColorPt",
    .id = ids::kColorPt,
    .registration_id = "F7A3A391-560C-4422-B4E0-187A63CE5CA3",
    .contract = Copy<VEZ_ColorPt, MakeBlack, VEZ_ColorPtAssign, VEZ_ColorPtDestroy>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
