// A print job: the pages of a document laid out on sheets by a printer mode, then written to a file or sent to a
// printer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/printing/paper.h"
#include "vez/printing.h"

namespace quire::engine {

/// What a printer-mode dictionary asks for, each setting checked; a missing key keeps its default.
struct Mode {
  std::int32_t copies = 1;
  bool collate = true;
  std::int32_t duplex = 0;  ///< Auto (the printer's own), none, long side, short side.
  std::int32_t dpi = 0;     ///< 0: the output's own.
  std::int32_t columns = 1, rows = 1;
  std::int32_t order = 0;  ///< Left to right, right to left, top to bottom, bottom to top (each then the other way).
  std::optional<bool> landscape;  ///< None: the paper as it is named.
  std::int32_t content = 1;       ///< The document only, with its printable annotations, with every annotation.
  std::int32_t color = 0;         ///< Colour, grayscale, monochrome.
  std::int32_t quality = 0;       ///< 0: the printer's own; -1 draft to -4 high.
  bool border = false;
  std::optional<Paper> paper;   ///< None: each sheet the size of its first page.
  std::int32_t scale_type = 1;  ///< -1 `scale`, none, fit, reduce to fit.
  double scale = 1;
  bool center = true;
  bool rotate = true;
};

Mode ReadMode(VEZ_Obj dict);

/// A document of sheets, which it owns.
struct Sheets {
  Sheets() = default;
  Sheets(const Sheets&) = delete;
  Sheets& operator=(const Sheets&) = delete;
  ~Sheets();
  pdf_document* pdf = nullptr;
  std::int32_t count = 0;
};

/// Lays out `pages` of `source` (numbered from 1, in their order) on new sheets.
void LayOut(pdf_document* source, const std::vector<std::int32_t>& pages, const Mode& mode, Sheets& sheets);

/// The sheets as a PDF file, written beside `path` and renamed into place.
void WritePdf(const Sheets& sheets, const std::string& path);
/// The sheets drawn at the mode's resolution (150 dpi without one) into a PostScript file.
void WritePostScript(const Sheets& sheets, const std::string& path, const Mode& mode);

// What the system's printing does: the printer's own file for each platform.

/// Whether the system lists the printer `name`.
bool PrinterListed(const std::string& name);
/// Sends the sheets to `printer` (the default printer when empty) as the job `job`: whether it was accepted. A
/// printer that the system does not list answers false.
bool SendToPrinter(const Sheets& sheets, const std::string& printer, const std::string& job, const Mode& mode);

}  // namespace quire::engine
