/*
 * Backs an owned cell with a library surface whose handle is itself the device context, so
 * `system` stays null.
 */
#include "host/outside/HDC/device.h"
#include "vez/vez.hpp"

namespace quire::plugins {

DeviceCell MakeDevice(int width, int height) {
  return {.dc = vez::Ask(VEZ_SurfaceCreate, width, height), .owned = true};
}

void FreeDevice(DeviceCell& cell) {
  if (cell.owned) VEZ_SurfaceDestroy(cell.dc);
  // Also clears `owned`, so a second call destroys nothing.
  cell = {};
}

std::array<std::uint8_t, 3> PixelOf(const DeviceCell& cell, int x, int y) {
  std::array<std::uint8_t, 3> rgb{};
  vez::Do(VEZ_SurfaceGetPixel, cell.dc, x, y, rgb.data());
  return rgb;
}

}  // namespace quire::plugins
