// Device contexts as the engine draws on them: how large one that it makes may be, and putting rendered pixels
// onto one, a GDI one on Windows, a surface of our own elsewhere.
#pragma once

#include <mupdf/fitz.h>

#include <cstdint>
#include <string>

#include "engine/core/context.h"
#include "vez/devices.h"

namespace quire::engine {

/// The largest side of a device context that the engine makes, as GDI's coordinates allow, and the most pixels
/// that one may have, which keeps it under 200 MB.
inline constexpr int kMaxDeviceSide = 32767;
inline constexpr std::int64_t kMaxDevicePixels = std::int64_t{1} << 26;

/// Throws `Failure` unless the engine makes a device context of `width` by `height` pixels; `what` names it ("a
/// surface").
inline void CheckDeviceSize(int width, int height, const std::string& what) {
  const std::string size = std::to_string(width) + " by " + std::to_string(height);
  if (width < 1 || height < 1 || width > kMaxDeviceSide || height > kMaxDeviceSide) {
    throw Failure(what + " is 1 to " + std::to_string(kMaxDeviceSide) + " pixels wide and high, not " + size);
  }
  if (std::int64_t{width} * height > kMaxDevicePixels) {
    throw Failure(what + " of " + size + " pixels is larger than the " + std::to_string(kMaxDevicePixels) +
                  " pixels that one may have");
  }
}

struct DeviceSize {
  int width = 0;
  int height = 0;
};

/// The size in pixels of what `dc` draws on; throws `Failure` when it is no device context (a stale surface, a
/// handle of another kind, a null one).
DeviceSize SizeOf(VEZ_DeviceContext dc);

/// Puts `pixels` (RGB, with or without alpha, which composes over what is there) onto `dc` with its top left at
/// column `x` and row `y`, cut to the device's edges. Throws `Failure` when `dc` is no device context.
void Paint(VEZ_DeviceContext dc, int x, int y, const fz_pixmap& pixels);

}  // namespace quire::engine
