// The decoded data of a document's stream object, read from MuPDF's stream in chunks.
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/filters/filter.h"

namespace quire::engine {
namespace {

class Decoded final : public Filter {
 public:
  /// It goes with its document, whose file it reads.
  Decoded(const Document& document, VEZ_Obj obj, fz_stream* stream) : Filter(true), obj_(obj), stream_(stream) {
    owner = document.handle;
  }
  ~Decoded() override { fz_drop_stream(Context(), stream_); }

  const char* Name() const override { return "Filter"; }
  std::unique_ptr<Filter> InputIterator() const override { return Open(obj_); }

  /// Fails when the object is gone, or is no stream.
  static std::unique_ptr<Decoded> Open(VEZ_Obj obj) {
    pdf_obj* found = ObjOf(obj);
    Document& document = DocumentOf(obj);
    if (!Mu([&](fz_context* ctx) { return pdf_is_stream(ctx, found); })) throw Failure("the object is no stream");
    fz_stream* stream = Mu([&](fz_context* ctx) { return pdf_open_stream(ctx, found); });
    return std::make_unique<Decoded>(document, obj, stream);
  }

 protected:
  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) override {
    return Mu([&](fz_context* ctx) { return fz_read(ctx, stream_, buffer, size); });
  }

 private:
  VEZ_Obj obj_;
  fz_stream* stream_;
};

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ObjGetDecodedStream(VEZ_Obj stream, VEZ_Filter* out) {
  return Trap(__func__, [&] { *out = AddFilter(Decoded::Open(stream)); });
}

}  // extern "C"
