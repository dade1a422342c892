// Rendering a page: its size in pixels, the transform that puts its box there, and MuPDF's draw device over the
// content, the annotations and the fields, with the drawer's options applied around it.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "engine/documents/model.h"
#include "engine/render/drawer.h"
#include "engine/render/optional_content.h"

namespace quire::engine {

Pixmap& Pixmap::operator=(Pixmap&& other) noexcept {
  if (this != &other) {
    fz_drop_pixmap(Context(), pixmap_);
    pixmap_ = other.pixmap_;
    other.pixmap_ = nullptr;
  }
  return *this;
}

namespace {

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
};

/// The page box that the options name, as readers take it.
Box PageBox(VEZ_Page page, int which) {
  VEZ_Rect rect{};
  Rethrow(VEZ_PageGetBox(page, which, &rect));
  return {rect.x1, rect.y1, rect.x2, rect.y2};
}

/// How many points a unit of the page is: its /UserUnit.
double UserUnit(VEZ_Page page) {
  double unit = 1;
  Rethrow(VEZ_PageGetUserUnitSize(page, &unit));
  return unit;
}

/// A side in whole pixels, each that the page touches (but for a sliver of rounding): at least one, and refused
/// where it would not fit in a pixmap.
int Pixels(double side) {
  if (!std::isfinite(side) || side > kMaxPixels) throw Failure("the page would be too large to draw");
  return std::max(1, static_cast<int>(std::ceil(side - 0.001)));
}

/// Where the page goes and at what size.
struct Layout {
  fz_matrix ctm;  ///< From the page's own space (PDF units, y up) to the pixmap.
  int width = 0;
  int height = 0;
  double dpi = 0;  ///< Across.
  double dpi_down = 0;
};

/// Where `box`, of units of `unit` points, goes when turned by `turns` quarters.
Layout LayoutOf(const DrawOptions& options, const Box& box, double unit, int turns, const Canvas& canvas) {
  if (!(box.width() > 0 && box.height() > 0)) throw Failure("the page box is empty");
  const bool sideways = turns % 2 == 1;
  const double across = (sideways ? box.height() : box.width()) * unit;
  const double down = (sideways ? box.width() : box.height()) * unit;
  double sx = options.dpi / 72;
  double sy = sx;
  if (canvas.fit_width) {
    sx = sy = std::min(canvas.fit_width / across, canvas.fit_height / down);
  } else if (options.width || options.height) {
    sx = options.width / across;
    sy = options.height / down;
    if (options.keep_ratio) {
      sx = sy = sx && sy ? std::min(sx, sy) : std::max(sx, sy);
    } else {
      if (!sx) sx = sy;
      if (!sy) sy = sx;
    }
  }
  Layout layout;
  layout.width = Pixels(across * sx);
  layout.height = Pixels(down * sy);
  if (std::int64_t{layout.width} * layout.height > kMaxPixels) {
    throw Failure("the page would be " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                  " pixels, more than " + std::to_string(kMaxPixels) + " in all");
  }
  layout.dpi = sx * 72;
  layout.dpi_down = sy * 72;
  // The box to the top left, y down; turned clockwise; scaled; perhaps upside down.
  const auto w = static_cast<float>(box.width());
  const auto h = static_cast<float>(box.height());
  fz_matrix m = fz_make_matrix(1, 0, 0, -1, static_cast<float>(-box.x0), static_cast<float>(box.y1));
  const fz_matrix turned[4] = {fz_identity, fz_make_matrix(0, 1, -1, 0, h, 0), fz_make_matrix(-1, 0, 0, -1, w, h),
                               fz_make_matrix(0, -1, 1, 0, 0, w)};
  m = fz_concat(m, turned[turns]);
  m = fz_concat(m, fz_scale(static_cast<float>(sx * unit), static_cast<float>(sy * unit)));
  if (options.flip_y) m = fz_concat(m, fz_make_matrix(1, 0, 0, -1, 0, static_cast<float>(layout.height)));
  layout.ctm = m;
  return layout;
}

/// Whether the document says it is PDF/X: an output intent of that kind.
bool IsPdfX(pdf_document* pdf) {
  return Mu([&](fz_context* ctx) {
    pdf_obj* intents =
        pdf_dict_get(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root)), PDF_NAME(OutputIntents));
    for (int i = 0, n = pdf_array_len(ctx, intents); i < n; ++i) {
      if (pdf_name_eq(ctx, pdf_dict_get(ctx, pdf_array_get(ctx, intents, i), PDF_NAME(S)), PDF_NAME(GTS_PDFX))) {
        return true;
      }
    }
    return false;
  });
}

fz_colorspace* SpaceOf(fz_context* ctx, Canvas::Colors colors) {
  switch (colors) {
    case Canvas::Colors::kGray: return fz_device_gray(ctx);
    case Canvas::Colors::kCmyk: return fz_device_cmyk(ctx);
    case Canvas::Colors::kRgb: break;
  }
  return fz_device_rgb(ctx);
}

/// The page colour in the pixmap's own components, spot colorants none, alpha full.
void FillBackdrop(fz_context* ctx, fz_pixmap* pix, const std::uint8_t rgb[3]) {
  unsigned char pixel[FZ_MAX_COLORS + 1] = {};
  const int n = fz_pixmap_components(ctx, pix);
  if (n == 1) {
    pixel[0] = static_cast<unsigned char>((rgb[0] * 77 + rgb[1] * 151 + rgb[2] * 28 + 128) >> 8);
  } else if (fz_colorspace_is_cmyk(ctx, fz_pixmap_colorspace(ctx, pix))) {
    const int k = 255 - std::max({rgb[0], rgb[1], rgb[2]});
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<unsigned char>(255 - rgb[i] - k);
    pixel[3] = static_cast<unsigned char>(k);
  } else {
    for (int i = 0; i < 3; ++i) pixel[i] = rgb[i];
  }
  const int stride = fz_pixmap_stride(ctx, pix);
  const int size = pix->n;
  if (pix->alpha) pixel[size - 1] = 255;
  unsigned char* row = fz_pixmap_samples(ctx, pix);
  for (int y = 0; y < pix->h; ++y, row += stride) {
    for (int x = 0; x < pix->w; ++x) std::copy(pixel, pixel + size, row + static_cast<std::ptrdiff_t>(x) * size);
  }
}

struct Job {
  const DrawOptions* options;
  pdf_document* pdf;
  int index;
  Layout layout;
  fz_colorspace* space;
  bool alpha;
  bool overprint;
};

/// The separations that let MuPDF simulate overprint: the page's spot colours, made ready for it, or else none
/// at all but an object of separations, which is what turns the simulation on.
fz_separations* OverprintSeparations(fz_context* ctx, pdf_page* page) {
  fz_separations* of_page = pdf_page_separations(ctx, page);
  if (!of_page) return fz_new_separations(ctx, 0);
  fz_separations* ready = nullptr;
  fz_try(ctx) ready = fz_clone_separations_for_overprint(ctx, of_page);
  fz_catch(ctx) {
    fz_drop_separations(ctx, of_page);
    fz_rethrow(ctx);
  }
  if (!ready) return of_page;  // They serve as they are.
  fz_drop_separations(ctx, of_page);
  return ready;
}

/// Inside `Mu`: the page drawn, as a new pixmap.
fz_pixmap* Draw(fz_context* ctx, const Job& job) {
  const DrawOptions& options = *job.options;
  pdf_page* page = nullptr;
  fz_separations* seps = nullptr;
  fz_pixmap* pix = nullptr;
  fz_pixmap* converted = nullptr;
  fz_device* dev = nullptr;
  fz_var(page);
  fz_var(seps);
  fz_var(pix);
  fz_var(converted);
  fz_var(dev);
  fz_try(ctx) {
    page = pdf_load_page(ctx, job.pdf, job.index);
    CheckContentSize(ctx, page);
    fz_rect mediabox;
    fz_matrix page_ctm;
    pdf_page_transform(ctx, page, &mediabox, &page_ctm);
    // MuPDF's calls below put the page's own transform first: undo it.
    const fz_matrix ctm = fz_concat(fz_invert_matrix(page_ctm), job.layout.ctm);
    const fz_irect bbox = {0, 0, job.layout.width, job.layout.height};
    // Overprint is simulated only in CMYK with separations; the result is converted afterwards.
    if (job.overprint) seps = OverprintSeparations(ctx, page);
    pix = fz_new_pixmap_with_bbox(ctx, job.overprint ? fz_device_cmyk(ctx) : job.space, bbox, seps, job.alpha);
    if (options.transparent && job.alpha) {
      fz_clear_pixmap(ctx, pix);
    } else {
      FillBackdrop(ctx, pix, options.page_rgb);
    }
    dev = fz_new_draw_device(ctx, fz_identity, pix);
    RunPage(ctx, page, dev, ctm, options);
    fz_close_device(ctx, dev);
    if (job.overprint) {
      converted = fz_clone_pixmap_area_with_different_seps(ctx, pix, nullptr, job.space, nullptr,
                                                           fz_default_color_params, nullptr);
      fz_drop_pixmap(ctx, pix);
      pix = converted;
      converted = nullptr;
    }
    ApplyGamma(ctx, pix, options);
    fz_set_pixmap_resolution(ctx, pix, static_cast<int>(std::lround(job.layout.dpi)),
                             static_cast<int>(std::lround(job.layout.dpi_down)));
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_separations(ctx, seps);
    fz_drop_page(ctx, reinterpret_cast<fz_page*>(page));
    if (!options.caching) fz_empty_store(ctx);
  }
  fz_catch(ctx) {
    fz_drop_pixmap(ctx, converted);
    fz_drop_pixmap(ctx, pix);
    fz_rethrow(ctx);
  }
  return pix;
}

}  // namespace

void RunPage(fz_context* ctx, pdf_page* page, fz_device* dev, fz_matrix ctm, const DrawOptions& options) {
  if (!options.image_smoothing) fz_enable_device_hints(ctx, dev, FZ_DONT_INTERPOLATE_IMAGES);
  const char* usage = options.print_mode ? "Print" : "View";
  pdf_run_page_contents_with_usage(ctx, page, dev, ctm, usage, nullptr);
  if (options.annotations) {
    pdf_run_page_annots_with_usage(ctx, page, dev, ctm, usage, nullptr);
    pdf_run_page_widgets_with_usage(ctx, page, dev, ctm, usage, nullptr);
  }
  if (!options.highlight_fields) return;
  // Each field's rectangle tinted, as viewers show where a form can be filled.
  static const float kTint[3] = {0.6f, 0.75f, 1.0f};
  for (pdf_annot* widget = pdf_first_widget(ctx, page); widget; widget = pdf_next_widget(ctx, widget)) {
    const fz_rect rect = pdf_bound_widget(ctx, widget);
    fz_path* path = fz_new_path(ctx);
    fz_try(ctx) {
      fz_rectto(ctx, path, rect.x0, rect.y0, rect.x1, rect.y1);
      fz_fill_path(ctx, dev, path, 0, ctm, fz_device_rgb(ctx), kTint, 0.5f, fz_default_color_params);
    }
    fz_always(ctx) fz_drop_path(ctx, path);
    fz_catch(ctx) fz_rethrow(ctx);
  }
}

void ApplyGamma(fz_context* ctx, fz_pixmap* pix, const DrawOptions& options) {
  if (options.gamma > 0 && options.gamma != 1) fz_gamma_pixmap(ctx, pix, static_cast<float>(1 / options.gamma));
}

Rendered Render(const DrawOptions& options, VEZ_Page handle, const Canvas& canvas) {
  const Page& page = Lookup(handle);
  pdf_document* pdf = page.document.pdf;
  const int index = page.Index();
  const int turns = (page.QuarterTurns() + options.quarter_turns) % 4;
  const Layout layout = LayoutOf(options, PageBox(handle, options.box), UserUnit(handle), turns, canvas);
  const bool overprint = options.overprint == VEZ_e_op_on || (options.overprint == VEZ_e_op_pdfx_on && IsPdfX(pdf));
  const LayerStates layers(options.layers, pdf);
  const RasterSettings rasterizer(options);
  Rendered rendered;
  rendered.dpi = layout.dpi;
  rendered.pixels = Pixmap(Mu([&](fz_context* ctx) {
    return Draw(ctx, {&options, pdf, index, layout, SpaceOf(ctx, canvas.colors), canvas.alpha, overprint});
  }));
  return rendered;
}

}  // namespace quire::engine
