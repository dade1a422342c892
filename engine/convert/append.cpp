// Pages of another document appended to a PDF: a PDF's own pages are copied with what they use; those of other
// formats are drawn first into a PDF of their own, through MuPDF's PDF device, which keeps text as text.
#include <mupdf/pdf.h>

#include "engine/convert/sources.h"
#include "engine/documents/content_size.h"
#include "engine/documents/support.h"

namespace quire::engine {
namespace {

/// Inside `Mu`: a new PDF with the pages of `source` drawn into it.
pdf_document* Drawn(fz_context* ctx, fz_document* source) {
  pdf_document* pdf = pdf_create_document(ctx);
  fz_page* page = nullptr;
  fz_device* dev = nullptr;
  pdf_obj* resources = nullptr;
  fz_buffer* contents = nullptr;
  pdf_obj* dict = nullptr;
  fz_var(page);
  fz_var(dev);
  fz_var(resources);
  fz_var(contents);
  fz_var(dict);
  fz_try(ctx) {
    for (int i = 0, n = fz_count_pages(ctx, source); i < n; ++i) {
      page = fz_load_page(ctx, source, i);
      CheckContentSize(ctx, page);
      const fz_rect box = fz_bound_page(ctx, page);
      dev = pdf_page_write(ctx, pdf, box, &resources, &contents);
      fz_run_page(ctx, page, dev, fz_identity, nullptr);
      fz_close_device(ctx, dev);
      dict = pdf_add_page(ctx, pdf, box, 0, resources, contents);
      AppendPage(ctx, pdf, dict);
      pdf_drop_obj(ctx, dict), dict = nullptr;
      fz_drop_device(ctx, dev), dev = nullptr;
      pdf_drop_obj(ctx, resources), resources = nullptr;
      fz_drop_buffer(ctx, contents), contents = nullptr;
      fz_drop_page(ctx, page), page = nullptr;
    }
  }
  fz_always(ctx) {
    pdf_drop_obj(ctx, dict);
    fz_drop_device(ctx, dev);
    pdf_drop_obj(ctx, resources);
    fz_drop_buffer(ctx, contents);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) {
    pdf_drop_document(ctx, pdf);
    fz_rethrow(ctx);
  }
  return pdf;
}

/// Inside `Mu`: the pages of `from` at the end of `to`; when one fails, those appended so far go again.
void Graft(fz_context* ctx, pdf_document* to, pdf_document* from) {
  const int before = pdf_count_pages(ctx, to);
  pdf_graft_map* map = pdf_new_graft_map(ctx, to);
  fz_try(ctx) {
    for (int i = 0, n = pdf_count_pages(ctx, from); i < n; ++i) GraftPage(ctx, map, to, from, i);
  }
  fz_always(ctx) pdf_drop_graft_map(ctx, map);
  fz_catch(ctx) {
    const int after = pdf_count_pages(ctx, to);
    if (after > before) pdf_delete_page_range(ctx, to, before, after);
    fz_rethrow(ctx);
  }
}

}  // namespace

void AppendPages(Document& target, fz_document* source) {
  Mu([&](fz_context* ctx) {
    pdf_document* as_pdf = pdf_specifics(ctx, source);
    if (as_pdf) return Graft(ctx, target.pdf, as_pdf);
    pdf_document* drawn = Drawn(ctx, source);
    fz_try(ctx) Graft(ctx, target.pdf, drawn);
    fz_always(ctx) pdf_drop_document(ctx, drawn);
    fz_catch(ctx) fz_rethrow(ctx);
  });
}

}  // namespace quire::engine
