/*
 * Ties MuPDF's reference-counted objects to handles that callers can hold. A document is
 * registered first and then learns its own id, which its objects and pages take as their owner. A
 * request for an object or a page works out a key, looks in the document's table for it, and
 * registers a new entity only if no live handle is found. Each entity keeps a MuPDF reference
 * until it is destroyed.
 */
#include "engine/documents/model.h"

#include <memory>
#include <utility>

#include "engine/documents/content_size.h"

namespace quire::engine {
namespace {

/// The key of an object in its document's tables, and the table it is kept in.
struct Key {
  std::unordered_map<std::uintptr_t, std::uint32_t>& table;
  std::uintptr_t value;
};

/// The object's number, or 0 for a direct object.
int ObjectNumber(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_indirect(ctx, obj) ? pdf_to_num(ctx, obj) : 0; });
}

Key ObjectKey(Document& document, pdf_obj* obj) {
  // Object 12 is kept under 12 whichever reference leads to it; a direct object has only its
  // address to go by.
  if (const int number = ObjectNumber(obj)) return {document.objects, static_cast<std::uintptr_t>(number)};
  return {document.direct_objects, reinterpret_cast<std::uintptr_t>(obj)};
}

Key PageKey(Document& document, pdf_obj* dict) {
  const int number = ObjectNumber(dict);
  return {document.pages, number ? static_cast<std::uintptr_t>(number) : reinterpret_cast<std::uintptr_t>(dict)};
}

/// The handle kept under `key` while it names an entity; else a new one, kept there from now on.
template <typename Handle, typename Entity>
Handle Remembered(const Key& key, Document& document, pdf_obj* obj) {
  if (const auto found = key.table.find(key.value); found != key.table.end()) {
    // A handle can be removed while its table entry stays, so the id is checked, with its kind,
    // before it is given out again.
    if (TheHandles().Contains(found->second, HandleTraits<Handle>::kKind)) return Handle{found->second};
    key.table.erase(found);
  }
  const Handle handle = Register<Handle>(std::make_unique<Entity>(document, obj));
  key.table[key.value] = handle.id;
  return handle;
}

}  // namespace

Document::~Document() {
  // Must come before the drop: the remembered sizes hold references to objects of this document
  // and are found by its address.
  ForgetContentSizes(pdf);
  fz_context* ctx = Context();
  fz_try(ctx) { pdf_drop_document(ctx, pdf); }
  fz_catch(ctx) {}  // Nothing can be done for a document that fails to go.
}

Object::Object(Document& document, pdf_obj* obj) : document(document), obj(pdf_keep_obj(Context(), obj)) {
  owner = document.handle;
}

Object::~Object() { pdf_drop_obj(Context(), obj); }

Page::Page(Document& document, pdf_obj* dict) : document(document), dict(pdf_keep_obj(Context(), dict)) {
  owner = document.handle;
}

Page::~Page() { pdf_drop_obj(Context(), dict); }

VEZ_PDFDoc AddDocument(pdf_document* pdf, std::string path, std::uint32_t owner) {
  std::unique_ptr<Document> document;
  try {
    document = std::make_unique<Document>(pdf, std::move(path));
  } catch (...) {
    // No `Document` exists yet to own `pdf`; once one does, its destructor drops it.
    pdf_drop_document(Context(), pdf);
    throw;
  }
  document->owner = owner;
  // Taken before the move empties the pointer; the entity itself stays where it is.
  Document& registered = *document;
  const auto handle = Register<VEZ_PDFDoc>(std::move(document));
  registered.handle = handle.id;
  return handle;
}

Document& OpenDocument(VEZ_PDFDoc doc) {
  Document& document = Lookup(doc);
  if (document.locked) throw Failure("the document is encrypted, and no password has opened it yet");
  return document;
}

Document& OpenDocument(VEZ_SDFDoc doc) { return OpenDocument(VEZ_PDFDoc{doc.id}); }

VEZ_Obj HandleOf(Document& document, pdf_obj* obj) {
  if (!obj) return {};
  return Remembered<VEZ_Obj, Object>(ObjectKey(document, obj), document, obj);
}

VEZ_Page PageHandleOf(Document& document, pdf_obj* dict) {
  if (!dict) return {};
  return Remembered<VEZ_Page, Page>(PageKey(document, dict), document, dict);
}

void Rebind(VEZ_Obj handle, pdf_obj* now) {
  Object& object = Lookup(handle);
  Document& document = object.document;
  // The old address goes out of the table before its object is dropped, since a later object could
  // be given the same address and would then be taken for this one.
  document.direct_objects.erase(reinterpret_cast<std::uintptr_t>(object.obj));
  // The new object is kept before the old one is dropped, in case the old one held the last
  // reference to it.
  pdf_obj* old = std::exchange(object.obj, pdf_keep_obj(Context(), now));
  pdf_drop_obj(Context(), old);
  document.direct_objects[reinterpret_cast<std::uintptr_t>(now)] = handle.id;
}

pdf_obj* ObjOf(VEZ_Obj obj) { return obj.id ? Lookup(obj).obj : nullptr; }

Document& DocumentOf(VEZ_Obj obj) {
  if (!obj.id) throw Failure("the object is null, and belongs to no document");
  return Lookup(obj).document;
}

}  // namespace quire::engine
