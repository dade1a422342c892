// Putting rendered pixels onto a device context: a GDI one on Windows, a surface of our own elsewhere.
#pragma once

#include <mupdf/fitz.h>

#include "vez/devices.h"

namespace quire::engine {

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
