// Replaces page content: registered replacements (an image or text for what lies in a region, a text for a
// `[template]`) carried out on a page by `Process`. Its cell holds the replacer, which it owns.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr const char* kInterface[] = {
    "ContentReplacer",
    "AddImage(target_region:PDFRect, replacement_image:SDFObj):void",
    "AddText(target_region:PDFRect, replacement_text:STRING):void",
    "AddString(template_text:STRING, replacement_text:STRING):void",
    "Process(page:Page):void",
    "Destroy():void",
};

constexpr Handler kHandlers[] = {
    {"AddImage", Forward<VEZ_ContentReplacer_AddImage>},
    {"AddText", Forward<VEZ_ContentReplacer_AddText>},
    {"AddString", Forward<VEZ_ContentReplacer_AddString>},
    {"Process", Forward<VEZ_ContentReplacer_Process>},
    {"Destroy", DestroyHeld<VEZ_ContentReplacer, VEZ_ContentReplacerDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "ContentReplacer",
    .id = ids::kContentReplacer,
    .registration_id = "43478201-115D-404D-BCD2-8A91F2A2F15D",
    .contract = TakeOver<VEZ_ContentReplacer, VEZ_ContentReplacerCreate, VEZ_ContentReplacerDestroy>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
