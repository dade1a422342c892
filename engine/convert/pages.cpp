#include "engine/convert/pages.h"

#include <cstddef>
#include <span>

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
  const int index = Mu([&](fz_context* ctx) { return pdf_lookup_page_number(ctx, document.pdf, page.dict); });
  if (index < 0) throw Failure("the page is in no page tree of its document");
  return {&document.pdf->super, index, 1};
}

PageFrame FrameOf(fz_context* ctx, fz_page* page) {
  const fz_rect bounds = fz_bound_page(ctx, page);
  return {bounds.x1 - bounds.x0, bounds.y1 - bounds.y0, fz_translate(-bounds.x0, -bounds.y0)};
}

void CheckOutput(const std::string& name) {
  try {
    CheckTarget(name);
  } catch (const Failure& failure) {
    throw Failure("cannot write '" + name + "': " + failure.what());
  }
}

DrawnPages::~DrawnPages() {
  for (fz_buffer* drawn : drawn_) fz_drop_buffer(Context(), drawn);
}

void DrawnPages::Add(fz_buffer* drawn) {
  try {
    drawn_.push_back(drawn);
  } catch (...) {
    fz_drop_buffer(Context(), drawn);
    throw;
  }
}

void DrawnPages::WriteAll(const std::string& name) const {
  const int count = static_cast<int>(drawn_.size());
  for (int i = 0; i < count; ++i) {
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(Context(), drawn_[static_cast<std::size_t>(i)], &data);
    ReplaceFile(PageFileName(name, i + 1, count), std::as_bytes(std::span(data, size)));
  }
}

}  // namespace quire::engine
