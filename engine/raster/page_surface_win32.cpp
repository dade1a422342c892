// The surfaces of drawings on Windows: a memory device context over a 24-bit DIB section, white when made, which
// GDI (the host's calls as much as the engine's drawers) draws on, and whose bits are read back once GDI has
// finished what it was asked to draw.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/trap.h"
#include "engine/raster/page_surface.h"
#include "engine/render/device_context.h"

namespace quire::engine {
namespace {

class GdiSurface final : public PageSurface {
 public:
  GdiSurface(int width, int height)
      : width_(width), height_(height), stride_((std::size_t{3} * width + 3) & ~std::size_t{3}) {
    CheckDeviceSize(width, height, "a device context");
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) throw Failure("GDI could not make a device context");
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // Rows from the top.
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    before_ = bitmap_ && bits ? SelectObject(dc_, bitmap_) : nullptr;
    if (!before_ || before_ == HGDI_ERROR) {
      Release();
      throw Failure("GDI could not make a bitmap of " + std::to_string(width) + " by " + std::to_string(height) +
                    " pixels");
    }
    bits_ = static_cast<std::uint8_t*>(bits);
    std::memset(bits_, 0xFF, stride_ * height);
  }
  ~GdiSurface() override { Release(); }

  VEZ_DeviceContext device() const override { return reinterpret_cast<VEZ_DeviceContext>(dc_); }
  int width() const override { return width_; }
  int height() const override { return height_; }

  std::vector<std::uint8_t> Rgb() const override {
    // GDI may hold back drawing calls in a batch: the bits show them only once it has carried them out.
    GdiFlush();
    std::vector<std::uint8_t> rgb(std::size_t{3} * width_ * height_);
    std::uint8_t* to = rgb.data();
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* from = bits_ + stride_ * y;
      for (int x = 0; x < width_; ++x, from += 3, to += 3) to[0] = from[2], to[1] = from[1], to[2] = from[0];
    }
    return rgb;
  }

 private:
  void Release() {
    if (before_ && before_ != HGDI_ERROR) SelectObject(dc_, before_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    before_ = nullptr, bitmap_ = nullptr, dc_ = nullptr;
  }

  int width_;
  int height_;
  std::size_t stride_;  ///< GDI's rows are whole 32-bit words.
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ before_ = nullptr;  ///< The bitmap that the device context was made with, which goes back before the end.
  std::uint8_t* bits_ = nullptr;
};

}  // namespace

std::unique_ptr<PageSurface> PageSurface::Make(int width, int height) {
  return std::make_unique<GdiSurface>(width, height);
}

}  // namespace quire::engine
