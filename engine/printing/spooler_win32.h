// The spooler's side of a print job on Windows: a printer and its driver's settings, into which a job's own are
// merged, and the sheets drawn onto a printer's device context.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "engine/printing/printing.h"

namespace quire::engine {

std::wstring WideOf(const std::string& utf8);

/// A printer opened through the spooler, closed when it goes.
class Printer {
 public:
  /// `shown` names the printer in a failure.
  Printer(const std::wstring& name, const std::string& shown);
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();

  /// The driver's settings for `wanted`, which the driver fills in with its own and corrects where it cannot
  /// honour them; the driver's defaults for a null one. A DEVMODE and the driver's own bytes after it.
  std::vector<BYTE> Settings(const DEVMODEW* wanted) const;

 private:
  std::wstring name_;
  HANDLE handle_ = nullptr;
};

inline DEVMODEW* DevModeOf(std::vector<BYTE>& settings) { return reinterpret_cast<DEVMODEW*>(settings.data()); }

/// What the job asks of the driver, over the driver's defaults: the sheet's paper and orientation, and the mode's
/// copies (when the driver makes them, else one), duplexing, quality or resolution, and colour.
void Ask(DEVMODEW& settings, const Paper& sheet, const Mode& mode, bool driver_copies);

/// Whether the driver keeps the copies and their collation as the job asks, so that it makes them itself.
bool DriverMakesCopies(const Printer& printer, const Paper& sheet, const Mode& mode);

/// Prints sheet `index` (its size `sheet`, in points) on a page of its own: at its size on the paper, or fitted to
/// it and centred when the paper that the driver took differs.
void PrintSheet(HDC dc, const Sheets& sheets, int index, const Paper& sheet, const Mode& mode);

}  // namespace quire::engine
