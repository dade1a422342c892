// What the device contexts of a drawing that lands on a page draw on: a white surface that the engine makes at
// `Begin` and reads back at `End`. Elsewhere it is a surface of the engine's own; on Windows, a GDI memory device
// context over a bitmap, which GDI and the engine's drawers draw on alike.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vez/devices.h"

namespace quire::engine {

class PageSurface {
 public:
  /// A white surface of `width` by `height` pixels, each at least 1; throws `Failure` when it cannot be made.
  static std::unique_ptr<PageSurface> Make(int width, int height);

  PageSurface() = default;
  PageSurface(const PageSurface&) = delete;
  PageSurface& operator=(const PageSurface&) = delete;
  virtual ~PageSurface() = default;

  /// The device context that callers draw on, which lives as long as the surface.
  virtual VEZ_DeviceContext device() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// What was drawn: three bytes a pixel, red, green and blue, rows from the top, none between them.
  virtual std::vector<std::uint8_t> Rgb() const = 0;
};

}  // namespace quire::engine
