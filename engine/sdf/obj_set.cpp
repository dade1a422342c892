// Object sets: objects that belong to no document, made in a document of the set's own.
#include <memory>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/sdf/sdf.h"

namespace quire::engine {
namespace {

Document& DocumentOf(VEZ_ObjSet set) { return Lookup(VEZ_PDFDoc{Lookup(set).document}); }

/// Makes a direct object in the set with `make` (inside `Mu`), and answers its handle.
template <typename Make>
VEZ_Obj Made(VEZ_ObjSet set, Make make) {
  Document& document = DocumentOf(set);
  const HeldObj obj(Mu([&](fz_context* ctx) { return make(ctx, document.pdf); }));
  return HandleOf(document, obj.get());
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ObjSetCreate(VEZ_ObjSet* out) {
  return Trap(__func__, [&] {
    const VEZ_ObjSet set = Register<VEZ_ObjSet>(std::make_unique<ObjSet>());
    try {
      const VEZ_PDFDoc document = AddDocument(Mu([](fz_context* ctx) { return pdf_create_document(ctx); }), {}, set.id);
      Lookup(set).document = document.id;
    } catch (...) {
      TheHandles().Remove(set.id);
      throw;
    }
    *out = set;
  });
}

VEZ_Status VEZ_ObjSetDestroy(VEZ_ObjSet set) {
  return Trap(__func__, [&] { Unregister(set); });
}

VEZ_Status VEZ_ObjSetCreateName(VEZ_ObjSet set, const char* name, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    if (!name) throw Failure("no name was given");
    const std::string utf8 = Utf8(FromNarrow(name));
    *out = Made(set, [&](fz_context* ctx, pdf_document*) { return pdf_new_name(ctx, utf8.c_str()); });
  });
}

VEZ_Status VEZ_ObjSetCreateArray(VEZ_ObjSet set, VEZ_Obj* out) {
  return Trap(__func__,
              [&] { *out = Made(set, [](fz_context* ctx, pdf_document* pdf) { return pdf_new_array(ctx, pdf, 4); }); });
}

VEZ_Status VEZ_ObjSetCreateBool(VEZ_ObjSet set, VEZ_Bool value, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // MuPDF's booleans are shared constants: a dictionary's value is held, so each has a handle of its own.
    *out = Made(set, [&](fz_context* ctx, pdf_document*) { return pdf_keep_obj(ctx, value ? PDF_TRUE : PDF_FALSE); });
  });
}

VEZ_Status VEZ_ObjSetCreateDict(VEZ_ObjSet set, VEZ_Obj* out) {
  return Trap(__func__,
              [&] { *out = Made(set, [](fz_context* ctx, pdf_document* pdf) { return pdf_new_dict(ctx, pdf, 4); }); });
}

VEZ_Status VEZ_ObjSetCreateNull(VEZ_ObjSet set, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    DocumentOf(set);
    *out = {};  // The null handle is the null object.
  });
}

VEZ_Status VEZ_ObjSetCreateNumber(VEZ_ObjSet set, double value, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Storable(value);
    *out = Made(set, [&](fz_context* ctx, pdf_document*) { return NewNumber(ctx, value); });
  });
}

VEZ_Status VEZ_ObjSetCreateString(VEZ_ObjSet set, VEZ_UString text, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const std::string utf8 = Utf8(TextOf(text));
    *out = Made(set, [&](fz_context* ctx, pdf_document*) { return pdf_new_text_string(ctx, utf8.c_str()); });
  });
}

}  // extern "C"
