// A device context for a new page: what is drawn on the `HDC` that `Begin` answers becomes a new last page of the
// document at `End`. Its cell holds the drawing's handle, which it owns (`SetData` takes one over).
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "vez/raster.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeDc(VEZ_PDFDCEX& dc) { vez::Do(VEZ_PDFDCEXCreate, &dc); }

void New(Call& call) { call.HandNew(ids::kPDFDCEX); }

/// (in_pdfdoc): a new `HDC` object that lends the device context of the drawing.
void Begin(Call& call) {
  const auto dc = vez::Ask(VEZ_PDFDCEXBegin, call.wrapped<VEZ_PDFDCEX>(), call.HandleAt<VEZ_PDFDoc>(1));
  const auto word = static_cast<std::uint32_t>(dc);
  call.Hand(ids::kHDC, &word);
}

/// The resolution of the drawing. The library's answer is taken as it comes: when it fails (it says why), 0.
void Dpi(Call& call) {
  std::int32_t dpi = 0;
  VEZ_PDFDCEXGetDPI(call.wrapped<VEZ_PDFDCEX>(), &dpi);
  call.Answer(dpi);
}

constexpr const char* kInterface[] = {
    "PDFDCEX", "New():PDFDCEX", "End():void", "Destroy():void", "Begin(in_pdfdoc:PDFDoc):HDC", "-DPI:int",
};

constexpr Property kProperties[] = {
    {"DPI", Dpi},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"End", Forward<VEZ_PDFDCEXEnd>},
    {"Begin", Begin},
    {"Destroy", DestroyHeld<VEZ_PDFDCEX, VEZ_PDFDCEXDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFDCEX",
    .id = ids::kPDFDCEX,
    .registration_id = "F116A1F3-F3D7-49E2-A10E-F592EB6B7B1D",
    .contract = TakeOver<VEZ_PDFDCEX, MakeDc, VEZ_PDFDCEXDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
