// The converter of web pages and HTML text into pages of a document. Its cell holds a converter, which it owns:
// `SetData` takes over the one that it is given. Pages, contents pages and options live in the converter; the log
// and the HTTP status of the last conversion are read back.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/paper_sizes.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// (url) or (url, settings).
void InsertFromURL(Call& call) {
  if (call.count() == 1) return Forward<VEZ_HTML2PDFInsertFromUrl>(call);
  if (call.count() == 2) return Forward<VEZ_HTML2PDFInsertFromUrl2>(call);
  Call::Refuse();
}

/// (html) or (html, settings).
void InsertFromHtmlString(Call& call) {
  if (call.count() == 1) return Forward<VEZ_HTML2PDFInsertFromHtmlString>(call);
  if (call.count() == 2) return Forward<VEZ_HTML2PDFInsertFromHtmlString2>(call);
  Call::Refuse();
}

/// () or (settings).
void InsertTOC(Call& call) {
  if (call.count() == 0) return Forward<VEZ_HTML2PDFInsertTOC>(call);
  if (call.count() == 1) return Forward<VEZ_HTML2PDFInsertTOC2>(call);
  Call::Refuse();
}

/// (doc) converts the queue; (doc, url) and (doc, url, settings) convert one page without it.
void Convert(Call& call) {
  if (call.count() == 1) return Forward<VEZ_HTML2PDFConvert>(call);
  if (call.count() == 2) return Library<VEZ_HTML2PDFStaticConvert>(call);
  if (call.count() == 3) return Library<VEZ_HTML2PDFStaticConvert2>(call);
  Call::Refuse();
}

/// (size) by its constant, or (width, height) as two lengths.
void SetPaperSize(Call& call) {
  if (call.count() == 1) return Forward<VEZ_HTML2PDFSetPaperSize>(call);
  if (call.count() == 2) return Forward<VEZ_HTML2PDFSetPaperSize2>(call);
  Call::Refuse();
}

// clang-format off
constexpr const char* kInterface[] = {
    "HTML2PDF",
    "InsertFromURL(url:STRING):void",
    "InsertFromURL(url:STRING, settings:WebPageSettings):void",
    "InsertFromHtmlString(url:STRING):void",
    "InsertFromHtmlString(url:STRING, settings:WebPageSettings):void",
    "InsertTOC():void",
    "InsertTOC(settings:TOCSettings):void",
    "Convert(doc:PDFDoc):bool",
    "Convert(doc:PDFDoc, url:STRING):bool",
    "Convert(doc:PDFDoc, url:STRING, settings:WebPageSettings):bool",
    "SetQuiet(quiet:bool):void",
    "SetModulePath(path:STRING):void",
    "SetPaperSize(size:enum PaperSize):void",
    "SetPaperSize(width:STRING, height:STRING):void",
    "SetOutline(enable:bool, depth:int=4):void",
    "DumpOutline(xml_file:STRING):void",
    "SetCookieJar(path:STRING):void",
    "SetMargins(top:STRING, bottom:STRING, left:STRING, right:STRING):void",
    "-HTTPErrorCode:int",
    "-Log:STRING",
    "#Landscape:bool",
    "#DPI:int",
    "#ImageDPI:int",
    "#ImageQuality:int",
    "#PDFCompression:bool",
    "#ImageQuality:int",
    QUIRE_PAPER_SIZES(QUIRE_PAPER_SIZE_LINE)
};
// clang-format on

constexpr Property kProperties[] = {
    {"HTTPErrorCode", Get<VEZ_HTML2PDFGetHttpErrorCode>},
    {"Log", Get<VEZ_HTML2PDFGetLog>},
    // clang-format off
    QUIRE_PAPER_SIZES(QUIRE_PAPER_SIZE_CONSTANT)
    // clang-format on
};

constexpr Assignment kAssignments[] = {
    {"DPI", "SetDPI"},           {"Landscape", "SetLandscape"},       {"PDFCompression", "SetPDFCompression"},
    {"ImageDPI", "SetImageDPI"}, {"ImageQuality", "SetImageQuality"},
};

constexpr Handler kHandlers[] = {
    {"InsertFromURL", InsertFromURL},
    {"InsertFromHtmlString", InsertFromHtmlString},
    {"InsertTOC", InsertTOC},
    {"Convert", Convert},
    {"SetImageQuality", Forward<VEZ_HTML2PDFSetImageQuality, 100>},
    {"SetPDFCompression", Forward<VEZ_HTML2PDFSetPDFCompression, 1>},
    {"SetLandscape", Forward<VEZ_HTML2PDFSetLandscape, 1>},
    {"SetDPI", Forward<VEZ_HTML2PDFSetDPI, 72>},
    {"SetImageDPI", Forward<VEZ_HTML2PDFSetImageDPI, 72>},
    {"SetQuiet", Forward<VEZ_HTML2PDFSetQuiet, 1>},
    {"SetModulePath", Library<VEZ_HTML2PDFSetModulePath>},
    {"SetPaperSize", SetPaperSize},
    {"SetOutline", Forward<VEZ_HTML2PDFSetOutline, 1, 4>},
    {"DumpOutline", Forward<VEZ_HTML2PDFDumpOutline>},
    {"SetCookieJar", Forward<VEZ_HTML2PDFSetCookieJar>},
    {"Destroy", DestroyHeld<VEZ_HTML2PDF, VEZ_HTML2PDFDestroy>},
    {"SetMargins", Forward<VEZ_HTML2PDFSetMargins>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "HTML2PDF",
    .id = ids::kHTML2PDF,
    .registration_id = "25082BB9-9952-4EDE-B464-1334964FA4CA",
    .contract = TakeOver<VEZ_HTML2PDF, VEZ_HTML2PDFCreate, VEZ_HTML2PDFDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
