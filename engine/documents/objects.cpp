// Low-level objects: their kinds and values, and the arrays and dictionaries that hold them.
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"

namespace quire::engine {
namespace {

// Reads and edits low-level PDF objects through handles, for the C calls at the end. Such a call
// runs its body inside Trap: ObjOf turns the handle into a MuPDF object, KindOf classifies it,
// often by way of Expect, and only then is a value read or a container changed inside Mu. Existing
// objects pass Placeable before they are put or pushed; new ones are built by the small functions
// given to PutMade and PushMade. Objects that are answered become handles of the same document
// through HandleOf.
int32_t KindOf(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) -> int32_t {
    // A null pointer, which is how MuPDF answers a missing entry, and the PDF null object count as
    // one kind.
    if (!obj || pdf_is_null(ctx, obj)) return VEZ_e_null;
    if (pdf_is_bool(ctx, obj)) return VEZ_e_bool;
    if (pdf_is_number(ctx, obj)) return VEZ_e_number;
    if (pdf_is_name(ctx, obj)) return VEZ_e_name;
    if (pdf_is_string(ctx, obj)) return VEZ_e_string;
    if (pdf_is_array(ctx, obj)) return VEZ_e_array;
    // A stream is a dictionary with data attached, so it must be picked out before the fallback
    // below, which would call it a dictionary.
    if (pdf_is_stream(ctx, obj)) return VEZ_e_stream;
    // No test is made here: whatever passed none of those above is reported as a dictionary.
    return VEZ_e_dict;
  });
}

const char* KindName(int32_t kind) {
  static constexpr const char* kNames[] = {"null",   "a boolean", "a number",     "a name",
                                           "a text", "an array",  "a dictionary", "a stream"};
  // The kind is the index, so the names must stand in the order of the VEZ_e_ values, and a new
  // kind needs its name in the same place.
  return kNames[kind];
}

/// The MuPDF object of a handle, which must be of the kind `wanted` (a stream serves as a dictionary).
pdf_obj* Expect(VEZ_Obj obj, int32_t wanted) {
  pdf_obj* found = ObjOf(obj);
  const int32_t kind = KindOf(found);
  // The exception works one way only: a stream passes where a dictionary is wanted, but not a
  // dictionary where a stream is. A number given for an array fails with "the object is a number,
  // not an array".
  if (kind != wanted && !(wanted == VEZ_e_dict && kind == VEZ_e_stream)) {
    throw Failure(std::string("the object is ") + KindName(kind) + ", not " + KindName(wanted));
  }
  // The object is answered as the handle holds it, so it may still be an indirect reference;
  // MuPDF's readers resolve that themselves.
  return found;
}

/// Text of the library's narrow encoding as UTF-8, which keys, names and MuPDF's text are.
std::string Utf8Of(const char* narrow, const char* what) {
  if (!narrow) throw Failure(std::string("no ") + what + " was given");
  return Utf8(FromNarrow(narrow));
}

std::string KeyOf(const char* key) {
  std::string utf8 = Utf8Of(key, "key");
  // Null is refused by Utf8Of and the empty key here, so code that goes through KeyOf has at least
  // one byte to look up or store.
  if (utf8.empty()) throw Failure("a key cannot be empty");
  return utf8;
}

/// Whether `target` is `container` or lies among its direct items, where putting it would make a loop.
bool Encloses(fz_context* ctx, pdf_obj* container, pdf_obj* target, int depth = 0) {
  // Pointers are compared, not contents: two separate arrays with equal items do not enclose each
  // other.
  if (container == target) return true;
  // An indirect reference ends the search, because a loop through a numbered object is ordinary in
  // PDF, as between a page and its Parent. Only direct nesting would have no end when written out.
  if (depth > 100 || pdf_is_indirect(ctx, container)) return false;
  if (pdf_is_array(ctx, container)) {
    for (int i = 0, n = pdf_array_len(ctx, container); i < n; ++i) {
      if (Encloses(ctx, pdf_array_get(ctx, container, i), target, depth + 1)) return true;
    }
  } else if (pdf_is_dict(ctx, container)) {
    for (int i = 0, n = pdf_dict_len(ctx, container); i < n; ++i) {
      if (Encloses(ctx, pdf_dict_get_val(ctx, container, i), target, depth + 1)) return true;
    }
  }
  return false;
}

/// An object that may go into `container`: the null object, or one of the same document that would make no loop.
pdf_obj* Placeable(VEZ_Obj container, VEZ_Obj value) {
  if (!value.id) return PDF_NULL;
  // Object numbers mean something only within one document, so a reference carried into another
  // would name a different object there.
  if (&DocumentOf(value) != &DocumentOf(container)) throw Failure("the object belongs to another document");
  pdf_obj* item = ObjOf(value);
  const bool loops =
      Mu([&](fz_context* ctx) { return Encloses(ctx, item, pdf_resolve_indirect(ctx, ObjOf(container))); });
  if (loops) throw Failure("the object would contain itself");
  return item;
}

/// Puts what `make` makes under `key`, and answers the handle of what the dictionary then holds.
template <typename Make>
VEZ_Obj PutMade(VEZ_Obj dict, const char* key, Make make) {
  pdf_obj* target = Expect(dict, VEZ_e_dict);
  // The string is made outside Mu: a MuPDF error jumps out of the function below without running
  // destructors there.
  const std::string name = KeyOf(key);
  Document& document = DocumentOf(dict);
  pdf_obj* put = Mu([&](fz_context* ctx) {
    // The "drop" form takes over the reference that `make` returns, so there is nothing to release
    // here. An earlier value under the key is replaced.
    pdf_dict_puts_drop(ctx, target, name.c_str(), make(ctx, document.pdf));
    return pdf_dict_gets(ctx, target, name.c_str());
  });
  return HandleOf(document, put);
}

/// Appends what `make` makes, and answers the handle of the new last item.
template <typename Make>
VEZ_Obj PushMade(VEZ_Obj array, Make make) {
  pdf_obj* target = Expect(array, VEZ_e_array);
  Document& document = DocumentOf(array);
  pdf_obj* pushed = Mu([&](fz_context* ctx) {
    pdf_array_push_drop(ctx, target, make(ctx));
    // The reference was given away by the push, so the item is read back from the array: after a
    // push onto 3 items the length is 4 and index 3 is read.
    return pdf_array_get(ctx, target, pdf_array_len(ctx, target) - 1);
  });
  return HandleOf(document, pushed);
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ObjGetType(VEZ_Obj obj, int32_t* out) {
  return Trap(__func__, [&] { *out = KindOf(ObjOf(obj)); });
}

VEZ_Status VEZ_ObjIsNull(VEZ_Obj obj, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = KindOf(ObjOf(obj)) == VEZ_e_null; });
}

VEZ_Status VEZ_ObjGetObjNum(VEZ_Obj obj, uint32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = ObjOf(obj);
    *out = found ? Mu([&](fz_context* ctx) {
      // Only a reference carries a number. A direct object answers 0, which PDF reserves for the
      // head of the free list and gives to no object in use.
      return static_cast<uint32_t>(pdf_is_indirect(ctx, found) ? pdf_to_num(ctx, found) : 0);
    })
                 : 0;
  });
}

VEZ_Status VEZ_ObjGetBool(VEZ_Obj obj, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = Expect(obj, VEZ_e_bool);
    *out = Mu([&](fz_context* ctx) { return static_cast<VEZ_Bool>(pdf_to_bool(ctx, found) != 0); });
  });
}

VEZ_Status VEZ_ObjGetNumber(VEZ_Obj obj, double* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = Expect(obj, VEZ_e_number);
    *out = Mu([&](fz_context* ctx) { return NumberOf(ctx, found); });
  });
}

VEZ_Status VEZ_ObjGetName(VEZ_Obj obj, VEZ_UString* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = Expect(obj, VEZ_e_name);
    *out = NewString(Utf16(Mu([&](fz_context* ctx) { return pdf_to_name(ctx, found); })));
  });
}

VEZ_Status VEZ_ObjGetAsPDFText(VEZ_Obj obj, VEZ_UString* out) {
  return Trap(__func__, [&] {
    // MuPDF decodes the string from PDF's text encodings to UTF-8, which is then turned into
    // UTF-16 outside Mu, where strings may be built.
    pdf_obj* found = Expect(obj, VEZ_e_string);
    *out = NewString(Utf16(Mu([&](fz_context* ctx) { return pdf_to_text_string(ctx, found); })));
  });
}

VEZ_Status VEZ_ObjSize(VEZ_Obj obj, int32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = ObjOf(obj);
    const int32_t kind = KindOf(found);
    // Two kinds have a size, so Expect, which wants one, does not fit. A stream counts the entries
    // of its dictionary, not its bytes.
    if (kind == VEZ_e_array) {
      *out = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, found); });
    } else if (kind == VEZ_e_dict || kind == VEZ_e_stream) {
      *out = Mu([&](fz_context* ctx) { return pdf_dict_len(ctx, found); });
    } else {
      throw Failure(std::string("the object is ") + KindName(kind) + ", which holds no items");
    }
  });
}

VEZ_Status VEZ_ObjGetAt(VEZ_Obj array, int32_t index, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = Expect(array, VEZ_e_array);
    const int length = Mu([&](fz_context* ctx) { return pdf_array_len(ctx, found); });
    // MuPDF answers null past the end, which would look like a null item, so the range is checked
    // first: with 3 items, 0 to 2 pass, while -1 and 3 fail.
    if (index < 0 || index >= length) {
      throw Failure("there is no item " + std::to_string(index) + " in an array of " + std::to_string(length));
    }
    *out = HandleOf(DocumentOf(array), Mu([&](fz_context* ctx) { return pdf_array_get(ctx, found, index); }));
  });
}

VEZ_Status VEZ_ObjFindObj(VEZ_Obj dict, const char* key, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = Expect(dict, VEZ_e_dict);
    // Only a missing or empty key fails; a key that the dictionary lacks is looked up as usual and
    // gives null.
    const std::string name = KeyOf(key);
    *out = HandleOf(DocumentOf(dict), Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, found, name.c_str()); }));
  });
}

VEZ_Status VEZ_ObjPut(VEZ_Obj dict, const char* key, VEZ_Obj value) {
  return Trap(__func__, [&] {
    pdf_obj* target = Expect(dict, VEZ_e_dict);
    const std::string name = KeyOf(key);
    // All the checks come before the change, so a refused value leaves the dictionary as it was.
    pdf_obj* item = Placeable(dict, value);
    // Unlike the "drop" form, this one takes a reference of its own: the value is shared with
    // wherever it already stands, not moved or copied.
    Mu([&](fz_context* ctx) { pdf_dict_puts(ctx, target, name.c_str(), item); });
  });
}

VEZ_Status VEZ_ObjPutNumber(VEZ_Obj dict, const char* key, double value, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // Checked before PutMade, so that a refused number changes nothing.
    Storable(value);
    *out = PutMade(dict, key, [&](fz_context* ctx, pdf_document*) { return NewNumber(ctx, value); });
  });
}

// Any value but 0 is stored as true. PDF_TRUE and PDF_FALSE are MuPDF's constants, so the drop in
// PutMade frees nothing.
VEZ_Status VEZ_ObjPutBool(VEZ_Obj dict, const char* key, VEZ_Bool value, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    *out = PutMade(dict, key, [&](fz_context*, pdf_document*) { return value ? PDF_TRUE : PDF_FALSE; });
  });
}

VEZ_Status VEZ_ObjPutName(VEZ_Obj dict, const char* key, const char* name, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // An empty name is let through, unlike an empty key.
    const std::string utf8 = Utf8Of(name, "name");
    *out = PutMade(dict, key, [&](fz_context* ctx, pdf_document*) { return pdf_new_name(ctx, utf8.c_str()); });
  });
}

VEZ_Status VEZ_ObjPutText(VEZ_Obj dict, const char* key, VEZ_UString text, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const std::string utf8 = Utf8(TextOf(text));
    *out = PutMade(dict, key, [&](fz_context* ctx, pdf_document*) { return pdf_new_text_string(ctx, utf8.c_str()); });
  });
}

// The new array is empty: the 4 is only the room first set aside. The handle answered is the way
// to fill it, with the push calls below.
VEZ_Status VEZ_ObjPutArray(VEZ_Obj dict, const char* key, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    *out = PutMade(dict, key, [&](fz_context* ctx, pdf_document* pdf) { return pdf_new_array(ctx, pdf, 4); });
  });
}

VEZ_Status VEZ_ObjPushBack(VEZ_Obj array, VEZ_Obj value) {
  return Trap(__func__, [&] {
    pdf_obj* target = Expect(array, VEZ_e_array);
    // Pushing an array onto itself is refused here, since Encloses meets the same pointer at once,
    // unless the value is an indirect reference.
    pdf_obj* item = Placeable(array, value);
    Mu([&](fz_context* ctx) { pdf_array_push(ctx, target, item); });
  });
}

VEZ_Status VEZ_ObjPushBackNumber(VEZ_Obj array, double value, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Storable(value);
    *out = PushMade(array, [&](fz_context* ctx) { return NewNumber(ctx, value); });
  });
}

VEZ_Status VEZ_ObjPushBackName(VEZ_Obj array, const char* name, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const std::string utf8 = Utf8Of(name, "name");
    *out = PushMade(array, [&](fz_context* ctx) { return pdf_new_name(ctx, utf8.c_str()); });
  });
}

VEZ_Status VEZ_ObjPushBackText(VEZ_Obj array, VEZ_UString text, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    const std::string utf8 = Utf8(TextOf(text));
    *out = PushMade(array, [&](fz_context* ctx) { return pdf_new_text_string(ctx, utf8.c_str()); });
  });
}

}  // extern "C"
