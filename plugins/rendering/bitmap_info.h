// The record of a rendered page's pixels that PDFDraw hands to PDFBitmapInfo: plain data, the same in every
// plug-in.
#pragma once

#include <cstdint>
#include <type_traits>

namespace quire::plugins {

struct BitmapInfo {
  std::uint8_t* pixels;  ///< `size` bytes, owned by whoever made the record, or null when there are none.
  std::uint32_t size;
  std::int32_t width;
  std::int32_t height;
  std::int32_t stride;
  double dpi;
};

static_assert(std::is_standard_layout_v<BitmapInfo> && std::is_trivially_copyable_v<BitmapInfo>);

}  // namespace quire::plugins
