// Pages written as metafiles: each drawn through the writer's device into memory, and all written once every page
// has been drawn.
#include <string>

#include "engine/convert/emf/writer.h"
#include "engine/convert/pages.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "vez/emf.h"

namespace quire::engine {
namespace {

/// Inside `Mu`: page `index` of `doc` as a new buffer holding its metafile.
fz_buffer* PageMetafile(fz_context* ctx, fz_document* doc, int index) {
  fz_page* page = nullptr;
  fz_buffer* out = nullptr;
  fz_display_list* list = nullptr;
  fz_device* dev = nullptr;
  fz_cookie cookie{};  // Its progress tells the writer where in the list it is.
  fz_var(page);
  fz_var(out);
  fz_var(list);
  fz_var(dev);
  fz_try(ctx) {
    page = fz_load_page(ctx, doc, index);
    CheckContentSize(ctx, page);
    const fz_rect box = fz_bound_page(ctx, page);
    out = fz_new_buffer(ctx, 1 << 16);
    // Drawn once into a list, which the writer replays in part for what a group that blends lies over.
    const fz_matrix ctm = fz_pre_translate(fz_scale(emf::kUnitsPerPoint, emf::kUnitsPerPoint), -box.x0, -box.y0);
    list = fz_new_display_list(ctx, fz_transform_rect(box, ctm));
    dev = fz_new_list_device(ctx, list);
    fz_run_page(ctx, page, dev, ctm, nullptr);
    fz_close_device(ctx, dev);
    fz_drop_device(ctx, dev);
    dev = nullptr;
    dev = emf::NewWriter(ctx, out, {box.x1 - box.x0, box.y1 - box.y0}, list, &cookie);
    fz_run_display_list(ctx, list, dev, fz_identity, fz_infinite_rect, &cookie);
    // The list goes on past a part that the writer failed on, and only counts it: that is no whole page.
    if (cookie.errors > 0) fz_throw(ctx, FZ_ERROR_GENERIC, "a part of the page could not be written as a metafile");
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_display_list(ctx, list);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) {
    fz_drop_buffer(ctx, out);
    fz_rethrow(ctx);
  }
  return out;
}

void WriteMetafiles(const PageRange& pages, VEZ_UString file) {
  WritePageFiles(pages, PathOf(file), [&](fz_context* ctx, int index) { return PageMetafile(ctx, pages.doc, index); });
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ConvertDocToEmf(VEZ_PDFDoc doc, VEZ_UString file) {
  return Trap(__func__, [&] { WriteMetafiles(AllPages(doc), file); });
}

VEZ_Status VEZ_ConvertPageToEmf(VEZ_Page page, VEZ_UString file) {
  return Trap(__func__, [&] { WriteMetafiles(OnePage(page), file); });
}
}  // extern "C"
