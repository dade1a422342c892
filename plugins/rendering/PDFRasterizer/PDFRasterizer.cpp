// The low-level rasterizer: a page drawn onto a device context through a matrix and a clip. Its cell holds a
// rasterizer, which it owns: `SetData` takes over the one that it is given. Options are set through write-only
// properties or their handlers and last for every later page; `RasterizerType` reads back the type last set.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "vez/raster.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeRasterizer(VEZ_PDFRasterizer& rasterizer) { vez::Do(VEZ_PDFRasterizerCreate, VEZ_e_BuiltIn, &rasterizer); }

/// (type): a rasterizer of that type for the new object, built-in when it is no integer.
void New(Call& call) {
  VEZ_PDFRasterizer made{};
  call.HandMade(ids::kPDFRasterizer, [&] {
    made = vez::Ask(VEZ_PDFRasterizerCreate, call.Integer(1, VEZ_e_BuiltIn));
    return &made;
  });
}

/// (page, hdc, mtx, clip, dpi): each but the page optional, and taken only when it is an object (an integer for
/// the dpi). Answers 1 when the page fell on the device.
void Rasterize(Call& call) {
  const VEZ_Page page = call.HandleAt<VEZ_Page>(1);
  if (IsOtherKnown(call, 2, ids::kHDC)) Call::Refuse();
  const auto* dc = static_cast<const VEZ_DeviceContext*>(call.IsObject(2) ? call.Pointer(2) : nullptr);
  const VEZ_Matrix2D* mtx = call.IsObject(3) ? &Record<VEZ_Matrix2D>(call, 3) : nullptr;
  const VEZ_Rect* clip = call.IsObject(4) ? &Record<VEZ_Rect>(call, 4) : nullptr;
  VEZ_Bool drew = 0;
  vez::Do(VEZ_PDFRasterizerRasterizeToDevice, call.wrapped<VEZ_PDFRasterizer>(), page, dc ? *dc : VEZ_DeviceContext{},
          mtx, clip, call.Integer(5, -1), &drew);
  call.Answer(drew ? 1 : 0);
}

constexpr const char* kInterface[] = {
    "PDFRasterizer",
    "New(type:enum Type=e_BuiltIn);PDFRasterizer",
    "Rasterize(page:Page, mtx:PDFMatrix2D, clip:PDFRect, dpi:int=-1):bool",
    "SetThinLineAdjustment(pixel_grid_fit:bool, stroke_adjust:bool):void",
    "Destroy():void",
    "#DrawAnnotations:bool",
    "#HighlightFields:bool",
    "#AntiAliasing:bool",
    "#PathHinting:bool",
    "#ImageSmoothing:bool",
    "#Caching:bool",
    "#Gamma:FLOAT",
    "#OCGContext:OCGContext",
    "#PrintMode:bool",
    "#Overprint:enum OverprintPreviewMode",
    "+RasterizerType:enum Type",
    "-e_BuiltIn:enum Type",
    "-e_GDIPlus:enum Type",
    "-e_op_off:enum OverprintPreviewMode",
    "-e_op_on:enum OverprintPreviewMode",
    "-e_op_pdfx_on:enum OverprintPreviewMode",
};

constexpr Property kProperties[] = {
    {"RasterizerType", Get<VEZ_PDFRasterizerGetRasterizerType>},
    {"e_BuiltIn", Constant(VEZ_e_BuiltIn)},
    {"e_GDIPlus", Constant(VEZ_e_GDIPlus)},
    {"e_op_off", Constant(VEZ_e_op_off)},
    {"e_op_on", Constant(VEZ_e_op_on)},
    {"e_op_pdfx_on", Constant(VEZ_e_op_pdfx_on)},
};

constexpr Assignment kAssignments[] = {
    {"DrawAnnotations", "SetDrawAnnotations"},
    {"HighlightFields", "SetHighlightFields"},
    {"AntiAliasing", "SetAntiAliasing"},
    {"PathHinting", "SetPathHinting"},
    {"ImageSmoothing", "SetImageSmoothing"},
    {"Caching", "SetCaching"},
    {"Gamma", "SetGamma"},
    {"OCGContext", "SetOCGContext"},
    {"PrintMode", "SetPrintMode"},
    {"Overprint", "SetOverprint"},
    {"RasterizerType", "SetRasterizerType"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"Rasterize", Rasterize},
    {"SetDrawAnnotations", Forward<VEZ_PDFRasterizerSetDrawAnnotations>},
    {"SetHighlightFields", Forward<VEZ_PDFRasterizerSetHighlightFields>},
    {"SetAntiAliasing", Forward<VEZ_PDFRasterizerSetAntiAliasing>},
    {"SetPathHinting", Forward<VEZ_PDFRasterizerSetPathHinting>},
    {"SetImageSmoothing", Forward<VEZ_PDFRasterizerSetImageSmoothing>},
    {"SetCaching", Forward<VEZ_PDFRasterizerSetCaching>},
    {"SetThinLineAdjustment", Forward<VEZ_PDFRasterizerSetThinLineAdjustment>},
    {"SetGamma", Forward<VEZ_PDFRasterizerSetGamma>},
    {"SetOCGContext", Forward<VEZ_PDFRasterizerSetOCGContext>},
    {"SetPrintMode", Forward<VEZ_PDFRasterizerSetPrintMode>},
    {"SetOverprint", Forward<VEZ_PDFRasterizerSetOverprint>},
    {"SetRasterizerType", Forward<VEZ_PDFRasterizerSetRasterizerType>},
    {"Destroy", DestroyHeld<VEZ_PDFRasterizer, VEZ_PDFRasterizerDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFRasterizer",
    .id = ids::kPDFRasterizer,
    .registration_id = "E150DC2D-D852-46E5-A529-2187CE0405A0",
    .contract = TakeOver<VEZ_PDFRasterizer, MakeRasterizer, VEZ_PDFRasterizerDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
