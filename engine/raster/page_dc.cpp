// Device contexts whose drawing lands on a page: a surface made at `Begin` (engine/raster/page_surface.h), whose
// pixels `End` places on a page of the document as an image.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/raster/page_placement.h"
#include "engine/raster/page_surface.h"
#include "engine/render/device_context.h"
#include "vez/raster.h"

namespace quire::engine {
namespace {

/// The size of a US Letter page, which `VEZ_PDFDCEXEnd` adds.
constexpr double kLetterWidth = 612;
constexpr double kLetterHeight = 792;
// Fixed for document device contexts, whose surface is therefore 612 * 150 / 72 = 1275 by 792 *
// 150 / 72 = 1650 pixels.
constexpr int kDocumentDpi = 150;
constexpr int kMaxDpi = 2400;

/// Where a drawing goes: the document, the page (by its object number; none for a new page) and the rectangle.
struct Target {
  // A handle rather than a pointer, so that `Finish` can tell when the document was closed while
  // the drawing was under way.
  std::uint32_t document = 0;
  int page = 0;
  fz_rect rect{};
  bool keep_ratio = true;
};

/// A drawing under way: its surface, which it owns, and where it goes.
struct Drawing {
  bool begun() const { return surface != nullptr; }

  // A surface held here is the one mark of a drawing under way; there is no separate flag to keep
  // in step.
  std::unique_ptr<PageSurface> surface;
  Target target;
};

// Holds one drawing at a time, and may begin another once that one has ended. `dpi` is read at
// Begin, so a change made during a drawing counts from the next one.
class PageDc final : public Entity {
 public:
  int dpi = 72;
  Drawing drawing;
};

class DocumentDc final : public Entity {
 public:
  Drawing drawing;
};

}  // namespace

template <>
struct HandleTraits<VEZ_PDFDc> {
  using Entity = PageDc;
  static constexpr Kind kKind = Kind::kPageDC;
  static constexpr const char* kName = "page device context";
};

template <>
struct HandleTraits<VEZ_PDFDCEX> {
  using Entity = DocumentDc;
  static constexpr Kind kKind = Kind::kDocumentDC;
  static constexpr const char* kName = "document device context";
};

namespace {

/// A side of the surface, in whole pixels: at least one.
int Side(double points, double dpi) {
  // Points are 1/72 inch: 100 points at 150 dpi are 208.33 pixels, so 208.
  const double pixels = std::round(points * dpi / 72);
  // Tested before the cast, since converting a double that an int cannot hold is undefined.
  // `isfinite` also turns away NaN.
  if (!(std::isfinite(pixels) && pixels <= kMaxDeviceSide)) {
    throw Failure("the rectangle is too large for a device context");
  }
  // A thin rectangle can round to nothing, as 0.2 points at 72 dpi do, but `PageSurface::Make`
  // needs sides of at least 1.
  return std::max(1, static_cast<int>(pixels));
}

VEZ_DeviceContext Start(Drawing& drawing, const Target& target, double dpi) {
  if (drawing.begun()) throw Failure("a drawing has begun already: End it first");
  const int width = Side(target.rect.x1 - target.rect.x0, dpi);
  const int height = Side(target.rect.y1 - target.rect.y0, dpi);
  // If this throws, `surface` stays null and the drawing has not begun, so the caller may call
  // Begin again.
  drawing.surface = PageSurface::Make(width, height);
  drawing.target = target;
  return drawing.surface->device();
}

/// Places what was drawn where the drawing goes, and lets the surface go whatever happens.
void Finish(Drawing& drawing) {
  if (!drawing.begun()) throw Failure("no drawing has begun: call Begin first");
  // Moving it out also makes `begun()` false at once: an End that fails below loses the pixels,
  // but a new Begin can follow.
  std::unique_ptr<PageSurface> surface = std::move(drawing.surface);  // It goes whatever happens.
  const Target& target = drawing.target;
  if (!TheHandles().Contains(target.document, Kind::kDocument)) throw Failure("the document has been closed");
  const int width = surface->width(), height = surface->height();
  // A copy of the pixels, so the surface can be freed before the image is built. `at` only borrows
  // this vector, which must outlive the `Mu` call.
  const std::vector<std::uint8_t> rgb = surface->Rgb();
  surface.reset();
  pdf_document* pdf = Lookup(VEZ_PDFDoc{target.document}).pdf;
  PagePlacement at{pdf, nullptr, target.rect, target.keep_ratio, width, height, rgb.data()};
  const bool placed = Mu([&](fz_context* ctx) {
    // Page 0 stands for a new page; no real page has that number, as PDF reserves object 0.
    if (!target.page) {
      PlaceOnNewPage(ctx, at);
      return true;
    }
    at.page = pdf_new_indirect(ctx, pdf, target.page, 0);
    bool found = false;
    fz_var(found);
    fz_try(ctx) {
      // Looked up by object, not by position, so a page that moved since Begin is still found. A
      // negative result means that it has left the page tree.
      found = pdf_lookup_page_number(ctx, pdf, at.page) >= 0;
      if (found) PlaceOnPage(ctx, at);
    }
    fz_always(ctx) pdf_drop_obj(ctx, at.page);
    fz_catch(ctx) fz_rethrow(ctx);
    return found;
  });
  if (!placed) throw Failure("the page is no longer in its document");
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDcCreate(VEZ_PDFDc* out) {
  return Trap(__func__, [&] { *out = Register<VEZ_PDFDc>(std::make_unique<PageDc>()); });
}

VEZ_Status VEZ_PDFDcDestroy(VEZ_PDFDc dc) {
  // Does not place a drawing under way: that takes `VEZ_PDFDcEnd` first.
  return Trap(__func__, [&] { Unregister(dc); });
}

VEZ_Status VEZ_PDFDcSetDPI(VEZ_PDFDc dc, int32_t dpi) {
  return Trap(__func__, [&] {
    PageDc& found = Lookup(dc);
    if (dpi < 1 || dpi > kMaxDpi) {
      throw Failure("a resolution is 1 to " + std::to_string(kMaxDpi) + " dots per inch, not " + std::to_string(dpi));
    }
    found.dpi = dpi;
  });
}

VEZ_Status VEZ_PDFDcBegin(VEZ_PDFDc dc, VEZ_Page page, VEZ_Rect rect, VEZ_Bool preserve_aspect_ratio,
                          VEZ_DeviceContext* out) {
  return Trap(__func__, [&] {
    PageDc& found = Lookup(dc);
    const Page& of = Lookup(page);
    // Checked before the corners are sorted, because `fmin` and `fmax` ignore a NaN when the other
    // value is a number and would hide it.
    for (const double value : {rect.x1, rect.y1, rect.x2, rect.y2}) {
      if (!std::isfinite(value)) throw Failure("the rectangle is not finite");
    }
    Target target;
    target.document = of.document.handle;
    target.page = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, of.dict); });
    // A dictionary that is not an indirect object has number 0, which `Finish` would take as a
    // request for a new page.
    if (!target.page) throw Failure("the page is no object of its document");
    // The corners may come in any order: (300, 500) and (100, 200) give x from 100 to 300 and y
    // from 200 to 500.
    target.rect = {static_cast<float>(std::fmin(rect.x1, rect.x2)), static_cast<float>(std::fmin(rect.y1, rect.y2)),
                   static_cast<float>(std::fmax(rect.x1, rect.x2)), static_cast<float>(std::fmax(rect.y1, rect.y2))};
    // Tested after narrowing to float, where distinct doubles can meet: 16777216 and 16777217
    // become the same value.
    if (!(target.rect.x1 > target.rect.x0 && target.rect.y1 > target.rect.y0)) throw Failure("the rectangle is empty");
    target.keep_ratio = preserve_aspect_ratio != 0;
    *out = Start(found.drawing, target, found.dpi);
  });
}

VEZ_Status VEZ_PDFDcEnd(VEZ_PDFDc dc) {
  return Trap(__func__, [&] { Finish(Lookup(dc).drawing); });
}

VEZ_Status VEZ_PDFDCEXCreate(VEZ_PDFDCEX* out) {
  return Trap(__func__, [&] { *out = Register<VEZ_PDFDCEX>(std::make_unique<DocumentDc>()); });
}

VEZ_Status VEZ_PDFDCEXDestroy(VEZ_PDFDCEX dc) {
  return Trap(__func__, [&] { Unregister(dc); });
}

VEZ_Status VEZ_PDFDCEXGetDPI(VEZ_PDFDCEX dc, int32_t* out) {
  return Trap(__func__, [&] {
    // The answer is the same for all of these device contexts; the lookup is for the handle's sake
    // alone.
    Lookup(dc);
    *out = kDocumentDpi;
  });
}

VEZ_Status VEZ_PDFDCEXBegin(VEZ_PDFDCEX dc, VEZ_PDFDoc doc, VEZ_DeviceContext* out) {
  return Trap(__func__, [&] {
    DocumentDc& found = Lookup(dc);
    Target target;
    target.document = Lookup(doc).handle;
    // `page` stays 0, so End adds a page with this rectangle as its size.
    target.rect = {0, 0, static_cast<float>(kLetterWidth), static_cast<float>(kLetterHeight)};
    // The surface of 1275 by 1650 pixels has the proportions of 612 by 792 points, so filling the
    // page distorts nothing.
    target.keep_ratio = false;
    *out = Start(found.drawing, target, kDocumentDpi);
  });
}

VEZ_Status VEZ_PDFDCEXEnd(VEZ_PDFDCEX dc) {
  return Trap(__func__, [&] { Finish(Lookup(dc).drawing); });
}
}  // extern "C"
