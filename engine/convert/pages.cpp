/*
 * Picks the pages that a conversion writes, measures them, and holds their drawings until the
 * files are written. A range only borrows its document, which must stay open while the range is in
 * use. `WriteAll` belongs after the last `Add`, because the number of buffers held decides the
 * file names.
 */
#include "engine/convert/pages.h"

#include <cstddef>
#include <span>
#include <utility>

#include "engine/convert/output_names.h"
#include "engine/documents/model.h"
#include "engine/filters/replacement.h"

namespace quire::engine {

PageRange AllPages(fz_document* doc) {
  const int count = Mu([&](fz_context* ctx) { return fz_count_pages(ctx, doc); });
  if (count < 1) throw Failure("the document has no pages");
  return {doc, 0, count};
}

PageRange AllPages(VEZ_PDFDoc doc) { return AllPages(&OpenDocument(doc).pdf->super); }

PageRange OnePage(VEZ_Page handle) {
  const Page& page = Lookup(handle);
  Document& document = OpenDocument(VEZ_PDFDoc{page.document.handle});
  return {&document.pdf->super, page.Index(), 1};
}

PageFrame FrameOf(fz_context* ctx, fz_page* page) {
  const fz_rect bounds = fz_bound_page(ctx, page);
  // Bounds from (10, 20) to (110, 220) give 100 by 200 and a shift of (-10, -20).
  return {bounds.x1 - bounds.x0, bounds.y1 - bounds.y0, fz_translate(-bounds.x0, -bounds.y0)};
}

void CheckOutput(const std::string& name) {
  try {
    CheckTarget(name);
  } catch (const Failure& failure) {
    throw Failure("cannot write '" + name + "': " + failure.what());
  }
}

void DrawnPages::Add(fz_buffer* drawn) {
  HeldBuffer held(drawn);
  drawn_.push_back(std::move(held));
}

void DrawnPages::WriteAll(const std::string& name) const {
  const int count = static_cast<int>(drawn_.size());
  for (int i = 0; i < count; ++i) {
    ReplaceFile(PageFileName(name, i + 1, count), std::as_bytes(drawn_[static_cast<std::size_t>(i)].bytes()));
  }
}

}  // namespace quire::engine
