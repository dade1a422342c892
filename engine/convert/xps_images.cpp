// Images as PNG parts of the package: the page's own, and what is drawn into one because XPS cannot say it.
#include <algorithm>
#include <cmath>

#include "engine/convert/xps_markup.h"

namespace quire::engine {
namespace xps {

// Stores pixels as PNG parts and writes the markup that shows them. WriteImage takes the next
// number from XpsParts, and that number ties together the part's name, its relationship and the
// brush that ImageBrush writes. PixelsOf, Stencil and Enlarged prepare a pixmap beforehand, each
// answering a reference that the caller must drop. WriteRaster draws a whole page into one pixmap
// and places it by the same route.
int WriteImage(fz_context* ctx, XpsParts& parts, fz_pixmap* pix) {
  const int number = ++parts.images;
  char name[64];
  fz_snprintf(name, sizeof name, "Resources/Images/%d.png", number);
  fz_set_pixmap_resolution(ctx, pix, 96, 96);  // So that the brush's view box counts pixels.
  fz_buffer* png = fz_new_buffer_from_pixmap_as_png(ctx, pix, fz_default_color_params);
  fz_try(ctx) WriteZipPart(ctx, parts.zip, name, png);
  fz_always(ctx) fz_drop_buffer(ctx, png);
  fz_catch(ctx) fz_rethrow(ctx);
  // Recorded only after the part is written, so a failed write leaves no relationship behind.
  fz_append_printf(ctx, parts.relations,
                   "<Relationship Type=\"http://schemas.microsoft.com/xps/2005/06/required-resource\" "
                   "Target=\"/%s\" Id=\"R%d\"/>",
                   name, number);
  return number;
}

void ImageBrush(fz_context* ctx, fz_buffer* out, int number, fz_pixmap* pix, const char* transform, fz_matrix ctm) {
  // A pixmap of 200 by 100 gets the Viewbox "0,0,200,100", the whole image, which the Viewport
  // squeezes into the unit square for a matrix to stretch.
  fz_append_printf(ctx, out,
                   "<ImageBrush ImageSource=\"/Resources/Images/%d.png\" Viewbox=\"0,0,%d,%d\" "
                   "ViewboxUnits=\"Absolute\" Viewport=\"0,0,1,1\" ViewportUnits=\"Absolute\" TileMode=\"None\"",
                   number, pix->w, pix->h);
  if (transform) Matrix(ctx, out, transform, ctm);
  fz_append_string(ctx, out, "/>");
}

void PlaceImage(fz_context* ctx, XpsParts& parts, fz_pixmap* pix, fz_matrix ctm, float alpha) {
  const int number = WriteImage(ctx, parts, pix);
  fz_append_printf(ctx, parts.markup, "<Path Data=\"M 0,0 L 1,0 1,1 0,1 Z\" Opacity=\"%g\"", alpha);
  Matrix(ctx, parts.markup, "RenderTransform", ctm);
  fz_append_string(ctx, parts.markup, "><Path.Fill>");
  // The path's RenderTransform moves its brush too, so the brush gets no transform of its own.
  ImageBrush(ctx, parts.markup, number, pix, nullptr, ctm);
  fz_append_string(ctx, parts.markup, "</Path.Fill></Path>");
}

fz_pixmap* PixelsOf(fz_context* ctx, fz_image* image, fz_color_params params) {
  fz_pixmap* pix = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
  fz_colorspace* cs = pix->colorspace;
  // RGB or grey without spot colours is handed on with its reference; anything else is converted,
  // and the first pixmap dropped.
  if (cs && (fz_colorspace_is_rgb(ctx, cs) || fz_colorspace_is_gray(ctx, cs)) && !pix->s) return pix;
  fz_pixmap* rgb = nullptr;
  fz_try(ctx) rgb = fz_convert_pixmap(ctx, pix, fz_device_rgb(ctx), nullptr, nullptr, params, 1);
  fz_always(ctx) fz_drop_pixmap(ctx, pix);
  fz_catch(ctx) fz_rethrow(ctx);
  return rgb;
}

fz_pixmap* Stencil(fz_context* ctx, fz_image* image, const float rgb[3]) {
  fz_pixmap* mask = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
  fz_pixmap* out = nullptr;
  fz_try(ctx) {
    out = fz_new_pixmap(ctx, fz_device_rgb(ctx), mask->w, mask->h, nullptr, 1);
    for (int y = 0; y < mask->h; ++y) {
      const unsigned char* from = mask->samples + static_cast<std::ptrdiff_t>(y) * mask->stride;
      unsigned char* to = out->samples + static_cast<std::ptrdiff_t>(y) * out->stride;
      for (int x = 0; x < mask->w; ++x, from += mask->n, to += 4) {
        const int a = from[0];
        // Full red at a coverage of 128 gives (255 * 128 + 127) / 255 = 128.498, cut to 128, so a
        // premultiplied component does not exceed its alpha.
        for (int c = 0; c < 3; ++c) to[c] = static_cast<unsigned char>((rgb[c] * 255 * a + 127) / 255);
        to[3] = static_cast<unsigned char>(a);
      }
    }
  }
  fz_always(ctx) fz_drop_pixmap(ctx, mask);
  fz_catch(ctx) fz_rethrow(ctx);
  return out;
}

int Enlargement(const XpsParts& parts, const fz_image* image, fz_matrix ctm) {
  if (image->interpolate || image->w < 1 || image->h < 1) return 1;
  const double scale = parts.dpi / 72;
  const double across = std::hypot(ctm.a, ctm.b) * scale / image->w;
  const double down = std::hypot(ctm.c, ctm.d) * scale / image->h;
  const double most = std::sqrt(double{1 << 22} / (static_cast<double>(image->w) * image->h));  // 4 megapixels.
  // A 10 by 10 image shown 72 points wide and high at 150 dpi has 15 output pixels for each of its
  // own; half of that, rounded down, is 7, well under the limit of 204. For an image above 4
  // megapixels `most` falls below 1, and the inner max keeps the upper bound from dropping under
  // the lower, which std::clamp does not allow.
  return static_cast<int>(std::clamp(std::floor(std::min(across, down) / 2), 1.0, std::max(1.0, std::floor(most))));
}

fz_pixmap* Enlarged(fz_context* ctx, fz_pixmap* pix, int k) {
  if (k == 1) return fz_keep_pixmap(ctx, pix);
  fz_pixmap* out = fz_new_pixmap(ctx, pix->colorspace, pix->w * k, pix->h * k, nullptr, pix->alpha);
  const int n = pix->n;
  for (int y = 0; y < out->h; ++y) {
    // Integer division repeats the source: with `k` at 3, rows 0 to 2 all read row 0.
    const unsigned char* from = pix->samples + static_cast<std::ptrdiff_t>(y / k) * pix->stride;
    unsigned char* to = out->samples + static_cast<std::ptrdiff_t>(y) * out->stride;
    for (int x = 0; x < out->w; ++x, to += n)
      std::copy(from + static_cast<std::ptrdiff_t>(x / k) * n, from + static_cast<std::ptrdiff_t>(x / k + 1) * n, to);
  }
  return out;
}

float ScaleFor(double dpi, float width, float height) {
  const double scale = dpi / 72;
  const double pixels = scale * scale * width * height;
  constexpr double kMost = 1 << 26;
  // The root spreads the cut over both sides. An area of 7200 by 7200 points at 150 dpi would need
  // 15000 pixels a side; the scale drops to about 1.138, which gives 8192.
  return static_cast<float>(pixels > kMost ? scale * std::sqrt(kMost / pixels) : scale);
}

}  // namespace xps

void WriteRaster(fz_context* ctx, fz_page* page, fz_matrix ctm, float width, float height, XpsParts& parts) {
  const float scale = xps::ScaleFor(parts.dpi, width, height);
  const fz_irect box = fz_round_rect(fz_make_rect(0, 0, width * scale, height * scale));
  fz_pixmap* pix = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 0);
  fz_device* draw = nullptr;
  fz_var(draw);
  fz_try(ctx) {
    // The pixmap has no alpha, so the white paper must be laid down before the page is drawn.
    fz_clear_pixmap_with_value(ctx, pix, 255);
    draw = fz_new_draw_device(ctx, fz_identity, pix);
    // `ctm` leads to points and the scale from there to pixels, so their order matters.
    fz_run_page(ctx, page, draw, fz_concat(ctm, fz_scale(scale, scale)), nullptr);
    fz_close_device(ctx, draw);
    // Sized in points from the page and not from the rounded box, so the image covers the page
    // exactly.
    xps::PlaceImage(ctx, parts, pix, fz_scale(width, height), 1);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, draw);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

}  // namespace quire::engine
