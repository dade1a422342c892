// Device contexts whose drawing lands on a page: a surface made at `Begin`, whose pixels `End` places on a page of
// the document as an image.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "vez/raster.h"

namespace quire::engine {
namespace {

/// The size of a US Letter page, which `VEZ_PDFDCEXEnd` adds.
constexpr double kLetterWidth = 612;
constexpr double kLetterHeight = 792;
constexpr int kDocumentDpi = 150;
constexpr int kMaxDpi = 2400;

/// Where a drawing goes: the document, the page (by its object number; none for a new page) and the rectangle.
struct Target {
  std::uint32_t document = 0;
  int page = 0;
  fz_rect rect{};
  bool keep_ratio = true;
};

/// A drawing under way: its surface, which it owns, and where it goes.
class Drawing {
 public:
  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  ~Drawing() { Clear(); }

  bool begun() const { return surface != 0; }
  void Clear() {
    if (surface) VEZ_SurfaceDestroy(surface);
    surface = 0;
  }

  VEZ_DeviceContext surface = 0;
  Target target;
};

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
  const double pixels = std::round(points * dpi / 72);
  if (!(std::isfinite(pixels) && pixels <= 32767)) throw Failure("the rectangle is too large for a device context");
  return std::max(1, static_cast<int>(pixels));
}

VEZ_DeviceContext Start(Drawing& drawing, const Target& target, double dpi) {
  if (drawing.begun()) throw Failure("a drawing has begun already: End it first");
  const int width = Side(target.rect.x1 - target.rect.x0, dpi);
  const int height = Side(target.rect.y1 - target.rect.y0, dpi);
  VEZ_DeviceContext surface = 0;
  if (VEZ_SurfaceCreate(width, height, &surface)) throw Failure(VEZ_LastFailure());
  drawing.surface = surface;
  drawing.target = target;
  return surface;
}

/// The surface's pixels, rows from the top.
std::vector<std::uint8_t> PixelsOf(VEZ_DeviceContext surface, int& width, int& height) {
  if (VEZ_SurfaceGetWidth(surface, &width) || VEZ_SurfaceGetHeight(surface, &height)) {
    throw Failure(VEZ_LastFailure());
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  std::uint8_t* to = rgb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, to += 3) {
      if (VEZ_SurfaceGetPixel(surface, x, y, to)) throw Failure(VEZ_LastFailure());
    }
  }
  return rgb;
}

struct Placement {
  pdf_document* pdf;
  pdf_obj* page;  ///< Null for a new page at the end.
  fz_rect rect;
  bool keep_ratio;
  int width;
  int height;
  const std::uint8_t* rgb;
};

/// Inside `Mu`: the pixels as an image XObject of the document.
pdf_obj* AddImage(fz_context* ctx, const Placement& at) {
  fz_pixmap* pix = nullptr;
  fz_image* image = nullptr;
  pdf_obj* ref = nullptr;
  fz_var(pix);
  fz_var(image);
  fz_var(ref);
  fz_try(ctx) {
    pix = fz_new_pixmap(ctx, fz_device_rgb(ctx), at.width, at.height, nullptr, 0);
    const std::size_t row = static_cast<std::size_t>(at.width) * 3;
    for (int y = 0; y < at.height; ++y) std::memcpy(pix->samples + y * pix->stride, at.rgb + y * row, row);
    image = fz_new_image_from_pixmap(ctx, pix, nullptr);
    ref = pdf_add_image(ctx, at.pdf, image);
  }
  fz_always(ctx) {
    fz_drop_image(ctx, image);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) fz_rethrow(ctx);
  return ref;
}

/// Where the image goes: the rectangle, or the largest part of it centred that keeps the image's proportions.
fz_rect Fitted(const Placement& at) {
  fz_rect rect = at.rect;
  if (!at.keep_ratio) return rect;
  const float w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
  const float scale = std::min(w / at.width, h / at.height);
  rect.x0 += (w - at.width * scale) / 2;
  rect.y0 += (h - at.height * scale) / 2;
  rect.x1 = rect.x0 + at.width * scale;
  rect.y1 = rect.y0 + at.height * scale;
  return rect;
}

/// Inside `Mu`: "q w 0 0 h x y cm /name Do Q", the image in its place.
fz_buffer* Painting(fz_context* ctx, const Placement& at, const char* name) {
  const fz_rect r = Fitted(at);
  fz_buffer* buffer = fz_new_buffer(ctx, 64);
  fz_try(ctx)
      fz_append_printf(ctx, buffer, "q\n%g 0 0 %g %g %g cm\n/%s Do\nQ\n", r.x1 - r.x0, r.y1 - r.y0, r.x0, r.y0, name);
  fz_catch(ctx) {
    fz_drop_buffer(ctx, buffer);
    fz_rethrow(ctx);
  }
  return buffer;
}

/// Inside `Mu`: a stream object of the document holding `text`.
pdf_obj* Stream(fz_context* ctx, pdf_document* pdf, const char* text) {
  fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(text), strlen(text));
  pdf_obj* stream = nullptr;
  fz_try(ctx) stream = pdf_add_stream(ctx, pdf, buffer, nullptr, 0);
  fz_always(ctx) fz_drop_buffer(ctx, buffer);
  fz_catch(ctx) fz_rethrow(ctx);
  return stream;
}

/// Inside `Mu`: the image drawn over what the page shows, its old content kept in a save and restore of its own.
void PlaceOnPage(fz_context* ctx, const Placement& at) {
  pdf_document* pdf = at.pdf;
  pdf_obj* image = nullptr;
  pdf_obj* painting = nullptr;
  pdf_obj* contents = nullptr;
  fz_buffer* buffer = nullptr;
  fz_var(image);
  fz_var(painting);
  fz_var(contents);
  fz_var(buffer);
  fz_try(ctx) {
    image = AddImage(ctx, at);
    // The page's own resources, made from the inherited ones where it has none, with an XObject dictionary of its
    // own, so that nothing that other pages share changes.
    pdf_obj* resources = pdf_dict_get(ctx, at.page, PDF_NAME(Resources));
    if (!resources) {
      pdf_obj* inherited = pdf_dict_get_inheritable(ctx, at.page, PDF_NAME(Resources));
      resources = pdf_dict_put_dict(ctx, at.page, PDF_NAME(Resources), 4);
      if (inherited) pdf_dict_put_drop(ctx, at.page, PDF_NAME(Resources), resources = pdf_copy_dict(ctx, inherited));
    }
    pdf_obj* xobjects = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
    pdf_obj* own = xobjects ? pdf_copy_dict(ctx, xobjects) : pdf_new_dict(ctx, pdf, 1);
    pdf_dict_put_drop(ctx, resources, PDF_NAME(XObject), own);
    char name[32];
    for (int n = 1;; ++n) {
      fz_snprintf(name, sizeof name, "QuireDC%d", n);
      if (!pdf_dict_gets(ctx, own, name)) break;
    }
    pdf_dict_puts(ctx, own, name, image);
    buffer = Painting(ctx, at, name);
    painting = pdf_add_stream(ctx, pdf, buffer, nullptr, 0);
    pdf_obj* old = pdf_dict_get(ctx, at.page, PDF_NAME(Contents));
    if (!old) {
      pdf_dict_put(ctx, at.page, PDF_NAME(Contents), painting);
    } else {
      contents = pdf_new_array(ctx, pdf, 4);
      pdf_array_push_drop(ctx, contents, Stream(ctx, pdf, "q\n"));
      if (pdf_is_array(ctx, old)) {
        for (int i = 0, n = pdf_array_len(ctx, old); i < n; ++i)
          pdf_array_push(ctx, contents, pdf_array_get(ctx, old, i));
      } else {
        pdf_array_push(ctx, contents, old);
      }
      pdf_array_push_drop(ctx, contents, Stream(ctx, pdf, "\nQ\n"));
      pdf_array_push(ctx, contents, painting);
      pdf_dict_put(ctx, at.page, PDF_NAME(Contents), contents);
    }
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, buffer);
    pdf_drop_obj(ctx, contents);
    pdf_drop_obj(ctx, painting);
    pdf_drop_obj(ctx, image);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

/// Inside `Mu`: a new page at the end with the image filling it.
void PlaceOnNewPage(fz_context* ctx, const Placement& at) {
  pdf_document* pdf = at.pdf;
  pdf_obj* image = nullptr;
  pdf_obj* resources = nullptr;
  pdf_obj* page = nullptr;
  fz_buffer* buffer = nullptr;
  fz_var(image);
  fz_var(resources);
  fz_var(page);
  fz_var(buffer);
  fz_try(ctx) {
    image = AddImage(ctx, at);
    resources = pdf_new_dict(ctx, pdf, 1);
    pdf_dict_puts(ctx, pdf_dict_put_dict(ctx, resources, PDF_NAME(XObject), 1), "QuireDC1", image);
    buffer = Painting(ctx, at, "QuireDC1");
    page = pdf_add_page(ctx, pdf, at.rect, 0, resources, buffer);
    pdf_insert_page(ctx, pdf, -1, page);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, buffer);
    pdf_drop_obj(ctx, page);
    pdf_drop_obj(ctx, resources);
    pdf_drop_obj(ctx, image);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

/// Places what was drawn where the drawing goes, and lets the surface go whatever happens.
void Finish(Drawing& drawing) {
  if (!drawing.begun()) throw Failure("no drawing has begun: call Begin first");
  struct Cleared {
    Drawing& drawing;
    ~Cleared() { drawing.Clear(); }
  } cleared{drawing};
  const Target& target = drawing.target;
  if (!TheHandles().Contains(target.document, Kind::kDocument)) throw Failure("the document has been closed");
  int width = 0, height = 0;
  const std::vector<std::uint8_t> rgb = PixelsOf(drawing.surface, width, height);
  pdf_document* pdf = Lookup(VEZ_PDFDoc{target.document}).pdf;
  Placement at{pdf, nullptr, target.rect, target.keep_ratio, width, height, rgb.data()};
  const bool placed = Mu([&](fz_context* ctx) {
    if (!target.page) {
      PlaceOnNewPage(ctx, at);
      return true;
    }
    at.page = pdf_new_indirect(ctx, pdf, target.page, 0);
    bool found = false;
    fz_var(found);
    fz_try(ctx) {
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
  return Trap(__func__, [&] {
    if (dc.id) Lookup(dc);
    TheHandles().Remove(dc.id);
  });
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
    for (const double value : {rect.x1, rect.y1, rect.x2, rect.y2}) {
      if (!std::isfinite(value)) throw Failure("the rectangle is not finite");
    }
    Target target;
    target.document = of.document.handle;
    target.page = Mu([&](fz_context* ctx) { return pdf_to_num(ctx, of.dict); });
    if (!target.page) throw Failure("the page is no object of its document");
    target.rect = {static_cast<float>(std::fmin(rect.x1, rect.x2)), static_cast<float>(std::fmin(rect.y1, rect.y2)),
                   static_cast<float>(std::fmax(rect.x1, rect.x2)), static_cast<float>(std::fmax(rect.y1, rect.y2))};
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
  return Trap(__func__, [&] {
    if (dc.id) Lookup(dc);
    TheHandles().Remove(dc.id);
  });
}

VEZ_Status VEZ_PDFDCEXGetDPI(VEZ_PDFDCEX dc, int32_t* out) {
  return Trap(__func__, [&] {
    Lookup(dc);
    *out = kDocumentDpi;
  });
}

VEZ_Status VEZ_PDFDCEXBegin(VEZ_PDFDCEX dc, VEZ_PDFDoc doc, VEZ_DeviceContext* out) {
  return Trap(__func__, [&] {
    DocumentDc& found = Lookup(dc);
    Target target;
    target.document = Lookup(doc).handle;
    target.rect = {0, 0, static_cast<float>(kLetterWidth), static_cast<float>(kLetterHeight)};
    target.keep_ratio = false;
    *out = Start(found.drawing, target, kDocumentDpi);
  });
}

VEZ_Status VEZ_PDFDCEXEnd(VEZ_PDFDCEX dc) {
  return Trap(__func__, [&] { Finish(Lookup(dc).drawing); });
}
}
