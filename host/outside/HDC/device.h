// What an `HDC` object holds: a device context, made by it or lent by whoever made it. The platforms make them
// differently: a surface of the library's elsewhere, a GDI memory device context with a bitmap on Windows.
#pragma once

#include <array>
#include <cstdint>

#include "vez/devices.h"

namespace quire::plugins {

struct DeviceCell {
  VEZ_DeviceContext dc = 0;  ///< First, so that the first word at `Pointer` is the device context.
  bool owned = false;        ///< Made here, and destroyed with the object.
  void* system = nullptr;    ///< What the platform keeps besides, for a device context of its own.
};

/// A new white device context of `width` by `height` pixels, owned by the cell; the library's failure when the
/// size is out of bounds or the memory is short.
DeviceCell MakeDevice(int width, int height);

/// Destroys the device context when the cell owns it; the cell then holds none.
void FreeDevice(DeviceCell& cell);

/// Red, green and blue of the pixel at column `x` and row `y`; the library's failure outside the device context.
std::array<std::uint8_t, 3> PixelOf(const DeviceCell& cell, int x, int y);

}  // namespace quire::plugins
