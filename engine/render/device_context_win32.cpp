// Device contexts on Windows: GDI's own, made by the caller or by a drawing that lands on a page (engine/raster);
// the library's own surfaces, `VEZ_SurfaceCreate` and the rest, are for other systems and fail here.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/trap.h"
#include "engine/render/device_context.h"

namespace quire::engine {
namespace {

HDC DeviceOf(VEZ_DeviceContext dc) {
  if (!dc) throw Failure("the device context is null");
  const HDC device = reinterpret_cast<HDC>(dc);
  switch (GetObjectType(device)) {
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC: return device;
    default: throw Failure("the handle is no device context");
  }
}

struct DeleteDc {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
struct DeleteGdiObject {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDc>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteGdiObject>;

/// A top-down DIB of the pixels' size: 24 bits a pixel without alpha, 32 with it.
BITMAPINFO InfoOf(const fz_pixmap& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.w;
  info.bmiHeader.biHeight = -pixels.h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = pixels.alpha ? 32 : 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

/// GDI's rows of `pixels`, `stride` bytes apart: blue, green, red (and alpha, premultiplied as MuPDF's are).
void CopyRows(const fz_pixmap& pixels, std::uint8_t* to, std::size_t stride) {
  const int n = pixels.n;
  for (int row = 0; row < pixels.h; ++row) {
    const unsigned char* from = pixels.samples + row * pixels.stride;
    std::uint8_t* out = to + row * stride;
    for (int column = 0; column < pixels.w; ++column, from += n, out += n) {
      out[0] = from[2], out[1] = from[1], out[2] = from[0];
      if (pixels.alpha) out[3] = from[3];
    }
  }
}

}  // namespace

DeviceSize SizeOf(VEZ_DeviceContext dc) {
  const HDC device = DeviceOf(dc);
  // A memory device context is as large as the bitmap selected into it; the others, as their display or paper.
  if (GetObjectType(device) == OBJ_MEMDC) {
    BITMAP bitmap{};
    if (GetObject(GetCurrentObject(device, OBJ_BITMAP), sizeof bitmap, &bitmap)) {
      return {bitmap.bmWidth, std::abs(bitmap.bmHeight)};
    }
  }
  return {GetDeviceCaps(device, HORZRES), GetDeviceCaps(device, VERTRES)};
}

void Paint(VEZ_DeviceContext dc, int x, int y, const fz_pixmap& pixels) {
  const HDC device = DeviceOf(dc);
  if (pixels.n - pixels.alpha != 3 || pixels.s != 0) throw Failure("only RGB pixels can be painted");
  if (pixels.w <= 0 || pixels.h <= 0) return;
  const BITMAPINFO info = InfoOf(pixels);
  if (!pixels.alpha) {
    // GDI's rows are whole 32-bit words; it cuts what falls outside the device itself.
    const std::size_t stride = (static_cast<std::size_t>(pixels.w) * 3 + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> rows(stride * pixels.h);
    CopyRows(pixels, rows.data(), stride);
    if (!SetDIBitsToDevice(device, x, y, pixels.w, pixels.h, 0, 0, 0, pixels.h, rows.data(), &info, DIB_RGB_COLORS)) {
      throw Failure("GDI could not put the pixels onto the device context");
    }
    return;
  }
  // With alpha, through a bitmap of its own that is blended over what the device holds.
  const MemoryDc memory(CreateCompatibleDC(device));
  if (!memory) throw Failure("GDI could not make a device context for the pixels");
  void* bits = nullptr;
  const Bitmap bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) throw Failure("GDI could not make a bitmap of the pixels");
  CopyRows(pixels, static_cast<std::uint8_t*>(bits), static_cast<std::size_t>(pixels.w) * 4);
  const HGDIOBJ before = SelectObject(memory.get(), bitmap.get());
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const BOOL blended = GdiAlphaBlend(device, x, y, pixels.w, pixels.h, memory.get(), 0, 0, pixels.w, pixels.h, blend);
  SelectObject(memory.get(), before);
  if (!blended) throw Failure("GDI could not blend the pixels onto the device context");
}

}  // namespace quire::engine

using namespace quire::engine;

namespace {

VEZ_Status NoSurfaces(const char* function) {
  return Trap(function,
              [] { throw Failure("on Windows the system makes device contexts: GDI's serve, not surfaces"); });
}

}  // namespace

extern "C" {

VEZ_Status VEZ_SurfaceCreate(int32_t, int32_t, VEZ_DeviceContext*) { return NoSurfaces(__func__); }
VEZ_Status VEZ_SurfaceGetPixel(VEZ_DeviceContext, int32_t, int32_t, uint8_t[3]) { return NoSurfaces(__func__); }
VEZ_Status VEZ_SurfaceDestroy(VEZ_DeviceContext) { return NoSurfaces(__func__); }
}  // extern "C"
