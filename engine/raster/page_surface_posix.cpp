// The surfaces of drawings away from Windows: the engine's own, as `VEZ_SurfaceCreate` makes them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/trap.h"
#include "engine/raster/page_surface.h"

namespace quire::engine {
namespace {

// Owns the surface through its handle: made in the constructor, destroyed with the object, and
// copied out by `Rgb`.
class OwnSurface final : public PageSurface {
 public:
  OwnSurface(int width, int height) : width_(width), height_(height) {
    Rethrow(VEZ_SurfaceCreate(width, height, &device_));
  }
  ~OwnSurface() override { VEZ_SurfaceDestroy(device_); }

  VEZ_DeviceContext device() const override { return device_; }
  int width() const override { return width_; }
  int height() const override { return height_; }

  std::vector<std::uint8_t> Rgb() const override {
    // Widened before multiplying: 30000 * 30000 * 3 would overflow a 32-bit int.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    std::uint8_t* to = rgb.data();
    for (int y = 0; y < height_; ++y) {
      // Pixel (x, y) lands at byte (y * width + x) * 3: with a width of 4, pixel (1, 2) is at 27.
      for (int x = 0; x < width_; ++x, to += 3) Rethrow(VEZ_SurfaceGetPixel(device_, x, y, to));
    }
    return rgb;
  }

 private:
  VEZ_DeviceContext device_ = 0;
  int width_;
  int height_;
};

}  // namespace

// The Windows source defines this same function, so a build may link only one of the two.
std::unique_ptr<PageSurface> PageSurface::Make(int width, int height) {
  return std::make_unique<OwnSurface>(width, height);
}

}  // namespace quire::engine
