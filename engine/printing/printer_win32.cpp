// Printers through the spooler: its list of printers, and jobs drawn sheet by sheet onto a printer's device context
// made with the driver's own settings, into which the job's copies, collation, duplexing, quality, colour, paper and
// orientation are merged (engine/printing/spooler_win32.h).
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/printing/printing.h"
#include "engine/printing/spooler_win32.h"

namespace quire::engine {
namespace {

/// The size of each sheet, in points.
std::vector<Paper> SheetSizes(const Sheets& sheets) {
  std::vector<Paper> sizes;
  for (int index = 0; index < sheets.count; ++index) {
    const fz_rect box = Mu([&](fz_context* ctx) {
      fz_page* page = fz_load_page(ctx, &sheets.pdf->super, index);
      fz_rect bounds{};
      fz_try(ctx) { bounds = fz_bound_page(ctx, page); }
      fz_always(ctx) { fz_drop_page(ctx, page); }
      fz_catch(ctx) { fz_rethrow(ctx); }
      return bounds;
    });
    sizes.push_back({box.x1 - box.x0, box.y1 - box.y0});
  }
  return sizes;
}

/// A printer's device context, deleted when it goes.
class PrinterDc {
 public:
  PrinterDc(const std::wstring& name, const DEVMODEW* settings)
      : dc_(CreateDCW(L"WINSPOOL", name.c_str(), nullptr, settings)) {}
  PrinterDc(const PrinterDc&) = delete;
  PrinterDc& operator=(const PrinterDc&) = delete;
  ~PrinterDc() {
    if (dc_) DeleteDC(dc_);
  }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

std::wstring DefaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

/// A job under way: ended with the whole written, or given up.
class Job {
 public:
  Job(HDC dc, const std::wstring& title) : dc_(dc) {
    DOCINFOW info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = title.c_str();
    if (StartDocW(dc_, &info) <= 0) throw Failure("the printer refused the job");
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() {
    if (dc_) AbortDoc(dc_);
  }
  void End() {
    const int ended = EndDoc(dc_);
    dc_ = nullptr;
    if (ended <= 0) throw Failure("the spooler did not take the whole job");
  }

 private:
  HDC dc_;
};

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
  const std::string shown = printer.empty() ? Utf8(std::u16string(name.begin(), name.end())) : printer;
  const Printer spooler(name, shown);
  const std::vector<Paper> sizes = SheetSizes(sheets);
  if (sizes.empty()) throw Failure("there is no sheet to print");

  // The driver makes the copies where it can; else they are made here, each sheet sent as often as asked.
  const bool driver_copies = DriverMakesCopies(spooler, sizes.front(), mode);
  const std::vector<BYTE> defaults = spooler.Settings(nullptr);
  auto settings_for = [&](const Paper& sheet) {
    std::vector<BYTE> wanted = defaults;
    Ask(*DevModeOf(wanted), sheet, mode, driver_copies);
    return spooler.Settings(DevModeOf(wanted));
  };
  std::vector<BYTE> settings = settings_for(sizes.front());
  const PrinterDc dc(name, DevModeOf(settings));
  if (!dc.get()) throw Failure("cannot open a device context on the printer " + shown);

  Job under_way(dc.get(), job.empty() ? std::wstring(L"document") : WideOf(job));
  const int outer = driver_copies || !mode.collate ? 1 : mode.copies;
  const int inner = driver_copies || mode.collate ? 1 : mode.copies;
  Paper current = sizes.front();
  for (int copy = 0; copy < outer; ++copy) {
    for (int index = 0; index < sheets.count; ++index) {
      const Paper& sheet = sizes[index];
      if (sheet.width != current.width || sheet.height != current.height) {
        // Between pages the device context takes the next sheet's paper and orientation.
        settings = settings_for(sheet);
        if (!ResetDCW(dc.get(), DevModeOf(settings))) throw Failure("the printer could not change its paper");
        current = sheet;
      }
      for (int again = 0; again < inner; ++again) PrintSheet(dc.get(), sheets, index, sheet, mode);
    }
  }
  under_way.End();
  return true;
}

}  // namespace quire::engine
