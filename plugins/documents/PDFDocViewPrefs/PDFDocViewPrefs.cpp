// The viewer preferences of a document: its initial page, page mode and layout, the viewer's flags, the reading
// direction and the page boxes for viewing and printing. The cell holds a viewer-preferences handle, which
// `SetData` copies; `new` holds the null one.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// The first form that fits: the catalog or its preferences dictionary, another object to copy; else one over
/// nothing. The library reads the dictionary before the new object is asked for.
void New(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) {
    const VEZ_PDFDocViewPrefs prefs = vez::Ask(VEZ_PDFDocViewPrefsCreate, call.HandleAt<VEZ_Obj>(1));
    return call.Hand(ids::kPDFDocViewPrefs, &prefs);
  }
  if (call.IsA(1, ids::kPDFDocViewPrefs)) return call.Hand(ids::kPDFDocViewPrefs, call.Pointer(1));
  call.HandNew(ids::kPDFDocViewPrefs);
}

constexpr const char* kInterface[] = {
    "PDFDocViewPrefs",
    "New():PDFDocViewPrefs",
    "New(pattern:SDFObj):PDFDocViewPrefs",
    "New(c:PDFDocViewPrefs):PDFDocViewPrefs",
    "#InitialPage:Destination",
    "+PageMode:enum PageMode",
    "+LayoutMode:enum PageLayout",
    "+Pref[perf:enum ViewerPref]:bool",
    "+NonFullScreenPageMode:enum PageMode",
    "+Direction:bool",
    "+ViewArea:enum Box",
    "+ViewClip:enum Box",
    "+PrintArea:enum Box",
    "+PrintClip:enum Box",
    "-SDFObj:SDFObj",
    "-e_UseNone:enum PageMode",
    "-e_UseThumbs:enum PageMode",
    "-e_UseBookmarks:enum PageMode",
    "-e_FullScreen:enum PageMode",
    "-e_UseOC:enum PageMode",
    "-e_UseAttachments:enum PageMode",
    "-e_Default:enum PageLayout ",
    "-e_SinglePage:enum PageLayout ",
    "-e_OneColumn:enum PageLayout ",
    "-e_TwoColumnLeft:enum PageLayout ",
    "-e_TwoColumnRight:enum PageLayout ",
    "-e_TwoPageLeft:enum PageLayout ",
    "-e_TwoPageRight:enum PageLayout ",
    "-e_HideToolbar:enum ViewerPref ",
    "-e_HideMenubar:enum ViewerPref ",
    "-e_HideWindowUI:enum ViewerPref ",
    "-e_FitWindow:enum ViewerPref ",
    "-e_CenterWindow:enum ViewerPref ",
    "-e_DisplayDocTitle:enum ViewerPref ",
    "-e_media:enum Box",
    "-e_crop:enum Box",
    "-e_bleed:enum Box",
    "-e_trim:enum Box",
    "-e_art:enum Box",
};

constexpr Property kProperties[] = {
    {"PageMode", Get<VEZ_PDFDocViewPrefsGetPageMode>},
    {"LayoutMode", Get<VEZ_PDFDocViewPrefsGetLayoutMode>},
    {"NonFullScreenPageMode", Get<VEZ_PDFDocViewPrefsGetNonFullScreenPageMode>},
    {"Pref", ViaHandler("GetPref")},
    {"Direction", Get<VEZ_PDFDocViewPrefsGetDirection>},
    {"ViewArea", Get<VEZ_PDFDocViewPrefsGetViewArea>},
    {"ViewClip", Get<VEZ_PDFDocViewPrefsGetViewClip>},
    {"PrintArea", Get<VEZ_PDFDocViewPrefsGetPrintArea>},
    {"PrintClip", Get<VEZ_PDFDocViewPrefsGetPrintClip>},
    {"SDFObj", Get<VEZ_PDFDocViewPrefsGetSDFObj>},
    {"e_UseNone", Constant(VEZ_e_UseNone)},
    {"e_UseThumbs", Constant(VEZ_e_UseThumbs)},
    {"e_UseBookmarks", Constant(VEZ_e_UseBookmarks)},
    {"e_FullScreen", Constant(VEZ_e_FullScreen)},
    {"e_UseOC", Constant(VEZ_e_UseOC)},
    {"e_UseAttachments", Constant(VEZ_e_UseAttachments)},
    {"e_Default", Constant(VEZ_e_Default)},
    {"e_SinglePage", Constant(VEZ_e_SinglePage)},
    {"e_OneColumn", Constant(VEZ_e_OneColumn)},
    {"e_TwoColumnLeft", Constant(VEZ_e_TwoColumnLeft)},
    {"e_TwoColumnRight", Constant(VEZ_e_TwoColumnRight)},
    {"e_TwoPageLeft", Constant(VEZ_e_TwoPageLeft)},
    {"e_TwoPageRight", Constant(VEZ_e_TwoPageRight)},
    {"e_HideToolbar", Constant(VEZ_e_HideToolbar)},
    {"e_HideMenubar", Constant(VEZ_e_HideMenubar)},
    {"e_HideWindowUI", Constant(VEZ_e_HideWindowUI)},
    {"e_FitWindow", Constant(VEZ_e_FitWindow)},
    {"e_CenterWindow", Constant(VEZ_e_CenterWindow)},
    {"e_DisplayDocTitle", Constant(VEZ_e_DisplayDocTitle)},
    {"e_media", Constant(VEZ_e_media)},
    {"e_crop", Constant(VEZ_e_crop)},
    {"e_bleed", Constant(VEZ_e_bleed)},
    {"e_trim", Constant(VEZ_e_trim)},
    {"e_art", Constant(VEZ_e_art)},
};

constexpr Assignment kAssignments[] = {
    {"InitialPage", "SetInitialPage"},
    {"PageMode", "SetPageMode"},
    {"LayoutMode", "SetLayoutMode"},
    {"Pref", "SetPref"},
    {"NonFullScreenPageMode", "SetNonFullScreenPageMode"},
    {"Direction", "SetDirection"},
    {"ViewArea", "SetViewArea"},
    {"ViewClip", "SetViewClip"},
    {"PrintArea", "SetPrintArea"},
    {"PrintClip", "SetPrintClip"},
};

// An argument that is no integer counts as 0, the flag's value as false.
constexpr Handler kHandlers[] = {
    {"New", New},
    {"SetInitialPage", Forward<VEZ_PDFDocViewPrefsSetInitialPage>},
    {"SetPageMode", Forward<VEZ_PDFDocViewPrefsSetPageMode>},
    {"SetLayoutMode", Forward<VEZ_PDFDocViewPrefsSetLayoutMode>},
    {"SetPref", Forward<VEZ_PDFDocViewPrefsSetPref>},
    {"GetPref", Forward<VEZ_PDFDocViewPrefsGetPref>},
    {"SetNonFullScreenPageMode", Forward<VEZ_PDFDocViewPrefsSetNonFullScreenPageMode>},
    {"SetDirection", Forward<VEZ_PDFDocViewPrefsSetDirection>},
    {"SetViewArea", Forward<VEZ_PDFDocViewPrefsSetViewArea>},
    {"SetViewClip", Forward<VEZ_PDFDocViewPrefsSetViewClip>},
    {"SetPrintArea", Forward<VEZ_PDFDocViewPrefsSetPrintArea>},
    {"SetPrintClip", Forward<VEZ_PDFDocViewPrefsSetPrintClip>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFDocViewPrefs",
    .id = ids::kPDFDocViewPrefs,
    .registration_id = "F5707426-D934-449F-95BC-B4C2D90C668F",
    .contract = Copy<VEZ_PDFDocViewPrefs, nullptr, VEZ_PDFDocViewPrefsCopy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
