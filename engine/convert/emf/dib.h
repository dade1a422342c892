// Device-independent bitmaps as metafile records hold them: their headers, palettes, masks and run-length
// encoding, checked against the record and read into pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/convert/emf/parse.h"

namespace quire::engine::emf {

/// A bitmap's pixels, rows from the top, premultiplied RGBA; or, for one in JPEG or PNG, those bytes.
struct Pixels {
  int width = 0, height = 0;
  bool alpha = false;
  std::vector<std::uint8_t> rgba;
  std::span<const std::uint8_t> encoded;
};

/// The bitmap whose header and palette lie at `info_at` (`info_size` bytes) and whose bits lie at `bits_at` of
/// record `r`; `with_alpha` keeps a 32-bit bitmap's fourth byte as alpha. No pixels for a bitmap of a form that is
/// not read (of palette indices, say).
Pixels DecodeDib(const Fields& r, std::uint32_t info_at, std::uint32_t info_size, std::uint32_t bits_at,
                 std::uint32_t bits_size, std::uint32_t usage, bool with_alpha);

}  // namespace quire::engine::emf
