// The printer mode: the settings of its dictionary, each checked, with the defaults for what it does not hold.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "engine/printing/printing.h"

namespace quire::engine {
namespace {

/// A value of the mode: what `key` holds, `fallback` when it holds nothing.
double Number(pdf_obj* dict, const char* key, double fallback) {
  // A null dictionary yields nothing for any key, which is how ReadMode gets its defaults without
  // a mode. A value of another type, such as a string, also gives the fallback rather than a
  // failure.
  return Mu([&](fz_context* ctx) {
    pdf_obj* value = pdf_dict_gets(ctx, dict, key);
    if (pdf_is_bool(ctx, value)) return pdf_to_bool(ctx, value) ? 1.0 : 0.0;
    return pdf_is_number(ctx, value) ? pdf_to_real(ctx, value) : fallback;
  });
}

std::int32_t Whole(pdf_obj* dict, const char* key, std::int32_t fallback, std::int32_t low, std::int32_t high,
                   const char* what) {
  const double value = Number(dict, key, fallback);
  // Written as a negated range so that a NaN, which fails every comparison, is refused too. Range
  // and wholeness are settled before the cast, since converting a double that does not fit is
  // undefined: 2.0 passes, 2.5 does not.
  if (!(value >= low && value <= high) || value != std::floor(value)) {
    throw Failure("the printer mode's " + std::string(key) + " of " + ContentNumber(value) + " is no " + what +
                  ": it runs from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<std::int32_t>(value);
}

// Accepts a boolean or a number, and each number but 0 counts as true.
bool Truth(pdf_obj* dict, const char* key, bool fallback) { return Number(dict, key, fallback ? 1 : 0) != 0; }

/// The custom paper: the rectangle of the mode, which must have an area.
Paper CustomPaper(pdf_obj* dict) {
  // The absolute difference lets the corners come in either order: X1 of 612 and X2 of 0 still
  // give a width of 612. Missing corners count as 0, so a mode without a rectangle fails the check
  // below.
  const double width = std::abs(Number(dict, "PaperSizeX2", 0) - Number(dict, "PaperSizeX1", 0));
  const double height = std::abs(Number(dict, "PaperSizeY2", 0) - Number(dict, "PaperSizeY1", 0));
  if (width < 1 || height < 1 || width > 14400 || height > 14400) {
    throw Failure("the printer mode's custom paper of " + ContentNumber(width) + " x " + ContentNumber(height) +
                  " points is not a sheet that can be printed: each side runs from 1 to 14400");
  }
  return {width, height};
}

// Columns, then rows, indexed by NupType: 3 means three across and two down. A new row needs a
// higher upper bound in ReadMode.
constexpr std::int32_t kNUpGrids[][2] = {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 4}};

}  // namespace

Mode ReadMode(VEZ_Obj mode_dict) {
  pdf_obj* dict = ObjOf(mode_dict);
  if (dict && !Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, dict); })) {
    throw Failure("a printer mode is a dictionary");
  }
  Mode mode;
  const std::int32_t copies = Whole(dict, "CopyCount", 1, 0, 9999, "number of copies");
  // A count of 0 is accepted and prints once.
  mode.copies = std::max(copies, 1);
  mode.collate = Truth(dict, "Collation", true);
  // The bound of 3 also protects the printing code, which indexes four-entry tables with this
  // value.
  mode.duplex = Whole(dict, "Duplexing", 0, 0, 3, "duplex mode");
  mode.dpi = Whole(dict, "DPI", 0, 0, 2400, "resolution");
  const std::int32_t nup = Whole(dict, "NupType", 0, -1, 5, "n-up layout");
  // -1 is the custom layout, and must be split off before the table is indexed.
  if (nup == -1) {
    mode.columns = Whole(dict, "NupX", 1, 1, 32, "number of pages across");
    mode.rows = Whole(dict, "NupY", 1, 1, 32, "number of pages down");
  } else {
    mode.columns = kNUpGrids[nup][0];
    mode.rows = kNUpGrids[nup][1];
  }
  mode.order = Whole(dict, "NUpPageOrder", 0, 0, 3, "page order");
  const std::int32_t orientation = Whole(dict, "Orientation", -1, -1, 1, "orientation");
  // -1, also the fallback, leaves landscape as Mode initialises it.
  if (orientation != -1) mode.landscape = orientation == 1;
  mode.content = Whole(dict, "PrintContent", 1, 0, 2, "choice of what prints");
  mode.color = Whole(dict, "OutputColor", 0, 0, 2, "output colour");
  mode.quality = Whole(dict, "OutputQuality", 0, -4, 0, "output quality");
  mode.border = Truth(dict, "OutputPageBorder", false);
  // Read raw first, because 0 and a missing value take paths of their own; -1 stands for missing,
  // and leaves mode.paper unset here.
  const double paper = Number(dict, "PaperSize", -1);
  if (paper == 0) {
    mode.paper = CustomPaper(dict);
  } else if (paper != -1) {
    // Reads the key again through Whole, so that 2.5, -2 or 119 is refused before PaperOf sees it.
    const Paper size = PaperOf(Whole(dict, "PaperSize", 0, 1, kPaperSizeCount - 1, "paper size"));
    // Catches numbers 48 and 49, which hold 0 × 0 in the table.
    if (size.width == 0) throw Failure("the paper size " + ContentNumber(paper) + " is reserved and has no size");
    mode.paper = size;
  }
  mode.scale_type = Whole(dict, "ScaleType", 1, -1, 2, "scale type");
  // ScaleValue is read, and can fail, only for type -1.
  if (mode.scale_type == -1) {
    mode.scale = Number(dict, "ScaleValue", 1);
    if (!(mode.scale > 0.001 && mode.scale <= 1000)) {
      throw Failure("the printer mode's scale of " + ContentNumber(mode.scale) + " is not above 0.001 and up to 1000");
    }
  }
  mode.center = Truth(dict, "AutoCenter", true);
  mode.rotate = Truth(dict, "AutoRotate", true);
  return mode;
}

}  // namespace quire::engine
