// Rendered pixels in the layouts that callers ask for.
#pragma once

#include <mupdf/fitz.h>

#include <cstdint>
#include <vector>

#include "engine/render/drawer.h"

namespace quire::engine {

/// The canvas that a pixel format is drawn on; throws `Failure` for a format that is none.
Canvas CanvasFor(int format);

/// The pixels of `pixels`, drawn on `CanvasFor(format)`, in `format`, rows top to bottom without padding; with
/// `demultiply`, colours no longer premultiplied by alpha. Answers the stride.
int Pack(const fz_pixmap& pixels, int format, bool demultiply, std::vector<std::uint8_t>& out);

/// A colour component premultiplied by `alpha`, as it was before.
inline std::uint8_t Demultiplied(std::uint8_t component, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  if (alpha == 255) return component;
  const int value = (component * 255 + alpha / 2) / alpha;
  return static_cast<std::uint8_t>(value > 255 ? 255 : value);
}

}  // namespace quire::engine
