// Documents and streams made from filters: a document read from one, and an indirect stream of a reader's bytes,
// encoded by a chain of filters. Both take the filter over: the library destroys it once it is read.
#include <string>
#include <vector>

#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/sdf/sdf.h"
#include "vez/filters.h"

namespace quire::engine {
namespace {

/// Everything that a reader has left.
std::vector<unsigned char> ReadAll(VEZ_FilterReader reader) {
  std::vector<unsigned char> bytes;
  unsigned char chunk[16 * 1024];
  for (;;) {
    int64_t got = 0;
    Rethrow(VEZ_FilterReaderRead(reader, chunk, sizeof chunk, &got));
    if (got <= 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

/// Destroys a filter that the library has taken over, when it goes.
class TakenFilter {
 public:
  explicit TakenFilter(VEZ_Filter filter) : filter_(filter) {}
  TakenFilter(const TakenFilter&) = delete;
  TakenFilter& operator=(const TakenFilter&) = delete;
  ~TakenFilter() {
    if (filter_.id) VEZ_FilterDestroy(filter_);
  }
  VEZ_Filter get() const { return filter_; }

 private:
  VEZ_Filter filter_;
};

/// The bytes of the filter, from its start.
std::vector<unsigned char> ContentOf(VEZ_Filter filter) {
  VEZ_FilterReader reader{};
  Rethrow(VEZ_FilterReaderCreate(filter, &reader));
  try {
    std::vector<unsigned char> bytes = ReadAll(reader);
    VEZ_FilterReaderDestroy(reader);
    return bytes;
  } catch (...) {
    VEZ_FilterReaderDestroy(reader);
    throw;
  }
}

/// `bytes` written through the encoders of `chain` into the memory filter at its end, and the names of the
/// filters that decode the result, in the order that they apply.
std::vector<unsigned char> Encoded(const std::vector<unsigned char>& bytes, VEZ_Filter chain,
                                   std::vector<std::string>& decoders) {
  VEZ_Filter sink{};
  Rethrow(VEZ_FilterGetSourceFilter(chain, &sink));
  for (VEZ_Filter stage = chain;;) {
    const char* name = nullptr;
    Rethrow(VEZ_FilterGetDecodeName(stage, &name));
    if (name && *name) decoders.insert(decoders.begin(), name);
    if (stage.id == sink.id) break;
    Rethrow(VEZ_FilterGetAttachedFilter(stage, &stage));
  }
  VEZ_FilterWriter writer{};
  Rethrow(VEZ_FilterWriterCreate(chain, &writer));
  int64_t written = 0;
  const VEZ_Status status =
      VEZ_FilterWriterWriteBuffer(writer, bytes.data(), static_cast<int64_t>(bytes.size()), &written);
  const VEZ_Status flushed = status ? status : VEZ_FilterWriterFlushAll(writer);
  VEZ_FilterWriterDestroy(writer);
  Rethrow(flushed);
  uint8_t* buffer = nullptr;
  int64_t size = 0;
  if (VEZ_FilterMemoryFilterGetBuffer(sink, &buffer) || VEZ_FilterSize(sink, &size)) {
    throw Failure("a filter chain for a stream must end in a memory filter that it writes to");
  }
  return std::vector<unsigned char>(buffer, buffer + size);
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_SDFDocCreateFromFilter(VEZ_Filter filter, VEZ_SDFDoc* out) {
  return Trap(__func__, [&] {
    const TakenFilter taken(filter);
    const std::vector<unsigned char> bytes = ContentOf(taken.get());
    if (bytes.empty()) throw Failure("the filter holds no document: it is empty");
    VEZ_PDFDoc doc{};
    Rethrow(VEZ_PDFDocCreateFromBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), &doc));
    *out = VEZ_SDFDoc{doc.id};
  });
}

VEZ_Status VEZ_SDFDocCreateIndirectStreamFromFilter(VEZ_SDFDoc doc, VEZ_FilterReader reader, VEZ_Filter chain,
                                                    VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const TakenFilter taken(chain);
    Document& document = OpenDocument(doc);
    const std::vector<unsigned char> data = ReadAll(reader);
    std::vector<std::string> decoders;
    const std::vector<unsigned char> bytes = chain.id ? Encoded(data, chain, decoders) : data;
    const HeldObj stream(Mu([&](fz_context* ctx) {
      fz_buffer* buffer = nullptr;
      pdf_obj* dict = nullptr;
      pdf_obj* made = nullptr;
      fz_var(buffer);
      fz_var(dict);
      fz_var(made);
      fz_try(ctx) {
        buffer = fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size());
        dict = pdf_new_dict(ctx, document.pdf, 2);
        if (decoders.size() == 1) {
          pdf_dict_put_name(ctx, dict, PDF_NAME(Filter), decoders.front().c_str());
        } else if (!decoders.empty()) {
          pdf_obj* names = pdf_dict_put_array(ctx, dict, PDF_NAME(Filter), static_cast<int>(decoders.size()));
          for (const std::string& name : decoders) pdf_array_push_name(ctx, names, name.c_str());
        }
        made = pdf_add_stream(ctx, document.pdf, buffer, dict, 1);
      }
      fz_always(ctx) {
        fz_drop_buffer(ctx, buffer);
        pdf_drop_obj(ctx, dict);
      }
      fz_catch(ctx) { fz_rethrow(ctx); }
      return made;
    }));
    *out = HandleOf(document, stream.get());
  });
}

}  // extern "C"
