// A printer's driver settings (its DEVMODE), and what a print job asks of them.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/printing/spooler_win32.h"

namespace quire::engine {
namespace {

/// The paper number of the spooler for a sheet held upright, which is that of the printer mode's table; 0 when no
/// paper of the table has that size.
short PaperNumber(double narrow, double wide) {
  // The first match wins, so 612 x 792 points gives 1, though 2 and 18 have the same size.
  for (std::int32_t index = 1; index < kPaperSizeCount; ++index) {
    const Paper paper = PaperOf(index);
    if (paper.width > paper.height) continue;  // A wide paper is an upright one turned.
    // The tolerance absorbs rounded sizes: a sheet of 595 x 842 still finds A4, which the table
    // holds as about 595.28 x 841.89.
    if (std::abs(paper.width - narrow) < 1.5 && std::abs(paper.height - wide) < 1.5) return static_cast<short>(index);
  }
  return 0;
}

}  // namespace

std::wstring WideOf(const std::string& utf8) {
  const std::u16string text = Utf16(utf8);
  // wchar_t has 16 bits on Windows, so UTF-16 units carry over one by one, surrogate pairs
  // included.
  return std::wstring(text.begin(), text.end());
}

Printer::Printer(const std::wstring& name, const std::string& shown) : name_(name) {
  // A throw here means the destructor does not run, so a handle that was not opened is not closed.
  if (!OpenPrinterW(const_cast<wchar_t*>(name_.c_str()), &handle_, nullptr)) {
    throw Failure("cannot open the printer " + shown + ": the spooler answers error " + std::to_string(GetLastError()));
  }
}

Printer::~Printer() { ClosePrinter(handle_); }

std::vector<BYTE> Printer::Settings(const DEVMODEW* wanted) const {
  wchar_t* name = const_cast<wchar_t*>(name_.c_str());
  // With no buffers and a mode of 0, the call only returns the size needed, which includes the
  // driver's private data.
  const LONG size = DocumentPropertiesW(nullptr, handle_, name, nullptr, nullptr, 0);
  // The cast keeps the comparison signed; a negative error result would otherwise turn into a huge
  // unsigned number and pass.
  if (size < static_cast<LONG>(offsetof(DEVMODEW, dmFormName))) throw Failure("the printer's driver gives no settings");
  std::vector<BYTE> settings(size);
  DEVMODEW* out = DevModeOf(settings);
  DWORD how = DM_OUT_BUFFER;
  if (wanted) {
    // Copies no more than either side holds; the rest of the buffer stays zero. The driver then
    // reads and overwrites this same buffer.
    std::memcpy(out, wanted, std::min<std::size_t>(size, wanted->dmSize + wanted->dmDriverExtra));
    how |= DM_IN_BUFFER;
  }
  if (DocumentPropertiesW(nullptr, handle_, name, out, wanted ? out : nullptr, how) != IDOK) {
    throw Failure("the printer's driver refused the job's settings");
  }
  // Every setting that a job asks for comes before the form's name.
  if (out->dmSize < offsetof(DEVMODEW, dmFormName) || out->dmSize + out->dmDriverExtra > settings.size()) {
    throw Failure("the printer's driver gives settings that a job cannot use");
  }
  return settings;
}

void Ask(DEVMODEW& settings, const Paper& sheet, const Mode& mode, bool driver_copies) {
  // The paper is always described upright, and the orientation alone says that it is turned: 792 x
  // 612 becomes landscape on letter.
  const double narrow = std::min(sheet.width, sheet.height), wide = std::max(sheet.width, sheet.height);
  settings.dmFields |= DM_ORIENTATION;
  settings.dmOrientation = sheet.width > sheet.height ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  if (const short number = PaperNumber(narrow, wide)) {
    // Clears the explicit lengths, which the driver's defaults may have set, so that the number
    // alone decides the size.
    settings.dmFields = (settings.dmFields | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    settings.dmPaperSize = number;
  } else {
    // Tenths of a millimetre.
    settings.dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    settings.dmPaperSize = DMPAPER_USER;
    settings.dmPaperWidth = static_cast<short>(std::lround(narrow * 254 / 72));
    settings.dmPaperLength = static_cast<short>(std::lround(wide * 254 / 72));
  }
  settings.dmFields |= DM_COPIES | DM_COLLATE;
  // Without driver_copies the driver is asked for one copy, whatever the mode wants.
  settings.dmCopies = static_cast<short>(driver_copies ? mode.copies : 1);
  settings.dmCollate = mode.collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
  constexpr short kDuplex[] = {0, DMDUP_SIMPLEX, DMDUP_VERTICAL, DMDUP_HORIZONTAL};  // None, long side, short side.
  if (mode.duplex > 0) {
    settings.dmFields |= DM_DUPLEX;
    settings.dmDuplex = kDuplex[mode.duplex];
  }
  // Resolution and quality share dmPrintQuality, positive for dots per inch and negative for a
  // level, so a given resolution wins.
  if (mode.dpi > 0) {
    settings.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
    settings.dmPrintQuality = static_cast<short>(mode.dpi);
    settings.dmYResolution = static_cast<short>(mode.dpi);
  } else if (mode.quality < 0) {
    settings.dmFields |= DM_PRINTQUALITY;  // Draft, low, medium and high are the spooler's -1 to -4.
    settings.dmPrintQuality = static_cast<short>(mode.quality);
  }
  // Both 1 and 2 ask for monochrome; 0 leaves the driver's own choice.
  if (mode.color != 0) {
    settings.dmFields |= DM_COLOR;
    settings.dmColor = DMCOLOR_MONOCHROME;
  }
}

// Finds out by trial: the wishes are written over the driver's defaults, passed through the
// driver, and compared with what comes back. A driver that answers 1 to a request for 5 copies
// gives false.
bool DriverMakesCopies(const Printer& printer, const Paper& sheet, const Mode& mode) {
  if (mode.copies == 1) return true;
  std::vector<BYTE> defaults = printer.Settings(nullptr);
  Ask(*DevModeOf(defaults), sheet, mode, true);
  std::vector<BYTE> merged = printer.Settings(DevModeOf(defaults));
  const DEVMODEW& got = *DevModeOf(merged);
  // Collation must be reported and match as well, since the right number of copies in the wrong
  // order is not what the mode asks for.
  const bool collated = (got.dmFields & DM_COLLATE) && (got.dmCollate == DMCOLLATE_TRUE) == mode.collate;
  return (got.dmFields & DM_COPIES) && got.dmCopies == mode.copies && collated;
}

}  // namespace quire::engine
