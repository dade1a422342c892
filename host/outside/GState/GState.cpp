// The graphics state of an element, as `Element.GState` hands it out: its cell holds the state's handle, which
// goes with the element. What is set here changes the element, and so what a writer writes of it. A state of its
// own, such as a field's default appearance, is held by each object that has it, and goes with the last.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// The font, as a `PDFFont`; VOID when none is set.
void Font(Call& call) {
  const VEZ_Font font = vez::Ask(VEZ_GStateGetFont, call.wrapped<VEZ_GState>());
  if (font.id) call.Hand(ids::kPDFFont, &font);
}

constexpr const char* kInterface[] = {
    "GState",
    "SetFillRGB(r:FLOAT, g:FLOAT, b:FLOAT):void",
    "SetStrokeRGB(r:FLOAT, g:FLOAT, b:FLOAT):void",
    "SetTransform(a:FLOAT, b:FLOAT, c:FLOAT, d:FLOAT, h:FLOAT, v:FLOAT):void",
    "+LineWidth:FLOAT",
    "-Font:PDFFont",
    "-FontSize:FLOAT",
};

constexpr Property kProperties[] = {
    {"LineWidth", Get<VEZ_GStateGetLineWidth>},
    {"Font", Font},
    {"FontSize", Get<VEZ_GStateGetFontSize>},
};

constexpr Assignment kAssignments[] = {
    {"LineWidth", "SetLineWidth"},
};

constexpr Handler kHandlers[] = {
    {"SetFillRGB", Forward<VEZ_GStateSetFillRGB>},
    {"SetStrokeRGB", Forward<VEZ_GStateSetStrokeRGB>},
    {"SetTransform", Forward<VEZ_GStateSetTransform>},
    {"SetLineWidth", Forward<VEZ_GStateSetLineWidth>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "GState",
    .id = ids::kGState,
    .registration_id = "1374BC40-C250-47EC-924C-C0FC341DAFC0",
    .contract = Copy<VEZ_GState, nullptr, VEZ_GStateCopy, VEZ_GStateDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
