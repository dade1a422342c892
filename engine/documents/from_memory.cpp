// Documents read from bytes in memory, which the document copies.
#include "engine/core/trap.h"
#include "engine/documents/model.h"

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDocCreateFromBuffer(const uint8_t* bytes, int64_t size, VEZ_PDFDoc* out) {
  return Trap(__func__, [&] {
    if (size <= 0 || !bytes) throw Failure("cannot open a document from no bytes");
    pdf_document* pdf = Mu([&](fz_context* ctx) {
      fz_buffer* buffer = nullptr;
      fz_stream* stream = nullptr;
      pdf_document* opened = nullptr;
      fz_var(buffer);
      fz_var(stream);
      fz_var(opened);
      fz_try(ctx) {
        // The bytes are copied, so the caller may free them once this returns.
        buffer = fz_new_buffer_from_copied_data(ctx, bytes, static_cast<size_t>(size));
        stream = fz_open_buffer(ctx, buffer);
        opened = pdf_open_document_with_stream(ctx, stream);
      }
      fz_always(ctx) {
        // The opened document keeps the stream and the stream its buffer, so only the references
        // taken here are given up.
        fz_drop_stream(ctx, stream);
        fz_drop_buffer(ctx, buffer);
      }
      fz_catch(ctx) { fz_rethrow(ctx); }
      return opened;
    });
    // `AddDocument` takes `pdf` over, and drops it itself if it fails.
    const VEZ_PDFDoc doc = AddDocument(pdf);
    Document& document = Lookup(doc);
    try {
      document.locked =
          Mu([&](fz_context* ctx) { return pdf_needs_password(ctx, pdf) && !pdf_authenticate_password(ctx, pdf, ""); });
      if (!document.locked) Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, pdf); });
    } catch (const Failure& failure) {
      // Destroying by handle also drops `pdf`. This call reports by status instead of throwing, so
      // the reason caught here is still the one passed on.
      VEZ_PDFDocDestroy(doc);
      throw Failure(std::string("the bytes are no document that can be opened (") + failure.what() + ")");
    }
    *out = doc;
  });
}

}  // extern "C"
