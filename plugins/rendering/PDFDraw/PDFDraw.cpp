// The page renderer. Its cell holds a drawer, which it owns: `SetData` takes over the drawer that it is given.
// Options are set through write-only properties or their handlers, and last for every later page.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/rendering/bitmap_info.h"

namespace quire::plugins {
namespace {

using namespace frame;

// Shared by the drawer of a new object, by `New` and by the fallback of `SetDPI`. The interface
// line of `New` spells out the same 92 as text, so the two must be changed together.
constexpr int kDefaultDpi = 92;

// The contract below names this as the maker, with `VEZ_PDFDrawDestroy` as its counterpart:
// whatever is made here is destroyed there.
void MakeDrawer(VEZ_PDFDraw& drawer) { vez::Do(VEZ_PDFDrawCreate, kDefaultDpi, &drawer); }

// What comes back is the handle, not a new drawer. The object goes on owning it, so no handler
// here destroys what it gets from this.
VEZ_PDFDraw This(const Call& call) { return call.wrapped<VEZ_PDFDraw>(); }

/// (dpi) makes a drawer at that resolution for the new object; any other count leaves it its own at 92 dpi.
void New(Call& call) {
  // `New()` and `New(150, 2)` both end here with a drawer at 92 dpi, the arguments unread;
  // `New(150)` goes on to make its own at 150.
  if (call.count() != 1) return call.HandNew(ids::kPDFDraw);
  // Declared outside the lambda because the lambda returns its address: a local of the lambda
  // would be gone by the time that address is read.
  VEZ_PDFDraw made{};
  call.HandMade(ids::kPDFDraw, [&] {
    // The new object takes this drawer over through its contract, so it is not destroyed here.
    made = vez::Ask(VEZ_PDFDrawCreate, call.Number(1, kDefaultDpi));
    return &made;
  });
}

/// The page of argument 1, which must be an object: a copy of the handle in its cell.
VEZ_Page PageOf(const Call& call) { return vez::Ask(VEZ_PageCopy, call.HandleAt<VEZ_Page>(1)); }

// Arguments are (page, file name, format, encoder parameters), of which the last two may be left
// out. Nothing is answered to the script; the result is the file that the library writes.
void Export(Call& call) {
  const VEZ_Page page = PageOf(call);
  // The converted name is a local, so that the pointer from `get()` stays valid until the export
  // has returned. The same holds for `format` and its `c_str()`.
  const vez::UString name(call.Wide(2));
  // The test is for a string, not for presence, so a format given as a number or a symbol also
  // means PNG.
  const std::string format = call.Is(3, moa::ValueType::kString) ? call.Narrow(3) : "PNG";
  // Without an object the library is given an empty handle, which stands for no encoder
  // parameters.
  const VEZ_Obj params = call.IsObject(4) ? call.HandleAt<VEZ_Obj>(4) : VEZ_Obj{};
  vez::Do(VEZ_PDFDrawExport, This(call), page, name.get(), format.c_str(), params);
}

/// The device context, when argument 2 is an object, and the rectangle, when argument 3 is one (a `PDFRect`).
void DrawInRect(Call& call) {
  const VEZ_Page page = call.HandleAt<VEZ_Page>(1);
  // An object of another class that we know is turned away before its `Pointer` is read as a
  // device context, for its cell holds something else. One of an unknown class gets through and is
  // taken at its word.
  if (IsOtherKnown(call, 2, ids::kHDC)) Call::Refuse();
  // Null when argument 2 is no object; the call below then passes an empty context instead of
  // reading through the pointer.
  const auto* dc = static_cast<const VEZ_DeviceContext*>(call.IsObject(2) ? call.Pointer(2) : nullptr);
  // The address of the rectangle's own record, not a copy; null tells the library that no
  // rectangle was given.
  const VEZ_Rect* rect = call.IsObject(3) ? &Record<VEZ_Rect>(call, 3) : nullptr;
  vez::Do(VEZ_PDFDrawDrawInRect, This(call), page, dc ? *dc : VEZ_DeviceContext{}, rect);
}

/// A new `PDFBitmapInfo` with a copy of the pixels.
void GetBitmap(Call& call) {
  const VEZ_Page page = PageOf(call);
  // Starts out zeroed. The library fills in the width, height, stride and resolution, while the
  // pixels and the size are set afterwards from what it answers.
  BitmapInfo record{};
  const std::uint8_t* pixels = nullptr;
  // Without a format the pixels come as BGRA, and without the last flag `demult` is off, as the
  // interface line says. `pixels` receives an address in the drawer's memory, so it must not be
  // freed here.
  vez::Do(VEZ_PDFDrawGetBitmap, This(call), page, &record.width, &record.height, &record.stride, &record.dpi,
          call.Integer(2, VEZ_e_bgra), static_cast<VEZ_Bool>(call.Flag(3)), &pixels);
  // The drawer's buffer, lent until the new object has copied it.
  record.pixels = const_cast<std::uint8_t*>(pixels);
  // Counted from the stride and not from the width, since a row may be longer than its pixels. At
  // 1056 rows of 3264 bytes it is 3,446,784. The size must be set before the record is handed on,
  // because the new object copies exactly that many bytes.
  record.size = static_cast<std::uint32_t>(record.height) * static_cast<std::uint32_t>(record.stride);
  // `PDFBitmapInfo` copies the record and its pixels in `CopyGiven`. After this the script's
  // bitmap depends neither on this local record nor on the drawer, which may draw another page or
  // be destroyed.
  call.Hand(ids::kPDFBitmapInfo, &record);
}

/// Red, green and blue of a colour value; black for anything else.
void SetDefaultPageColor(Call& call) {
  // Zeroed first, which is what makes black the answer for an argument that is not a colour.
  moa::Color color{};
  if (call.Is(1, moa::ValueType::kColor)) call.utils().ValueToColor(call.argument(1), &color);
  // Relies on red, green and blue being the first three bytes of `moa::Color`, in that order; pure
  // red is then read as 255, 0, 0.
  const auto* rgb = reinterpret_cast<const std::uint8_t*>(&color);
  vez::Do(VEZ_PDFDrawSetDefaultPageColor, This(call), rgb[0], rgb[1], rgb[2]);
}

// The class name comes first, then the handlers. A line with `#` is a write-only property and
// needs an entry in `kAssignments`; one with `-` is read-only and needs an entry in `kProperties`.
constexpr const char* kInterface[] = {
    "PDFDraw",
    "New():PDFDraw",
    "New(dpi:FLOAT=92):PDFDraw",
    "SetImageSize(width:int, height:int, ration:bool=true):void",
    "SetThinLineAdjustment(pixel_grid_fit:bool, stroke_adjust:bool):void",
    "Export(page:Page, filename:STRING, format:STRING=\"PNG\", encoder_params:SDFObj):void",
    "GetBitmap(page:Page, fmt:enum PixelFormat=e_bgra, demult:bool=false):PDFBitmapInfo",
    "Destroy():void",
    "#RasterizerType:emum Type",
    "#DPI:FLOAT",
    "#PageBox:enum Box",
    "#FlipYAxis:bool",
    "#DrawAnnotations:bool",
    "#HighlightFields:bool",
    "#AntiAliasing:bool",
    "#Rotate:enum Rotate",
    "#PathHinting:bool",
    "#ImageSmoothing:bool",
    "#Caching:bool",
    "#Gamma:FLOAT",
    "#OCGContext:OCGContext",
    "#PageTransparent:bool",
    "#PrintMode:bool",
    "#DefaultPageColor:COLOR",
    "#Overprint:enum OverprintPreviewMode",
    "-e_BuiltIn:enum Type",
    "-e_GDIPlus:enum Type",
    "-e_media:enum Box",
    "-e_crop:enum Box",
    "-e_bleed:enum Box",
    "-e_trim:enum Box",
    "-e_art:enum Box",
    "-e_0:enum Rotate",
    "-e_90:enum Rotate",
    "-e_180:enum Rotate",
    "-e_270:enum Rotate",
    "-e_op_off:enum OverprintPreviewMode",
    "-e_op_on:enum OverprintPreviewMode",
    "-e_op_pdfx_on:enum OverprintPreviewMode",
    "-e_rgba:enum PixelFormat",
    "-e_bgra:enum PixelFormat",
    "-e_rgb:enum PixelFormat",
    "-e_bgr:enum PixelFormat",
    "-e_gray:enum PixelFormat",
    "-e_gray_alpha:enum PixelFormat",
    "-e_cmyk:enum PixelFormat",
};

// The values are the library's own enumerators, so a script's `e_crop` reaches `SetPageBox` as the
// number that the library expects, with no table to translate it.
constexpr Property kProperties[] = {
    {"e_BuiltIn", Constant(VEZ_e_BuiltIn)}, {"e_GDIPlus", Constant(VEZ_e_GDIPlus)},
    {"e_media", Constant(VEZ_e_media)},     {"e_crop", Constant(VEZ_e_crop)},
    {"e_bleed", Constant(VEZ_e_bleed)},     {"e_trim", Constant(VEZ_e_trim)},
    {"e_art", Constant(VEZ_e_art)},         {"e_0", Constant(VEZ_e_0)},
    {"e_90", Constant(VEZ_e_90)},           {"e_180", Constant(VEZ_e_180)},
    {"e_270", Constant(VEZ_e_270)},         {"e_op_off", Constant(VEZ_e_op_off)},
    {"e_op_on", Constant(VEZ_e_op_on)},     {"e_op_pdfx_on", Constant(VEZ_e_op_pdfx_on)},
    {"e_rgba", Constant(VEZ_e_rgba)},       {"e_bgra", Constant(VEZ_e_bgra)},
    {"e_rgb", Constant(VEZ_e_rgb)},         {"e_bgr", Constant(VEZ_e_bgr)},
    {"e_gray", Constant(VEZ_e_gray)},       {"e_gray_alpha", Constant(VEZ_e_gray_alpha)},
    {"e_cmyk", Constant(VEZ_e_cmyk)},
};

// Pairs a property with the handler that sets it, so `DPI = 150` and `SetDPI(150)` take the same
// path. The second name must match an entry of `kHandlers` letter for letter.
constexpr Assignment kAssignments[] = {
    {"RasterizerType", "SetRasterizerType"},
    {"DPI", "SetDPI"},
    {"PageBox", "SetPageBox"},
    {"AntiAliasing", "SetAntiAliasing"},
    {"HighlightFields", "SetHighlightFields"},
    {"DrawAnnotations", "SetDrawAnnotations"},
    {"FlipYAxis", "SetFlipYAxis"},
    {"Rotate", "SetRotate"},
    {"PathHinting", "SetPathHinting"},
    {"ImageSmoothing", "SetImageSmoothing"},
    {"Caching", "SetCaching"},
    {"Gamma", "SetGamma"},
    {"OCGContext", "SetOCGContext"},
    {"PrintMode", "SetPrintMode"},
    {"PageTransparent", "SetPageTransparent"},
    {"DefaultPageColor", "SetDefaultPageColor"},
    {"Overprint", "SetOverprint"},
};

// The numbers after a function in `Forward` stand in for arguments left out, by position:
// `SetImageSize(800, 600)` passes 1 as its third, the `true` of the interface line. Handlers with
// a function of their own are those that must choose, convert or build something before the
// library is called.
constexpr Handler kHandlers[] = {
    {"New", New},
    {"SetRasterizerType", Forward<VEZ_PDFDrawSetRasterizerType>},
    {"SetDPI", Forward<VEZ_PDFDrawSetDPI, kDefaultDpi>},
    {"SetImageSize", Forward<VEZ_PDFDrawSetImageSize, 0, 0, 1>},
    {"SetPageBox", Forward<VEZ_PDFDrawSetPageBox>},
    {"SetFlipYAxis", Forward<VEZ_PDFDrawSetFlipYAxis>},
    {"SetDrawAnnotations", Forward<VEZ_PDFDrawSetDrawAnnotations>},
    {"SetHighlightFields", Forward<VEZ_PDFDrawSetHighlightFields>},
    {"SetAntiAliasing", Forward<VEZ_PDFDrawSetAntiAliasing>},
    {"SetRotate", Forward<VEZ_PDFDrawSetRotate>},
    {"SetPathHinting", Forward<VEZ_PDFDrawSetPathHinting>},
    {"SetImageSmoothing", Forward<VEZ_PDFDrawSetImageSmoothing, 1>},
    {"SetCaching", Forward<VEZ_PDFDrawSetCaching, 1>},
    {"SetThinLineAdjustment", Forward<VEZ_PDFDrawSetThinLineAdjustment, 1, 1>},
    {"SetGamma", Forward<VEZ_PDFDrawSetGamma>},
    {"SetOCGContext", Forward<VEZ_PDFDrawSetOCGContext>},
    {"SetPrintMode", Forward<VEZ_PDFDrawSetPrintMode, 1>},
    {"SetPageTransparent", Forward<VEZ_PDFDrawSetPageTransparent, 1>},
    {"SetDefaultPageColor", SetDefaultPageColor},
    {"SetOverprint", Forward<VEZ_PDFDrawSetOverprint>},
    {"Export", Export},
    {"DrawInRect", DrawInRect},
    {"GetBitmap", GetBitmap},
    {"Destroy", DestroyHeld<VEZ_PDFDraw, VEZ_PDFDrawDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// `TakeOver` makes the object the one owner of its drawer. A drawer handed to a second object
// would be destroyed twice, so handlers share pages and pixels but never the drawer itself.
const Class kThisClass = {
    .name = "PDFDraw",
    .id = ids::kPDFDraw,
    .registration_id = "FDF09FCB-2001-4E4E-A9BD-3A69E3758180",
    .contract = TakeOver<VEZ_PDFDraw, MakeDrawer, VEZ_PDFDrawDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
