/*
 * Makes a device context as a GDI memory one with a 24-bit bitmap selected into it, whose bits are
 * filled with white directly. The cell's `system` keeps the bitmap and the object that it
 * displaced, which `FreeDevice` needs to undo the selection. A lent cell has no such record, so
 * freeing it only clears the cell, while `PixelOf` reads from either kind.
 */
#include <windows.h>

#include <cstring>
#include <new>
#include <string>

#include "host/outside/HDC/device.h"
#include "vez/vez.hpp"

namespace quire::plugins {
namespace {

/// The bitmap of a device context made here, and the one that it replaced, which goes back before the end.
struct Selected {
  HBITMAP bitmap;
  HGDIOBJ before;
};

/// As large as a library surface may be elsewhere.
constexpr int kMaxSide = 32767;
constexpr long long kMaxPixels = 1LL << 26;

}  // namespace

DeviceCell MakeDevice(int width, int height) {
  // 8192 by 8192 is exactly 67108864 pixels and passes; 8193 by 8192 is refused.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels) {
    vez::Fail(("no device context of " + std::to_string(width) + " by " + std::to_string(height) +
               " pixels can be made: each side is 1 to 32767, with at most 67108864 pixels")
                  .c_str(),
              "New");
  }
  const HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) vez::Fail("GDI could not make a device context", "New");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // Rows from the top.
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* selected = bitmap ? new (std::nothrow) Selected{bitmap, nullptr} : nullptr;
  // Reached when either the bitmap or its record fails; nothing is selected yet, so both handles
  // can be deleted directly.
  if (!selected) {
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
    vez::Fail("GDI could not make a bitmap of that size", "New");
  }
  // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  std::memset(bits, 0xFF, stride * height);  // White.
  selected->before = SelectObject(dc, bitmap);
  return {.dc = reinterpret_cast<VEZ_DeviceContext>(dc), .owned = true, .system = selected};
}

void FreeDevice(DeviceCell& cell) {
  if (cell.owned) {
    const HDC dc = reinterpret_cast<HDC>(cell.dc);
    auto* selected = static_cast<Selected*>(cell.system);
    // GDI does not delete a bitmap that is still selected into a device context, so the earlier
    // one goes back first.
    SelectObject(dc, selected->before);
    DeleteObject(selected->bitmap);
    DeleteDC(dc);
    delete selected;
  }
  cell = {};
}

std::array<std::uint8_t, 3> PixelOf(const DeviceCell& cell, int x, int y) {
  if (!cell.dc) vez::Fail("the device context is null", "Pixel");
  const COLORREF color = GetPixel(reinterpret_cast<HDC>(cell.dc), x, y);
  if (color == CLR_INVALID) {
    vez::Fail(
        ("the pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the device context").c_str(),
        "Pixel");
  }
  return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

}  // namespace quire::plugins
