// Placing the pixels of a drawing on a page: a deflated image XObject, and a content stream that paints it.
#include "engine/raster/page_placement.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/documents/support.h"

namespace quire::engine {
namespace {

/// Inside `Mu`: the pixels, deflated, as an image XObject of the document.
pdf_obj* AddImage(fz_context* ctx, const PagePlacement& at) {
  std::size_t length = 0;
  unsigned char* packed =
      fz_new_deflated_data(ctx, &length, at.rgb, std::size_t{3} * at.width * at.height, FZ_DEFLATE_DEFAULT);
  fz_buffer* buffer = nullptr;
  pdf_obj* dict = nullptr;
  pdf_obj* ref = nullptr;
  fz_var(packed);
  fz_var(buffer);
  fz_var(dict);
  fz_var(ref);
  fz_try(ctx) {
    buffer = fz_new_buffer_from_data(ctx, packed, length);
    packed = nullptr;  // The buffer's now.
    dict = pdf_new_dict(ctx, at.pdf, 7);
    pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(XObject));
    pdf_dict_put(ctx, dict, PDF_NAME(Subtype), PDF_NAME(Image));
    pdf_dict_put_int(ctx, dict, PDF_NAME(Width), at.width);
    pdf_dict_put_int(ctx, dict, PDF_NAME(Height), at.height);
    pdf_dict_put(ctx, dict, PDF_NAME(ColorSpace), PDF_NAME(DeviceRGB));
    pdf_dict_put_int(ctx, dict, PDF_NAME(BitsPerComponent), 8);
    pdf_dict_put(ctx, dict, PDF_NAME(Filter), PDF_NAME(FlateDecode));
    ref = pdf_add_stream(ctx, at.pdf, buffer, dict, 1);
  }
  fz_always(ctx) {
    fz_free(ctx, packed);
    fz_drop_buffer(ctx, buffer);
    pdf_drop_obj(ctx, dict);
  }
  fz_catch(ctx) fz_rethrow(ctx);
  return ref;
}

/// Where the image goes: the rectangle, or the largest part of it centred that keeps the image's proportions.
fz_rect Fitted(const PagePlacement& at) {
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
fz_buffer* Painting(fz_context* ctx, const PagePlacement& at, const char* name) {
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

}  // namespace

void PlaceOnPage(fz_context* ctx, const PagePlacement& at) {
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
    // The page's own resources, with an XObject dictionary of its own, so that nothing that other pages share
    // changes: a copy of those that it inherits or refers to (which others may refer to as well).
    pdf_obj* resources = pdf_dict_get(ctx, at.page, PDF_NAME(Resources));
    if (!pdf_is_dict(ctx, resources) || pdf_is_indirect(ctx, resources)) {
      pdf_obj* shared = resources ? resources : pdf_dict_get_inheritable(ctx, at.page, PDF_NAME(Resources));
      resources = pdf_is_dict(ctx, shared) ? pdf_copy_dict(ctx, shared) : pdf_new_dict(ctx, pdf, 4);
      pdf_dict_put_drop(ctx, at.page, PDF_NAME(Resources), resources);
    }
    pdf_obj* xobjects = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
    pdf_obj* own = pdf_is_dict(ctx, xobjects) ? pdf_copy_dict(ctx, xobjects) : pdf_new_dict(ctx, pdf, 1);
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

void PlaceOnNewPage(fz_context* ctx, const PagePlacement& at) {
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
    AppendPage(ctx, pdf, page);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, buffer);
    pdf_drop_obj(ctx, page);
    pdf_drop_obj(ctx, resources);
    pdf_drop_obj(ctx, image);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

}  // namespace quire::engine
