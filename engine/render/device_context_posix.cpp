// Device contexts away from Windows: surfaces of our own, RGB pixels in memory with a handle each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handles.h"
#include "engine/core/trap.h"
#include "engine/render/device_context.h"

namespace quire::engine {
namespace {

class Surface final : public Entity {
 public:
  Surface(int width, int height)
      : width(width), height(height), rgb(static_cast<std::size_t>(width) * height * 3, 0xFF) {}

  std::uint8_t* At(int x, int y) { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }

  const int width;
  const int height;
  std::vector<std::uint8_t> rgb;  ///< Rows from the top, three bytes a pixel.
};

Surface& SurfaceOf(VEZ_DeviceContext dc) {
  // A handle is a 32-bit number: anything wider is no surface of ours.
  if (dc > UINT32_MAX) throw Failure("the handle is no surface");
  return static_cast<Surface&>(TheHandles().Find(static_cast<std::uint32_t>(dc), Kind::kSurface, "surface"));
}

/// `a` over `b`, where `a` is already multiplied by its alpha.
std::uint8_t Over(std::uint8_t a, std::uint8_t b, std::uint8_t alpha) {
  return static_cast<std::uint8_t>(a + (b * (255 - alpha) + 127) / 255);
}

}  // namespace

DeviceSize SizeOf(VEZ_DeviceContext dc) {
  const Surface& surface = SurfaceOf(dc);
  return {surface.width, surface.height};
}

void Paint(VEZ_DeviceContext dc, int x, int y, const fz_pixmap& pixels) {
  Surface& surface = SurfaceOf(dc);
  if (pixels.n - pixels.alpha != 3 || pixels.s != 0) throw Failure("only RGB pixels can be painted");
  // The part of the pixels that falls on the surface, in the surface's columns and rows.
  const auto left = std::max<std::int64_t>(x, 0);
  const auto top = std::max<std::int64_t>(y, 0);
  const auto right = std::min<std::int64_t>(std::int64_t{x} + pixels.w, surface.width);
  const auto bottom = std::min<std::int64_t>(std::int64_t{y} + pixels.h, surface.height);
  const int n = pixels.n;
  for (auto row = top; row < bottom; ++row) {
    const unsigned char* from = pixels.samples + (row - y) * pixels.stride + (left - x) * n;
    std::uint8_t* to = surface.At(static_cast<int>(left), static_cast<int>(row));
    for (auto column = left; column < right; ++column, from += n, to += 3) {
      if (!pixels.alpha) {
        to[0] = from[0], to[1] = from[1], to[2] = from[2];
      } else {
        // MuPDF's colours are premultiplied by their alpha.
        const std::uint8_t alpha = from[3];
        for (int c = 0; c < 3; ++c) to[c] = Over(from[c], to[c], alpha);
      }
    }
  }
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_SurfaceCreate(int32_t width, int32_t height, VEZ_DeviceContext* out) {
  return Trap(__func__, [&] {
    CheckDeviceSize(width, height, "a surface");
    *out = TheHandles().Add(Kind::kSurface, std::make_unique<Surface>(width, height));
  });
}

VEZ_Status VEZ_SurfaceGetPixel(VEZ_DeviceContext surface, int32_t x, int32_t y, uint8_t rgb[3]) {
  return Trap(__func__, [&] {
    Surface& found = SurfaceOf(surface);
    if (x < 0 || y < 0 || x >= found.width || y >= found.height) {
      throw Failure("the pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the surface of " +
                    std::to_string(found.width) + " by " + std::to_string(found.height));
    }
    const std::uint8_t* pixel = found.At(x, y);
    rgb[0] = pixel[0], rgb[1] = pixel[1], rgb[2] = pixel[2];
  });
}

VEZ_Status VEZ_SurfaceDestroy(VEZ_DeviceContext surface) {
  return Trap(__func__, [&] {
    if (surface <= UINT32_MAX && TheHandles().Contains(static_cast<std::uint32_t>(surface), Kind::kSurface)) {
      TheHandles().Remove(static_cast<std::uint32_t>(surface));
    }
  });
}
}  // extern "C"
