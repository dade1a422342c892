// Images of the appended pages downsampled to a resolution: each page is run through a device that sees where its
// images are placed, and an image finer than the resolution wherever it is placed is made smaller and stored as
// JPEG. Images that are masks, or of colour spaces other than gray and RGB, are left as they are.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/html/converter.h"
#include "engine/render/encoders.h"

namespace quire::engine::html {
namespace {

constexpr int kMostImages = 256;
/// Forms looked into on one page, however often they draw one another.
constexpr int kMostForms = 256;

/// Images of a page's resources, as objects (with their numbers) and as MuPDF loaded them, with the finest
/// resolution seen.
struct Found {
  int count = 0, forms = 0;
  pdf_obj* objs[kMostImages];
  int nums[kMostImages];
  fz_image* images[kMostImages];
  float dpi[kMostImages];
};

struct PlacementDevice {
  fz_device super;
  Found* found;
};

void OnImage(fz_context*, fz_device* device, fz_image* image, fz_matrix ctm, float, fz_color_params) {
  Found& found = *reinterpret_cast<PlacementDevice*>(device)->found;
  const float width = std::hypot(ctm.a, ctm.b) / 72, height = std::hypot(ctm.c, ctm.d) / 72;
  if (width <= 0 || height <= 0) return;
  const float dpi = std::max(image->w / width, image->h / height);
  for (int i = 0; i < found.count; ++i) {
    if (found.images[i] == image) found.dpi[i] = std::max(found.dpi[i], dpi);
  }
}

/// The image XObjects of `resources`, and of the forms there, some levels down.
void Gather(fz_context* ctx, pdf_document* pdf, pdf_obj* resources, Found& found, int depth) {
  pdf_obj* xobjects = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
  const int n = pdf_dict_len(ctx, xobjects);
  for (int i = 0; i < n && found.count < kMostImages; ++i) {
    pdf_obj* xobject = pdf_dict_get_val(ctx, xobjects, i);
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, xobject, PDF_NAME(Subtype)), PDF_NAME(Form))) {
      if (depth < 4 && ++found.forms <= kMostForms)
        Gather(ctx, pdf, pdf_dict_get(ctx, xobject, PDF_NAME(Resources)), found, depth + 1);
      continue;
    }
    if (!pdf_name_eq(ctx, pdf_dict_get(ctx, xobject, PDF_NAME(Subtype)), PDF_NAME(Image)) ||
        pdf_dict_get_bool(ctx, xobject, PDF_NAME(ImageMask))) {
      continue;
    }
    bool seen = false;
    for (int k = 0; k < found.count; ++k) seen = seen || pdf_objcmp(ctx, found.objs[k], xobject) == 0;
    if (seen) continue;
    found.objs[found.count] = xobject;
    found.nums[found.count] = pdf_to_num(ctx, xobject);
    found.images[found.count] = pdf_load_image(ctx, pdf, xobject);
    found.dpi[found.count] = 0;
    ++found.count;
  }
}

void Measure(pdf_document* pdf, int number, Found& found) {
  Mu([&](fz_context* ctx) {
    pdf_page* page = nullptr;
    fz_device* device = nullptr;
    fz_var(page);
    fz_var(device);
    fz_try(ctx) {
      page = pdf_load_page(ctx, pdf, number);
      Gather(ctx, pdf, pdf_page_resources(ctx, page), found, 0);
      auto* placement = fz_new_derived_device(ctx, PlacementDevice);
      device = &placement->super;
      placement->found = &found;
      device->fill_image = OnImage;
      pdf_run_page_contents(ctx, page, device, fz_identity, nullptr);
      fz_close_device(ctx, device);
    }
    fz_always(ctx) {
      fz_drop_device(ctx, device);
      fz_drop_page(ctx, page ? &page->super : nullptr);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

/// The pixels of `image` drawn at `width` × `height`, in RGB; null for an image of another colour space.
fz_pixmap* Smaller(fz_image* image, int width, int height) {
  return Mu([&](fz_context* ctx) -> fz_pixmap* {
    const enum fz_colorspace_type type =
        image->colorspace ? fz_colorspace_type(ctx, image->colorspace) : FZ_COLORSPACE_NONE;
    if (type != FZ_COLORSPACE_RGB && type != FZ_COLORSPACE_GRAY) return nullptr;
    fz_pixmap* pixels = fz_new_pixmap(ctx, fz_device_rgb(ctx), width, height, nullptr, 0);
    fz_device* device = nullptr;
    fz_var(device);
    fz_try(ctx) {
      fz_clear_pixmap_with_value(ctx, pixels, 255);
      device = fz_new_draw_device(ctx, fz_identity, pixels);
      fz_fill_image(ctx, device, image, fz_scale(static_cast<float>(width), static_cast<float>(height)), 1,
                    fz_default_color_params);
      fz_close_device(ctx, device);
    }
    fz_always(ctx) { fz_drop_device(ctx, device); }
    fz_catch(ctx) {
      fz_drop_pixmap(ctx, pixels);
      fz_rethrow(ctx);
    }
    return pixels;
  });
}

void Store(pdf_document* pdf, pdf_obj* obj, const std::vector<std::uint8_t>& jpeg, int width, int height) {
  Mu([&](fz_context* ctx) {
    fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, jpeg.data(), jpeg.size());
    fz_try(ctx) {
      pdf_update_stream(ctx, pdf, obj, buffer, 1);
      pdf_dict_put(ctx, obj, PDF_NAME(Filter), PDF_NAME(DCTDecode));
      pdf_dict_del(ctx, obj, PDF_NAME(DecodeParms));
      pdf_dict_del(ctx, obj, PDF_NAME(Decode));
      pdf_dict_put(ctx, obj, PDF_NAME(ColorSpace), PDF_NAME(DeviceRGB));
      pdf_dict_put_int(ctx, obj, PDF_NAME(BitsPerComponent), 8);
      pdf_dict_put_int(ctx, obj, PDF_NAME(Width), width);
      pdf_dict_put_int(ctx, obj, PDF_NAME(Height), height);
    }
    fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

}  // namespace

int Downsample(Document& document, int first, int last, int dpi, int quality) {
  std::set<int> done;
  int made = 0;
  for (int number = first; number <= last; ++number) {
    Found found;
    try {
      Measure(document.pdf, number, found);
    } catch (...) {
      for (int i = 0; i < found.count; ++i) fz_drop_image(Context(), found.images[i]);
      throw;
    }
    for (int i = 0; i < found.count; ++i) {
      fz_image* image = found.images[i];
      const int num = found.nums[i];
      const double scale = found.dpi[i] > dpi ? dpi / static_cast<double>(found.dpi[i]) : 1;
      if (scale < 0.95 && num > 0 && done.insert(num).second) {
        const int width = std::max(1, static_cast<int>(std::lround(image->w * scale)));
        const int height = std::max(1, static_cast<int>(std::lround(image->h * scale)));
        fz_pixmap* pixels = nullptr;
        try {
          pixels = Smaller(image, width, height);
          if (pixels) {
            Store(document.pdf, found.objs[i], Encode(ImageFormat::kJpeg, *pixels, quality), pixels->w, pixels->h);
            ++made;
          }
        } catch (...) {
          fz_drop_pixmap(Context(), pixels);
          for (int k = i; k < found.count; ++k) fz_drop_image(Context(), found.images[k]);
          throw;
        }
        fz_drop_pixmap(Context(), pixels);
      }
      fz_drop_image(Context(), image);
    }
  }
  return made;
}

}  // namespace quire::engine::html
