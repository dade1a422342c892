// The drawer: the options that a page is rendered with, and the rendering itself.
#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/handles.h"
#include "engine/core/trap.h"
#include "vez/pages.h"
#include "vez/render.h"

namespace quire::engine {

/// The most pixels that one render makes: a quarter of a gigapixel is a gigabyte of RGBA.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

struct DrawOptions {
  double dpi = 92.0;
  // Pixels across and down, in place of `dpi` when either is not zero.
  int width = 0;
  int height = 0;
  bool keep_ratio = true;
  int box = VEZ_e_crop;
  int quarter_turns = 0;
  bool flip_y = false;
  bool annotations = true;
  bool highlight_fields = false;
  bool anti_aliasing = true;
  bool path_hinting = false;
  bool image_smoothing = true;
  bool caching = true;
  bool thin_lines = false;
  double gamma = 0.0;
  VEZ_OCGContext layers{};
  bool print_mode = false;
  bool transparent = false;
  std::uint8_t page_rgb[3] = {255, 255, 255};
  int overprint = VEZ_e_op_off;
};

/// MuPDF's rasteriser settings, which belong to its context, as `options` ask for them, for the life of one
/// render; afterwards they are as they were.
class RasterSettings {
 public:
  explicit RasterSettings(const DrawOptions& options) {
    fz_context* ctx = Context();
    text_ = fz_text_aa_level(ctx);
    graphics_ = fz_graphics_aa_level(ctx);
    min_width_ = fz_graphics_min_line_width(ctx);
    const int bits = options.anti_aliasing ? 8 : 0;
    fz_set_text_aa_level(ctx, bits);
    fz_set_graphics_aa_level(ctx, options.path_hinting ? std::min(bits, 2) : bits);
    fz_set_graphics_min_line_width(ctx, options.thin_lines ? 1.0f : 0.0f);
  }
  ~RasterSettings() {
    fz_context* ctx = Context();
    fz_set_text_aa_level(ctx, text_);
    fz_set_graphics_aa_level(ctx, graphics_);
    fz_set_graphics_min_line_width(ctx, min_width_);
  }
  RasterSettings(const RasterSettings&) = delete;
  RasterSettings& operator=(const RasterSettings&) = delete;

 private:
  int text_ = 8;
  int graphics_ = 8;
  float min_width_ = 0;
};

class Drawer final : public Entity {
 public:
  DrawOptions options;
  /// The pixels of the last `GetBitmap`, which the caller reads until the next call on this drawer.
  std::vector<std::uint8_t> bitmap;
};

template <>
struct HandleTraits<VEZ_PDFDraw> {
  using Entity = Drawer;
  static constexpr Kind kKind = Kind::kDrawer;
  static constexpr const char* kName = "drawer";
};

/// The body of a setter of the drawer's or the rasterizer's options: `change` applied to the options of `handle`.
template <typename Handle, typename Change>
VEZ_Status SetOption(const char* function, Handle handle, Change change) {
  return Trap(function, [&] { change(Lookup(handle).options); });
}

/// A gamma, which must be finite and not negative; throws `Failure` for any other.
double CheckedGamma(double gamma);
/// An overprint mode, `VEZ_e_op_off` to `VEZ_e_op_pdfx_on`; throws `Failure` for any other.
int CheckedOverprint(int mode);

/// Owns a MuPDF pixmap.
class Pixmap {
 public:
  explicit Pixmap(fz_pixmap* pixmap = nullptr) : pixmap_(pixmap) {}
  Pixmap(Pixmap&& other) noexcept : pixmap_(other.pixmap_) { other.pixmap_ = nullptr; }
  Pixmap& operator=(Pixmap&& other) noexcept;
  ~Pixmap() { fz_drop_pixmap(Context(), pixmap_); }

  fz_pixmap* get() const { return pixmap_; }
  const fz_pixmap& operator*() const { return *pixmap_; }
  const fz_pixmap* operator->() const { return pixmap_; }

 private:
  fz_pixmap* pixmap_;
};

/// What a render makes: its colour space, whether it keeps alpha, and its size, given or from the options.
struct Canvas {
  enum class Colors { kRgb, kGray, kCmyk };
  Colors colors = Colors::kRgb;
  bool alpha = false;
  /// When not zero, the page is fitted into this many pixels, keeping its ratio; else the options size it.
  int fit_width = 0;
  int fit_height = 0;
};

struct Rendered {
  Pixmap pixels;
  double dpi = 0;  ///< Across.
};

/// Inside `Mu`: what `options` draw of `page` through `ctm` onto `dev`, which has been made and not yet closed: the
/// content, the annotations and fields (as seen or as printed), the fields' tint; images smoothed or not.
void RunPage(fz_context* ctx, pdf_page* page, fz_device* dev, fz_matrix ctm, const DrawOptions& options);

/// Inside `Mu`: `options.gamma` applied to the pixels of `pix`; 0 and 1 change nothing.
void ApplyGamma(fz_context* ctx, fz_pixmap* pix, const DrawOptions& options);

/// Renders `page` as `options` say onto `canvas`. Throws `Failure` for a page that cannot be drawn, or a size over
/// `kMaxPixels`.
Rendered Render(const DrawOptions& options, VEZ_Page page, const Canvas& canvas);

}  // namespace quire::engine
