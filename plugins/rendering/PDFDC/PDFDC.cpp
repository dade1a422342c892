// A device context over a rectangle of a page: what is drawn on the `HDC` that `Begin` answers lands on the page,
// in that rectangle, at `End`. Its cell holds the drawing's handle, which it owns (`SetData` takes one over).
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "vez/raster.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeDc(VEZ_PDFDc& dc) { vez::Do(VEZ_PDFDcCreate, &dc); }

void New(Call& call) { call.HandNew(ids::kPDFDC); }

/// (page, rect, preserveAspectRatio): a new `HDC` object that lends the device context of the drawing.
void Begin(Call& call) {
  const VEZ_Page given = call.HandleAt<VEZ_Page>(1);
  const VEZ_Rect& rect = Record<VEZ_Rect>(call, 2);
  const VEZ_Page page = vez::Ask(VEZ_PageCopy, given);
  const auto dc =
      vez::Ask(VEZ_PDFDcBegin, call.wrapped<VEZ_PDFDc>(), page, rect, static_cast<VEZ_Bool>(call.Flag(3, true)));
  const auto word = static_cast<std::uint32_t>(dc);
  call.Hand(ids::kHDC, &word);
}

constexpr const char* kInterface[] = {
    "PDFDC",
    "New():PDFDC",
    "End():void",
    "Destroy():void",
    "Begin(page:Page, rect:PDFRect, preserveAspectRatio:bool=true):HDC",
    "#DPI:int",
};

constexpr Assignment kAssignments[] = {
    {"DPI", "SetDPI"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"End", Forward<VEZ_PDFDcEnd>},
    {"Destroy", DestroyHeld<VEZ_PDFDc, VEZ_PDFDcDestroy>},
    {"SetDPI", Forward<VEZ_PDFDcSetDPI, 72>},
    {"Begin", Begin},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFDC",
    .id = ids::kPDFDC,
    .registration_id = "C8CF5FAA-701A-444C-A948-3A0606717376",
    .contract = TakeOver<VEZ_PDFDc, MakeDc, VEZ_PDFDcDestroy>(),
    .interface = kInterface,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
