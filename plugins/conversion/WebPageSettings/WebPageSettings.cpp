// The settings of one page of the converter: how it is loaded and printed, and through which proxy. Its cell holds
// the settings, which it owns. Every option is write-only: the converter copies the settings when a page is queued.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr const char* kInterface[] = {
    "WebPageSettings",
    "Destroy():void",
    "#PrintBackground:bool",
    "#LoadImages:bool",
    "#AllowJavaScript:bool",
    "#SmartShrinking:bool",
    "#PrintMediaType:bool",
    "#AllowPlugins:bool",
    "#MinimumFontSize:int",
    "#DefaultEncoding:STRING",
    "#UserStyleSheet:STRING",
    "#IncludeInOutline:bool",
    "#Username:STRING",
    "#Password:STRING",
    "#JavaScriptDelay:int",
    "#Zoom:FLOAT",
    "#BlockLocalFileAccess:bool",
    "#StopSlowScripts:bool",
    "#DebugJavaScriptOutput:bool",
    "#LoadErrorHandling:enum ErrorHandling",
    "#ExternalLinks:bool",
    "#InternalLinks:bool",
    "#ProduceForms:bool",
    "#Proxy:WebProxy",
    "-e_abort:enum ErrorHandling",
    "-e_skip:enum ErrorHandling",
    "-e_ignore:enum ErrorHandling",
};

constexpr Property kProperties[] = {
    {"e_abort", Constant(VEZ_HTML2PDF_e_abort)},
    {"e_skip", Constant(VEZ_HTML2PDF_e_skip)},
    {"e_ignore", Constant(VEZ_HTML2PDF_e_ignore)},
};

constexpr Assignment kAssignments[] = {
    {"PrintBackground", "SetPrintBackground"},
    {"LoadImages", "SetLoadImages"},
    {"AllowJavaScript", "SetAllowJavaScript"},
    {"SmartShrinking", "SetSmartShrinking"},
    {"AllowPlugins", "SetAllowPlugins"},
    {"PrintMediaType", "SetPrintMediaType"},
    {"MinimumFontSize", "SetMinimumFontSize"},
    {"DefaultEncoding", "SetDefaultEncoding"},
    {"UserStyleSheet", "SetUserStyleSheet"},
    {"IncludeInOutline", "SetIncludeInOutline"},
    {"Username", "SetUsername"},
    {"Password", "SetPassword"},
    {"JavaScriptDelay", "SetJavaScriptDelay"},
    {"Zoom", "SetZoom"},
    {"BlockLocalFileAccess", "SetBlockLocalFileAccess"},
    {"StopSlowScripts", "SetStopSlowScripts"},
    {"DebugJavaScriptOutput", "SetDebugJavaScriptOutput"},
    {"LoadErrorHandling", "SetLoadErrorHandling"},
    {"ExternalLinks", "SetExternalLinks"},
    {"InternalLinks", "SetInternalLinks"},
    {"ProduceForms", "SetProduceForms"},
    {"Proxy", "SetProxy"},
};

constexpr Handler kHandlers[] = {
    {"SetPrintBackground", Forward<VEZ_HTML2PDF_WebPageSettingsSetPrintBackground, 1>},
    {"SetLoadImages", Forward<VEZ_HTML2PDF_WebPageSettingsSetLoadImages, 1>},
    {"SetAllowJavaScript", Forward<VEZ_HTML2PDF_WebPageSettingsSetAllowJavaScript, 1>},
    {"SetSmartShrinking", Forward<VEZ_HTML2PDF_WebPageSettingsSetSmartShrinking, 1>},
    {"SetPrintMediaType", Forward<VEZ_HTML2PDF_WebPageSettingsSetPrintMediaType, 1>},
    {"SetAllowPlugins", Forward<VEZ_HTML2PDF_WebPageSettingsSetAllowPlugins, 1>},
    {"SetMinimumFontSize", Forward<VEZ_HTML2PDF_WebPageSettingsSetMinimumFontSize, 12>},
    {"SetDefaultEncoding", Forward<VEZ_HTML2PDF_WebPageSettingsSetDefaultEncoding>},
    {"SetUserStyleSheet", Forward<VEZ_HTML2PDF_WebPageSettingsSetUserStyleSheet>},
    {"SetIncludeInOutline", Forward<VEZ_HTML2PDF_WebPageSettingsSetIncludeInOutline, 1>},
    {"SetUsername", Forward<VEZ_HTML2PDF_WebPageSettingsSetUsername>},
    {"SetPassword", Forward<VEZ_HTML2PDF_WebPageSettingsSetPassword>},
    {"SetJavaScriptDelay", Forward<VEZ_HTML2PDF_WebPageSettingsSetJavaScriptDelay>},
    {"SetZoom", Forward<VEZ_HTML2PDF_WebPageSettingsSetZoom>},
    {"SetBlockLocalFileAccess", Forward<VEZ_HTML2PDF_WebPageSettingsSetBlockLocalFileAccess, 1>},
    {"SetStopSlowScripts", Forward<VEZ_HTML2PDF_WebPageSettingsSetStopSlowScripts, 1>},
    {"SetDebugJavaScriptOutput", Forward<VEZ_HTML2PDF_WebPageSettingsSetDebugJavaScriptOutput, 1>},
    {"SetLoadErrorHandling", Forward<VEZ_HTML2PDF_WebPageSettingsSetLoadErrorHandling>},
    {"SetExternalLinks", Forward<VEZ_HTML2PDF_WebPageSettingsSetExternalLinks, 1>},
    {"SetInternalLinks", Forward<VEZ_HTML2PDF_WebPageSettingsSetInternalLinks, 1>},
    {"SetProduceForms", Forward<VEZ_HTML2PDF_WebPageSettingsSetProduceForms, 1>},
    {"SetProxy", Forward<VEZ_HTML2PDF_WebPageSettings_SetProxy>},
    {"Destroy", DestroyHeld<VEZ_HTML2PDF_WebPageSettings, VEZ_HTML2PDF_WebPageSettingsDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "WebPageSettings",
    .id = ids::kWebPageSettings,
    .registration_id = "4EB27B4C-70E7-4654-84C8-AADA986F76E8",
    .contract = TakeOver<VEZ_HTML2PDF_WebPageSettings, VEZ_HTML2PDF_WebPageSettingsCreate,
                         VEZ_HTML2PDF_WebPageSettingsDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
