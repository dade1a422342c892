// Sheets onto a printer's device context: each drawn as a picture, which GDI stretches onto the paper.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/printing/spooler_win32.h"

namespace quire::engine {
namespace {

/// A sheet drawn at `dpi`, as the rows of a top-down 24-bit DIB.
struct Picture {
  int width = 0, height = 0;
  // Each row is padded to a multiple of four bytes, as GDI expects of a DIB, and each pixel is
  // stored blue, green, red.
  std::vector<unsigned char> rows;
};

Picture Draw(const Sheets& sheets, int index, double dpi, bool gray) {
  Picture picture;
  fz_pixmap* pixmap = Mu([&](fz_context* ctx) {
    fz_page* page = fz_load_page(ctx, &sheets.pdf->super, index);
    fz_pixmap* drawn = nullptr;
    fz_try(ctx) {
      // Page space has 72 units to the inch, so 144 dpi scales by 2.
      const fz_matrix scale = fz_scale(dpi / 72, dpi / 72);
      drawn = fz_new_pixmap_from_page(ctx, page, scale, gray ? fz_device_gray(ctx) : fz_device_rgb(ctx), 0);
    }
    fz_always(ctx) { fz_drop_page(ctx, page); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return drawn;
  });
  fz_context* ctx = Context();
  picture.width = fz_pixmap_width(ctx, pixmap);
  picture.height = fz_pixmap_height(ctx, pixmap);
  const int n = fz_pixmap_components(ctx, pixmap);
  // Rounds a row up to four bytes: 5 pixels take 15 bytes, and 15 + 3 with its two low bits
  // cleared gives 16.
  const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t{3};
  // The pixmap is a bare pointer, so a failed allocation must drop it before the exception goes
  // on.
  try {
    picture.rows.assign(stride * picture.height, 0);
  } catch (...) {
    fz_drop_pixmap(ctx, pixmap);
    throw;
  }
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  const std::ptrdiff_t from_stride = fz_pixmap_stride(ctx, pixmap);
  for (int y = 0; y < picture.height; ++y) {
    const unsigned char* from = samples + y * from_stride;
    unsigned char* to = picture.rows.data() + stride * y;
    for (int x = 0; x < picture.width; ++x, from += n, to += 3) {
      // MuPDF puts red first and a DIB blue first, so the outer samples trade places; a gray
      // pixmap's single sample is repeated in all three.
      to[0] = from[n == 1 ? 0 : 2];
      to[1] = from[n == 1 ? 0 : 1];
      to[2] = from[0];
    }
  }
  fz_drop_pixmap(ctx, pixmap);
  return picture;
}

/// The most pixels a sheet is drawn with before it goes to the printer, which keeps it under 200 MB.
constexpr double kMaxPicturePixels = 1 << 26;

}  // namespace

void PrintSheet(HDC dc, const Sheets& sheets, int index, const Paper& sheet, const Mode& mode) {
  const int paper_width = GetDeviceCaps(dc, PHYSICALWIDTH), paper_height = GetDeviceCaps(dc, PHYSICALHEIGHT);
  const int left = GetDeviceCaps(dc, PHYSICALOFFSETX), top = GetDeviceCaps(dc, PHYSICALOFFSETY);
  const int device_dpi = GetDeviceCaps(dc, LOGPIXELSX);
  if (paper_width <= 0 || paper_height <= 0 || device_dpi <= 0) throw Failure("the printer tells no size of its paper");
  // Device pixels per point, the smaller ratio so that the whole sheet fits: 612 by 792 points on
  // 5100 by 6300 pixels gives 6300 / 792, about 7.95, and a picture 4868 pixels wide.
  const double fit = std::min(paper_width / sheet.width, paper_height / sheet.height);
  const int shown_width = std::max(1, static_cast<int>(std::lround(sheet.width * fit)));
  const int shown_height = std::max(1, static_cast<int>(std::lround(sheet.height * fit)));
  double dpi = mode.dpi > 0 ? mode.dpi : std::min(300, device_dpi);
  // Pixels grow with the square of the resolution, hence the root: a sheet of 612 by 792 points is
  // held to about 847 dpi, even when the mode asks for 1200.
  dpi = std::min(dpi, 72 * std::sqrt(kMaxPicturePixels / (sheet.width * sheet.height)));
  const Picture picture = Draw(sheets, index, dpi, mode.color != 0);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  // A negative height tells GDI that the first row is the top one.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // The sheet is already drawn by now, so a failure to draw it leaves no page open.
  if (StartPage(dc) <= 0) throw Failure("the printer did not start a page");
  // The device's origin is the top left of the printable area, inside the paper's edges.
  const int x = (paper_width - shown_width) / 2 - left, y = (paper_height - shown_height) / 2 - top;
  SetStretchBltMode(dc, HALFTONE);
  // GDI asks for the brush origin to be set again after HALFTONE is chosen, or its brushes may be
  // misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  const int rows = StretchDIBits(dc, x, y, shown_width, shown_height, 0, 0, picture.width, picture.height,
                                 picture.rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  if (rows == 0 || rows == static_cast<int>(GDI_ERROR)) throw Failure("the printer did not take the sheet's picture");
  if (EndPage(dc) <= 0) throw Failure("the printer did not finish a page");
}

}  // namespace quire::engine
