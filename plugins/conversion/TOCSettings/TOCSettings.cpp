// The settings of a contents page of the converter: caption, dotted lines, links, indentation and the shrinking of
// each level's text. Its cell holds the settings, which it owns; `InsertTOC` copies them. Every option is
// write-only, and the class has no property of its own.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr const char* kInterface[] = {
    "TOCSettings",         "Destroy():STRING",      "#DottedLines:bool",     "#Links:bool",
    "#CaptionText:STRING", "#LevelIndentation:int", "#TextSizeShrink:FLOAT", "#Xsl:STRING",
};

constexpr Assignment kAssignments[] = {
    {"DottedLines", "SetDottedLines"},       {"Links", "SetLinks"},
    {"CaptionText", "SetCaptionText"},       {"LevelIndentation", "SetLevelIndentation"},
    {"TextSizeShrink", "SetTextSizeShrink"}, {"Xsl", "SetXsl"},
};

constexpr Handler kHandlers[] = {
    {"SetDottedLines", Forward<VEZ_HTML2PDF_TOCSettingsSetDottedLines>},
    {"SetLinks", Forward<VEZ_HTML2PDF_TOCSettingsSetLinks>},
    {"SetCaptionText", Forward<VEZ_HTML2PDF_TOCSettingsSetCaptionText>},
    {"SetLevelIndentation", Forward<VEZ_HTML2PDF_TOCSettingsSetLevelIndentation>},
    {"SetTextSizeShrink", Forward<VEZ_HTML2PDF_TOCSettingsSetTextSizeShrink>},
    {"SetXsl", Forward<VEZ_HTML2PDF_TOCSettingsSetXsl>},
    {"Destroy", DestroyHeld<VEZ_HTML2PDF_TOCSettings, VEZ_HTML2PDF_TOCSettingsDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "TOCSettings",
    .id = ids::kTOCSettings,
    .registration_id = "1D505893-D739-4651-880D-DD7DBF1154F1",
    .contract = TakeOver<VEZ_HTML2PDF_TOCSettings, VEZ_HTML2PDF_TOCSettingsCreate, VEZ_HTML2PDF_TOCSettingsDestroy>(),
    .interface = kInterface,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
