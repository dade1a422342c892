// Printers through the spooler: its list of printers, and jobs drawn sheet by sheet onto a printer's device context.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/printing/printing.h"

namespace quire::engine {
namespace {

std::wstring WideOf(const std::string& utf8) {
  const std::u16string text = Utf16(utf8);
  return std::wstring(text.begin(), text.end());
}

/// A printer's device context, deleted when it goes.
class PrinterDc {
 public:
  explicit PrinterDc(const std::wstring& name) : dc_(CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr)) {}
  PrinterDc(const PrinterDc&) = delete;
  PrinterDc& operator=(const PrinterDc&) = delete;
  ~PrinterDc() {
    if (dc_) DeleteDC(dc_);
  }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

/// A sheet drawn at `dpi`, as the rows of a top-down 24-bit DIB.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rows;
};

Picture Draw(const Sheets& sheets, int index, int dpi, bool gray) {
  Picture picture;
  fz_pixmap* pixmap = Mu([&](fz_context* ctx) {
    fz_page* page = fz_load_page(ctx, &sheets.pdf->super, index);
    fz_pixmap* drawn = nullptr;
    fz_try(ctx) {
      const fz_matrix scale = fz_scale(dpi / 72.0f, dpi / 72.0f);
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
  const int stride = (picture.width * 3 + 3) & ~3;
  picture.rows.assign(static_cast<std::size_t>(stride) * picture.height, 0);
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  const std::ptrdiff_t from_stride = fz_pixmap_stride(ctx, pixmap);
  for (int y = 0; y < picture.height; ++y) {
    const unsigned char* from = samples + y * from_stride;
    unsigned char* to = picture.rows.data() + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < picture.width; ++x, from += n, to += 3) {
      to[0] = from[n == 1 ? 0 : 2];
      to[1] = from[n == 1 ? 0 : 1];
      to[2] = from[0];
    }
  }
  fz_drop_pixmap(ctx, pixmap);
  return picture;
}

/// Prints one sheet on a page of its own, fitted to the printable area.
void PrintSheet(HDC dc, const Sheets& sheets, int index, const Mode& mode) {
  const int dpi = mode.dpi > 0 ? mode.dpi : std::min(300, GetDeviceCaps(dc, LOGPIXELSX));
  const Picture picture = Draw(sheets, index, dpi, mode.color != 0);
  if (StartPage(dc) <= 0) throw Failure("the printer did not start a page");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
  const double fit = std::min(static_cast<double>(width) / picture.width, static_cast<double>(height) / picture.height);
  const int shown_width = static_cast<int>(picture.width * fit), shown_height = static_cast<int>(picture.height * fit);
  StretchDIBits(dc, (width - shown_width) / 2, (height - shown_height) / 2, shown_width, shown_height, 0, 0,
                picture.width, picture.height, picture.rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  if (EndPage(dc) <= 0) throw Failure("the printer did not finish a page");
}

std::wstring DefaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

}  // namespace

bool PrinterListed(const std::string& name) {
  if (name.empty()) return false;
  const std::wstring wanted = WideOf(name);
  DWORD needed = 0, count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> bytes(needed);
  if (needed == 0 || !EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, bytes.data(), needed,
                                    &needed, &count)) {
    return false;
  }
  const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(bytes.data());
  return std::any_of(printers, printers + count, [&](const PRINTER_INFO_4W& printer) {
    return printer.pPrinterName && lstrcmpiW(printer.pPrinterName, wanted.c_str()) == 0;
  });
}

bool SendToPrinter(const Sheets& sheets, const std::string& printer, const std::string& job, const Mode& mode) {
  const std::wstring name = printer.empty() ? DefaultPrinter() : WideOf(printer);
  if (name.empty()) throw Failure("the system has no default printer");
  if (!printer.empty() && !PrinterListed(printer)) throw Failure("the system has no printer named " + printer);
  const PrinterDc dc(name);
  if (!dc.get()) throw Failure("cannot open the printer " + printer);
  const std::wstring title = job.empty() ? std::wstring(L"document") : WideOf(job);
  DOCINFOW info{};
  info.cbSize = sizeof(info);
  info.lpszDocName = title.c_str();
  if (StartDocW(dc.get(), &info) <= 0) throw Failure("the printer refused the job");
  try {
    // Copies are made here, collated or not, as no driver setting is asked for.
    const int outer = mode.collate ? mode.copies : 1, inner = mode.collate ? 1 : mode.copies;
    for (int copy = 0; copy < outer; ++copy) {
      for (int index = 0; index < sheets.count; ++index) {
        for (int again = 0; again < inner; ++again) PrintSheet(dc.get(), sheets, index, mode);
      }
    }
  } catch (...) {
    AbortDoc(dc.get());
    throw;
  }
  if (EndDoc(dc.get()) <= 0) throw Failure("the printer did not finish the job");
  return true;
}

}  // namespace quire::engine
