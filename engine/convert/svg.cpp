// Pages to SVG, through MuPDF's SVG device: one file per page, each written beside its target and renamed into
// place once every page has been drawn.
#include <mupdf/fitz.h>

#include <string>

#include "engine/convert/options.h"
#include "engine/convert/pages.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "vez/convert.h"

namespace quire::engine {
namespace {

/// Inside `Mu`: page `index` of `doc` as an SVG drawing, in a new buffer.
fz_buffer* Draw(fz_context* ctx, fz_document* doc, int index, const SvgOptions& options) {
  fz_buffer* buffer = fz_new_buffer(ctx, 64 << 10);
  fz_output* out = nullptr;
  fz_page* page = nullptr;
  fz_device* dev = nullptr;
  fz_var(out);
  fz_var(page);
  fz_var(dev);
  fz_try(ctx) {
    page = fz_load_page(ctx, doc, index);
    CheckContentSize(ctx, page);
    const PageFrame frame = FrameOf(ctx, page);
    out = fz_new_output_with_buffer(ctx, buffer);
    dev = fz_new_svg_device(ctx, out, frame.width, frame.height,
                            options.text_as_text ? FZ_SVG_TEXT_AS_TEXT : FZ_SVG_TEXT_AS_PATH, 1);
    fz_run_page(ctx, page, dev, frame.ctm, nullptr);
    fz_close_device(ctx, dev);
    fz_close_output(ctx, out);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_output(ctx, out);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) {
    fz_drop_buffer(ctx, buffer);
    fz_rethrow(ctx);
  }
  return buffer;
}

void WriteSvg(const PageRange& pages, VEZ_UString path, VEZ_Obj options) {
  const SvgOptions read = ReadSvgOptions(options);
  WritePageFiles(pages, PathOf(path), [&](fz_context* ctx, int index) { return Draw(ctx, pages.doc, index, read); });
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ConvertDocToSvgWithOptions(VEZ_PDFDoc doc, VEZ_UString path, VEZ_Obj options) {
  return Trap(__func__, [&] { WriteSvg(AllPages(doc), path, options); });
}

VEZ_Status VEZ_ConvertPageToSvgWithOptions(VEZ_Page page, VEZ_UString path, VEZ_Obj options) {
  return Trap(__func__, [&] { WriteSvg(OnePage(page), path, options); });
}
}  // extern "C"
