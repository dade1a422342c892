/*
 * Turns drawn pixmaps into the byte layout that a caller names by number. One table, OrderOf, says
 * for each format where its components lie in a drawn pixel and which of them is alpha. CanvasFor
 * reads it before the drawing and Pack after it, so both must be given the same format.
 */
#include "engine/render/pixels.h"

#include <string>

#include "engine/core/context.h"

namespace quire::engine {
namespace {

/// Where each component of a format comes from in the rendered pixel, and which one is alpha (-1 for none).
struct Order {
  int count;
  int from[4];
  int alpha;
};

Order OrderOf(int format) {
  switch (format) {
    case VEZ_e_rgba: return {4, {0, 1, 2, 3}, 3};
    // Output byte 0 is drawn component 2: a pixel of red 10, green 20, blue 30 leaves as 30, 20,
    // 10, then alpha.
    case VEZ_e_bgra: return {4, {2, 1, 0, 3}, 3};
    case VEZ_e_rgb: return {3, {0, 1, 2}, -1};
    case VEZ_e_bgr: return {3, {2, 1, 0}, -1};
    case VEZ_e_gray: return {1, {0}, -1};
    case VEZ_e_gray_alpha: return {2, {0, 1}, 1};
    case VEZ_e_cmyk: return {4, {0, 1, 2, 3}, -1};
    default: throw Failure("there is no pixel format " + std::to_string(format) + ": e_rgba to e_cmyk are 0 to 6");
  }
}

}  // namespace

Canvas CanvasFor(int format) {
  const Order order = OrderOf(format);
  Canvas canvas;
  if (format == VEZ_e_gray || format == VEZ_e_gray_alpha) canvas.colors = Canvas::Colors::kGray;
  if (format == VEZ_e_cmyk) canvas.colors = Canvas::Colors::kCmyk;
  canvas.alpha = order.alpha >= 0;
  return canvas;
}

int Pack(const fz_pixmap& pixels, int format, bool demultiply, std::vector<std::uint8_t>& out) {
  const Order order = OrderOf(format);
  const int width = pixels.w;
  const int stride = width * order.count;
  out.resize(static_cast<std::size_t>(stride) * pixels.h);
  const bool undo = demultiply && order.alpha >= 0;
  for (int y = 0; y < pixels.h; ++y) {
    // Source rows step by the pixmap's own stride, which may be more than `w * n`; output rows
    // follow each other without a gap.
    const unsigned char* from = pixels.samples + static_cast<std::ptrdiff_t>(y) * pixels.stride;
    std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x, from += pixels.n, to += order.count) {
      for (int i = 0; i < order.count; ++i) to[i] = from[order.from[i]];
      if (undo) {
        const std::uint8_t alpha = to[order.alpha];
        for (int i = 0; i < order.count; ++i) {
          if (i != order.alpha) to[i] = Demultiplied(to[i], alpha);
        }
      }
    }
  }
  return stride;
}

}  // namespace quire::engine
