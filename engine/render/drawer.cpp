// Drawers and their options, and the three things that they draw to: files, memory and device contexts.
#include "engine/render/drawer.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/filters/replacement.h"
#include "engine/render/device_context.h"
#include "engine/render/encoders.h"
#include "engine/render/pixels.h"

namespace quire::engine {
namespace {

// NaN, infinities, zero and negative values are all refused. The value comes back unchanged, so a
// setter can check and assign in one expression.
double CheckedDpi(double dpi) {
  if (!(std::isfinite(dpi) && dpi > 0)) throw Failure("a resolution must be a positive number of dots per inch");
  return dpi;
}

/// An enum value, from 0 to `last`.
int InRange(int value, int last, const char* what) {
  // The throw comes before the caller's assignment, so a refused value leaves the option as it
  // was.
  if (value < 0 || value > last) throw Failure("there is no " + std::string(what) + " " + std::to_string(value));
  return value;
}

/// The JPEG quality that the encoder parameters give: /Quality of a dictionary, 80 without one.
int QualityOf(VEZ_Obj params) {
  if (!params.id) return 80;
  pdf_obj* dict = ObjOf(params);
  // A /Quality that is no number comes out of the lambda as 0, which the range check below
  // refuses, so every `Failure` is thrown outside `Mu`.
  const double quality = Mu([&](fz_context* ctx) -> double {
    if (!pdf_is_dict(ctx, dict)) return -1;
    pdf_obj* given = pdf_dict_gets(ctx, dict, "Quality");
    if (!given) return 80;
    return pdf_is_number(ctx, given) ? pdf_to_real(ctx, given) : 0;
  });
  if (quality < 0) throw Failure("the encoder parameters must be a dictionary");
  // The range is tested before rounding: 0.7 is refused although it would round to 1, while 79.6
  // passes and becomes 80. The negated form also catches NaN.
  if (!(quality >= 1 && quality <= 100)) throw Failure("/Quality must be a number from 1 to 100");
  return static_cast<int>(std::lround(quality));
}

/// A coordinate of a device context, in whole pixels.
int DevicePixel(double value) {
  // The test must precede `lround`, whose result is unspecified for NaN or for a value that does
  // not fit. Halves round away from zero: 10.5 gives 11 and -10.5 gives -11.
  if (!(std::isfinite(value) && std::fabs(value) < 1 << 30)) throw Failure("the rectangle is out of any device");
  return static_cast<int>(std::lround(value));
}

}  // namespace

double CheckedGamma(double gamma) {
  // Zero has to pass, since it is the default in `DrawOptions` and means no correction.
  if (!(std::isfinite(gamma) && gamma >= 0)) throw Failure("a gamma must be a number of 0 or more");
  return gamma;
}

int CheckedOverprint(int mode) { return InRange(mode, VEZ_e_op_pdfx_on, "overprint mode"); }

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDrawCreate(double dpi, VEZ_PDFDraw* out) {
  return Trap(__func__, [&] {
    auto drawer = std::make_unique<Drawer>();
    // The resolution is checked before the drawer is registered, so a refused one creates no
    // handle and leaves `*out` untouched.
    drawer->options.dpi = CheckedDpi(dpi);
    *out = Register<VEZ_PDFDraw>(std::move(drawer));
  });
}

// The buffer that `VEZ_PDFDrawGetBitmap` hands out is the drawer's own vector, so it must not be
// read after this call.
VEZ_Status VEZ_PDFDrawDestroy(VEZ_PDFDraw drawer) {
  return Trap(__func__, [&] { Unregister(drawer); });
}

VEZ_Status VEZ_PDFDrawSetRasterizerType(VEZ_PDFDraw drawer, int32_t type) {
  // The type is only checked and nothing is stored, but going through `SetOption` still makes a
  // bad drawer handle fail.
  return SetOption(__func__, drawer, [&](DrawOptions&) {
    if (type == VEZ_e_GDIPlus) throw Failure("there is no GDI+ rasterizer here: pages are drawn by the built-in one");
    InRange(type, VEZ_e_BuiltIn, "rasterizer type");
  });
}

VEZ_Status VEZ_PDFDrawSetDPI(VEZ_PDFDraw drawer, double dpi) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) {
    options.dpi = CheckedDpi(dpi);
    // A pixel size takes precedence over `dpi`, so it is cleared here; otherwise the new
    // resolution would have no effect.
    options.width = options.height = 0;
  });
}

VEZ_Status VEZ_PDFDrawSetImageSize(VEZ_PDFDraw drawer, int32_t width, int32_t height, VEZ_Bool keep_ratio) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) {
    if (width < 0 || height < 0) throw Failure("an image size cannot be negative");
    if (!width && !height) throw Failure("an image size needs a width or a height");
    // Each side is also tested alone because one may be zero: 300000000 by 0 has a product of 0
    // yet exceeds the limit of 268435456. The product is taken in 64 bits, as 65536 by 65536 would
    // overflow an `int`.
    if (width > kMaxPixels || height > kMaxPixels || std::int64_t{width} * height > kMaxPixels) {
      throw Failure("an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large");
    }
    options.width = width;
    options.height = height;
    options.keep_ratio = keep_ratio != 0;
  });
}

VEZ_Status VEZ_PDFDrawSetPageBox(VEZ_PDFDraw drawer, int32_t box) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.box = InRange(box, VEZ_e_art, "page box"); });
}

VEZ_Status VEZ_PDFDrawSetFlipYAxis(VEZ_PDFDraw drawer, VEZ_Bool flip) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.flip_y = flip != 0; });
}

VEZ_Status VEZ_PDFDrawSetDrawAnnotations(VEZ_PDFDraw drawer, VEZ_Bool draw) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.annotations = draw != 0; });
}

VEZ_Status VEZ_PDFDrawSetHighlightFields(VEZ_PDFDraw drawer, VEZ_Bool highlight) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.highlight_fields = highlight != 0; });
}

VEZ_Status VEZ_PDFDrawSetAntiAliasing(VEZ_PDFDraw drawer, VEZ_Bool enable) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.anti_aliasing = enable != 0; });
}

// `angle` is an enum value kept as a number of quarter turns, not an angle in degrees.
VEZ_Status VEZ_PDFDrawSetRotate(VEZ_PDFDraw drawer, int32_t angle) {
  return SetOption(__func__, drawer,
                   [&](DrawOptions& options) { options.quarter_turns = InRange(angle, VEZ_e_270, "rotation"); });
}

// `RasterSettings` turns this into at most 2 bits of anti-aliasing for graphics instead of 8; text
// is not affected.
VEZ_Status VEZ_PDFDrawSetPathHinting(VEZ_PDFDraw drawer, VEZ_Bool enable) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.path_hinting = enable != 0; });
}

VEZ_Status VEZ_PDFDrawSetImageSmoothing(VEZ_PDFDraw drawer, VEZ_Bool enable) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.image_smoothing = enable != 0; });
}

VEZ_Status VEZ_PDFDrawSetCaching(VEZ_PDFDraw drawer, VEZ_Bool enable) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.caching = enable != 0; });
}

// Both switches end in one option, so either of them gives lines a minimum width of one pixel.
VEZ_Status VEZ_PDFDrawSetThinLineAdjustment(VEZ_PDFDraw drawer, VEZ_Bool pixel_grid_fit, VEZ_Bool stroke_adjust) {
  return SetOption(__func__, drawer,
                   [&](DrawOptions& options) { options.thin_lines = pixel_grid_fit || stroke_adjust; });
}

VEZ_Status VEZ_PDFDrawSetGamma(VEZ_PDFDraw drawer, double gamma) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.gamma = CheckedGamma(gamma); });
}

VEZ_Status VEZ_PDFDrawSetOCGContext(VEZ_PDFDraw drawer, VEZ_OCGContext context) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.layers = context; });
}

VEZ_Status VEZ_PDFDrawSetPrintMode(VEZ_PDFDraw drawer, VEZ_Bool enable) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.print_mode = enable != 0; });
}

// Export and drawing onto a device context read this option for their canvas;
// `VEZ_PDFDrawGetBitmap` takes its canvas from the pixel format.
VEZ_Status VEZ_PDFDrawSetPageTransparent(VEZ_PDFDraw drawer, VEZ_Bool enable) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.transparent = enable != 0; });
}

VEZ_Status VEZ_PDFDrawSetDefaultPageColor(VEZ_PDFDraw drawer, uint8_t red, uint8_t green, uint8_t blue) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) {
    options.page_rgb[0] = red;
    options.page_rgb[1] = green;
    options.page_rgb[2] = blue;
  });
}

VEZ_Status VEZ_PDFDrawSetOverprint(VEZ_PDFDraw drawer, int32_t mode) {
  return SetOption(__func__, drawer, [&](DrawOptions& options) { options.overprint = CheckedOverprint(mode); });
}

VEZ_Status VEZ_PDFDrawExport(VEZ_PDFDraw drawer, VEZ_Page page, VEZ_UString filename, const char* format,
                             VEZ_Obj encoder_params) {
  return Trap(__func__, [&] {
    const DrawOptions& options = Lookup(drawer).options;
    // The format, file name and quality are checked before the render, so a bad argument fails
    // early. A null `format` must not reach `std::string_view`, which would read through the
    // pointer.
    const ImageFormat kind = FormatNamed(format ? format : "");
    const std::string target = PathOf(filename);
    if (target.empty()) throw Failure("no file name was given");
    const int quality = QualityOf(encoder_params);
    Canvas canvas;
    // JPEG has no alpha channel, so a transparent drawer still renders it opaque.
    canvas.alpha = options.transparent && HoldsAlpha(kind);
    const Rendered rendered = Render(options, page, canvas);
    const std::vector<std::uint8_t> encoded = Encode(kind, *rendered.pixels, quality);
    // The file is touched only once the whole image is encoded, so a failed render or encoding
    // leaves an existing one as it was.
    ReplaceFile(target, std::as_bytes(std::span(encoded)));
  });
}

VEZ_Status VEZ_PDFDrawDrawInRect(VEZ_PDFDraw drawer, VEZ_Page page, VEZ_DeviceContext dc, const VEZ_Rect* rect) {
  return Trap(__func__, [&] {
    const DrawOptions& options = Lookup(drawer).options;
    const DeviceSize size = SizeOf(dc);
    // Without a rectangle the page is fitted into the whole device.
    int x1 = 0, y1 = 0, x2 = size.width, y2 = size.height;
    if (rect) {
      // The corners may come in any order: (300, 200) and (100, 50) give columns 100 to 300 and
      // rows 50 to 200.
      x1 = DevicePixel(std::fmin(rect->x1, rect->x2));
      y1 = DevicePixel(std::fmin(rect->y1, rect->y2));
      x2 = DevicePixel(std::fmax(rect->x1, rect->x2));
      y2 = DevicePixel(std::fmax(rect->y1, rect->y2));
    }
    // This is tested after rounding, so a rectangle from 10.1 to 10.4 is empty too, both sides
    // being 10.
    if (x2 <= x1 || y2 <= y1) throw Failure("the rectangle is empty");
    Canvas canvas;
    canvas.alpha = options.transparent;
    canvas.fit_width = x2 - x1;
    canvas.fit_height = y2 - y1;
    const Rendered rendered = Render(options, page, canvas);
    const fz_pixmap& pixels = *rendered.pixels;
    // The page keeps its ratio and may be smaller than the rectangle, so it is centred: 150 pixels
    // in a width of 200 from column 100 start at column 125.
    Paint(dc, x1 + (canvas.fit_width - pixels.w) / 2, y1 + (canvas.fit_height - pixels.h) / 2, pixels);
  });
}

VEZ_Status VEZ_PDFDrawGetBitmap(VEZ_PDFDraw drawer, VEZ_Page page, int32_t* width, int32_t* height, int32_t* stride,
                                double* dpi, int32_t format, VEZ_Bool demultiply, const uint8_t** buffer) {
  return Trap(__func__, [&] {
    Drawer& found = Lookup(drawer);
    const Canvas canvas = CanvasFor(format);
    const Rendered rendered = Render(found.options, page, canvas);
    // The pixels go into the drawer so that they outlive this call. The outputs are set only after
    // packing succeeds, and a buffer from an earlier call is no longer valid.
    const int row = Pack(*rendered.pixels, format, demultiply != 0, found.bitmap);
    *width = rendered.pixels->w;
    *height = rendered.pixels->h;
    *stride = row;
    *dpi = rendered.dpi;
    *buffer = found.bitmap.data();
  });
}
}  // extern "C"
