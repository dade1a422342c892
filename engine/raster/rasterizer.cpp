// The rasterizer: a page drawn through the caller's matrix onto a device context, with a drawer's options.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "engine/documents/model.h"
#include "engine/render/device_context.h"
#include "engine/render/drawer.h"
#include "engine/render/optional_content.h"
#include "vez/raster.h"

namespace quire::engine {
namespace {

// Settings that last from one drawing to the next; it holds no page, device or pixels. The setters
// change them, and `VEZ_PDFRasterizerRasterizeToDevice` reads them afresh at each call.
class Rasterizer final : public Entity {
 public:
  int type = VEZ_e_BuiltIn;
  DrawOptions options;
};

}  // namespace

template <>
struct HandleTraits<VEZ_PDFRasterizer> {
  using Entity = Rasterizer;
  static constexpr Kind kKind = Kind::kRasterizer;
  static constexpr const char* kName = "rasterizer";
};

namespace {

int CheckedType(int type) {
  // Both types can be set and read back, but drawing accepts only `VEZ_e_BuiltIn`.
  if (type != VEZ_e_BuiltIn && type != VEZ_e_GDIPlus) {
    throw Failure("there is no rasterizer type " + std::to_string(type));
  }
  return type;
}

/// The pixels of the device that a clip leaves, cut to the device.
fz_irect Area(VEZ_DeviceContext dc, const VEZ_Rect* clip) {
  const DeviceSize size = SizeOf(dc);
  fz_irect area = {0, 0, size.width, size.height};
  if (clip) {
    // Must precede the sorting and rounding below: `lround` has no defined result for a NaN or an
    // infinity, and `fmin` could hide a NaN.
    for (const double value : {clip->x1, clip->y1, clip->x2, clip->y2}) {
      if (!std::isfinite(value)) throw Failure("the clip rectangle is not finite");
    }
    const auto at = [](double value) {
      return static_cast<int>(std::clamp(std::lround(value), -(1L << 30), 1L << 30));
    };
    // The clip is in device pixels, its corners in any order, each edge rounded to the nearest: x
    // from 20.6 to 10.4 becomes 10 to 21, which is columns 10 to 20. A clip that misses the device
    // leaves an empty area, which the caller treats as nothing to draw.
    area = fz_intersect_irect(area, fz_irect{at(std::fmin(clip->x1, clip->x2)), at(std::fmin(clip->y1, clip->y2)),
                                             at(std::fmax(clip->x1, clip->x2)), at(std::fmax(clip->y1, clip->y2))});
  }
  return area;
}

/// From the page's own space to the device: the caller's matrix, or the crop box at `dpi` to the top left.
fz_matrix ToDevice(VEZ_Page page, const VEZ_Matrix2D* given, int dpi) {
  // A matrix from the caller replaces the default altogether: `dpi` and the crop box then play no
  // part.
  if (given) {
    for (const double value : {given->a, given->b, given->c, given->d, given->h, given->v}) {
      if (!std::isfinite(value)) throw Failure("the device matrix is not finite");
    }
    return fz_make_matrix(static_cast<float>(given->a), static_cast<float>(given->b), static_cast<float>(given->c),
                          static_cast<float>(given->d), static_cast<float>(given->h), static_cast<float>(given->v));
  }
  VEZ_Rect box{};
  Rethrow(VEZ_PageGetBox(page, VEZ_e_crop, &box));
  // A `dpi` of zero or less means 72, one pixel to the point.
  const auto scale = static_cast<float>((dpi > 0 ? dpi : 72) / 72.0);
  // PDF's y axis points up and the device's down, hence the negative scale. With a crop box of 0 0
  // 612 792 at 144 dpi the scale is 2: (0, 792) goes to (0, 0), and (612, 0) to (1224, 1584).
  return fz_make_matrix(scale, 0, 0, -scale, static_cast<float>(-box.x1) * scale, static_cast<float>(box.y2) * scale);
}

// What `Draw` needs, gathered before `Mu` is entered. The pointers are borrowed and must stay
// valid for the whole call.
struct Job {
  const DrawOptions* options;
  pdf_document* pdf;
  int index;
  fz_matrix to_device;
  fz_irect area;
};

/// Inside `Mu`: the page drawn into a transparent pixmap over `area`, white where the page lies; none when the
/// page falls outside it.
fz_pixmap* Draw(fz_context* ctx, const Job& job) {
  static const float kWhite[3] = {1, 1, 1};
  const DrawOptions& options = *job.options;
  pdf_page* page = nullptr;
  fz_pixmap* pix = nullptr;
  fz_device* dev = nullptr;
  fz_path* path = nullptr;
  // These are assigned inside `fz_try` and read after a possible `longjmp`; without `fz_var` the
  // cleanup could see stale values and leak or drop the wrong thing.
  fz_var(page);
  fz_var(pix);
  fz_var(dev);
  fz_var(path);
  fz_try(ctx) {
    page = pdf_load_page(ctx, job.pdf, job.index);
    CheckContentSize(ctx, page);
    fz_rect mediabox;
    fz_matrix page_ctm;
    pdf_page_transform(ctx, page, &mediabox, &page_ctm);
    // The box is in PDF space, and the widgets' bounds in MuPDF's; MuPDF's calls put the page's transform first,
    // which `ctm` undoes, so that the caller's matrix sees PDF space.
    const fz_matrix ctm = fz_concat(fz_invert_matrix(page_ctm), job.to_device);
    // The upright bounds of the page on the device. Under a turning or skewing matrix they are
    // larger than the page itself, and the corners left over stay transparent.
    const fz_rect page_area = fz_transform_rect(mediabox, job.to_device);
    // Limits the pixmap to what can be seen: a page magnified far beyond the device costs no more
    // memory than `area`.
    const fz_irect bbox = fz_intersect_irect(job.area, fz_round_rect(page_area));
    if (!fz_is_empty_irect(bbox)) {
      // The pixmap keeps `bbox`'s origin, so drawing uses device coordinates unshifted, and the
      // caller finds in its `x` and `y` where to paint it.
      pix = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), bbox, nullptr, 1);
      // A new pixmap's samples are not initialised; this makes them all transparent.
      fz_clear_pixmap(ctx, pix);
      dev = fz_new_draw_device(ctx, fz_identity, pix);
      path = fz_new_path(ctx);
      fz_rectto(ctx, path, mediabox.x0, mediabox.y0, mediabox.x1, mediabox.y1);
      // Filling a path rather than the whole pixmap keeps the white within the page's outline when
      // the page is turned. The path is in PDF space, so it takes `to_device` and not `ctm`.
      fz_fill_path(ctx, dev, path, 0, job.to_device, fz_device_rgb(ctx), kWhite, 1, fz_default_color_params);
      RunPage(ctx, page, dev, ctm, options);
      // Closing completes the drawing, so the gamma has to come after it. On a failure the device
      // is only dropped.
      fz_close_device(ctx, dev);
      ApplyGamma(ctx, pix, options);
    }
  }
  fz_always(ctx) {
    fz_drop_path(ctx, path);
    fz_drop_device(ctx, dev);
    fz_drop_page(ctx, reinterpret_cast<fz_page*>(page));
    // Comes after the page is dropped, so that the page no longer holds on to what it put there.
    // The store belongs to the context, so what other pages left in it goes too.
    if (!options.caching) fz_empty_store(ctx);
  }
  fz_catch(ctx) {
    // Dropped only on failure; otherwise the pixmap passes to the caller, who owns it.
    fz_drop_pixmap(ctx, pix);
    fz_rethrow(ctx);
  }
  return pix;
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFRasterizerCreate(int32_t type, VEZ_PDFRasterizer* out) {
  return Trap(__func__, [&] {
    auto made = std::make_unique<Rasterizer>();
    // Checked before registering, so an unknown type leaves no handle behind and `*out` untouched.
    made->type = CheckedType(type);
    *out = Register<VEZ_PDFRasterizer>(std::move(made));
  });
}

VEZ_Status VEZ_PDFRasterizerDestroy(VEZ_PDFRasterizer rasterizer) {
  return Trap(__func__, [&] { Unregister(rasterizer); });
}

VEZ_Status VEZ_PDFRasterizerSetRasterizerType(VEZ_PDFRasterizer rasterizer, int32_t type) {
  return Trap(__func__, [&] { Lookup(rasterizer).type = CheckedType(type); });
}

VEZ_Status VEZ_PDFRasterizerGetRasterizerType(VEZ_PDFRasterizer rasterizer, int32_t* out) {
  return Trap(__func__, [&] { *out = Lookup(rasterizer).type; });
}

// This setter and those after it only change the stored options; they show in the next page drawn,
// not in one already painted.
VEZ_Status VEZ_PDFRasterizerSetDrawAnnotations(VEZ_PDFRasterizer rasterizer, VEZ_Bool draw) {
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.annotations = draw != 0; });
}

VEZ_Status VEZ_PDFRasterizerSetHighlightFields(VEZ_PDFRasterizer rasterizer, VEZ_Bool highlight) {
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.highlight_fields = highlight != 0; });
}

VEZ_Status VEZ_PDFRasterizerSetAntiAliasing(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable) {
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.anti_aliasing = enable != 0; });
}

VEZ_Status VEZ_PDFRasterizerSetPathHinting(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable) {
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.path_hinting = enable != 0; });
}

VEZ_Status VEZ_PDFRasterizerSetImageSmoothing(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable) {
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.image_smoothing = enable != 0; });
}

VEZ_Status VEZ_PDFRasterizerSetCaching(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable) {
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.caching = enable != 0; });
}

VEZ_Status VEZ_PDFRasterizerSetThinLineAdjustment(VEZ_PDFRasterizer rasterizer, VEZ_Bool pixel_grid_fit,
                                                  VEZ_Bool stroke_adjust) {
  // The two flags share one option, so either of them turns it on and both must be zero to turn it
  // off.
  return SetOption(__func__, rasterizer,
                   [&](DrawOptions& options) { options.thin_lines = pixel_grid_fit != 0 || stroke_adjust != 0; });
}

VEZ_Status VEZ_PDFRasterizerSetGamma(VEZ_PDFRasterizer rasterizer, double gamma) {
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.gamma = CheckedGamma(gamma); });
}

VEZ_Status VEZ_PDFRasterizerSetOCGContext(VEZ_PDFRasterizer rasterizer, VEZ_OCGContext context) {
  // Only the handle is kept; the layers' states are worked out for the page's document at each
  // drawing.
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.layers = context; });
}

VEZ_Status VEZ_PDFRasterizerSetPrintMode(VEZ_PDFRasterizer rasterizer, VEZ_Bool enable) {
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.print_mode = enable != 0; });
}

VEZ_Status VEZ_PDFRasterizerSetOverprint(VEZ_PDFRasterizer rasterizer, int32_t mode) {
  // Whatever mode is stored, `VEZ_PDFRasterizerRasterizeToDevice` draws only with `VEZ_e_op_off`.
  return SetOption(__func__, rasterizer, [&](DrawOptions& options) { options.overprint = CheckedOverprint(mode); });
}

VEZ_Status VEZ_PDFRasterizerRasterizeToDevice(VEZ_PDFRasterizer rasterizer, VEZ_Page page, VEZ_DeviceContext dc,
                                              const VEZ_Matrix2D* device_mtx, const VEZ_Rect* clip, int32_t dpi,
                                              VEZ_Bool* drew) {
  return Trap(__func__, [&] {
    const Rasterizer& found = Lookup(rasterizer);
    if (found.type != VEZ_e_BuiltIn) throw Failure("there is no GDI+ rasterizer here: set e_BuiltIn to draw");
    if (found.options.overprint != VEZ_e_op_off) {
      throw Failure("the rasterizer draws no overprint preview: PDFDraw does, or set e_op_off");
    }
    const Page& of = Lookup(page);
    pdf_document* pdf = of.document.pdf;
    const int index = of.Index();
    const fz_irect area = Area(dc, clip);
    // Cleared ahead of the early returns, which succeed without drawing. `drew` may be null, and a
    // failure before this line leaves it as it was.
    if (drew) *drew = 0;
    if (fz_is_empty_irect(area)) return;
    const fz_matrix to_device = ToDevice(page, device_mtx, dpi);
    // `layers` and `settings` are passed to nothing: they work by being alive while `Draw` runs.
    // As unnamed temporaries they would be gone before it.
    const LayerStates layers(found.options.layers, pdf);
    const RasterSettings settings(found.options);
    const Pixmap pixels(Mu([&](fz_context* ctx) { return Draw(ctx, {&found.options, pdf, index, to_device, area}); }));
    // No pixmap means that the page lies outside the area, which is a success with `drew` still 0.
    if (!pixels.get()) return;
    Paint(dc, pixels->x, pixels->y, *pixels);
    // Set only once `Paint` has returned, so a failure while painting does not report a drawn
    // page.
    if (drew) *drew = 1;
  });
}
}  // extern "C"
