// Uncompressed output: the streams of what a conversion appended are stored decoded, so that the document is
// saved with them so. Images keep their own codecs (JPEG, JPEG 2000, JBIG2, fax): decoding those would store raw
// pixels in their place, many times the size, for no reader's benefit.
#include "engine/html/converter.h"

namespace quire::engine::html {
namespace {

/// Whether every filter of the stream is a general one, which storing it decoded undoes.
bool General(fz_context* ctx, pdf_obj* filter) {
  if (!filter) return false;
  const auto general = [&](pdf_obj* name) {
    return pdf_name_eq(ctx, name, PDF_NAME(FlateDecode)) || pdf_name_eq(ctx, name, PDF_NAME(Fl)) ||
           pdf_name_eq(ctx, name, PDF_NAME(LZWDecode)) || pdf_name_eq(ctx, name, PDF_NAME(ASCIIHexDecode)) ||
           pdf_name_eq(ctx, name, PDF_NAME(ASCII85Decode)) || pdf_name_eq(ctx, name, PDF_NAME(RunLengthDecode));
  };
  if (pdf_is_name(ctx, filter)) return general(filter);
  const int n = pdf_array_len(ctx, filter);
  for (int i = 0; i < n; ++i) {
    if (!general(pdf_array_get(ctx, filter, i))) return false;
  }
  return n > 0;
}

}  // namespace

void Decompress(Document& document, int first_object) {
  pdf_document* pdf = document.pdf;
  const int count = Mu([&](fz_context* ctx) { return pdf_xref_len(ctx, pdf); });
  for (int num = first_object; num < count; ++num) {
    Mu([&](fz_context* ctx) {
      if (!pdf_obj_num_is_stream(ctx, pdf, num)) return;
      pdf_obj* ref = pdf_new_indirect(ctx, pdf, num, 0);
      fz_buffer* decoded = nullptr;
      fz_var(decoded);
      fz_try(ctx) {
        if (General(ctx, pdf_dict_get(ctx, ref, PDF_NAME(Filter)))) {
          decoded = pdf_load_stream(ctx, ref);
          pdf_update_stream(ctx, pdf, ref, decoded, 0);
          pdf_dict_del(ctx, ref, PDF_NAME(Filter));
          pdf_dict_del(ctx, ref, PDF_NAME(DecodeParms));
        }
      }
      fz_always(ctx) {
        fz_drop_buffer(ctx, decoded);
        pdf_drop_obj(ctx, ref);
      }
      fz_catch(ctx) { fz_rethrow(ctx); }
    });
  }
}

}  // namespace quire::engine::html
