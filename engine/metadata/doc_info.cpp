// The information dictionary: the document's title, author, subject, keywords, creator, producer and dates. Its
// handle is the dictionary's own object handle, which goes with the document.
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"
#include "engine/metadata/metadata.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Reads and writes the entries of a PDF information dictionary through a C interface. ObjectOf
// refuses a null handle and an object that is no dictionary, and both the readers and the writers
// get their dictionary through it. The exported functions mostly just pick a key and hand it to a
// shared helper for text, objects or dates. The helpers run their work inside Trap, so a Failure
// thrown on the way becomes the returned status. Values are looked up in the dictionary on each
// call, and nothing is cached here.
VEZ_Obj ObjectOf(VEZ_PDFDocInfo info) {
  if (!info.id) throw Failure("the document information is null");
  const VEZ_Obj dict{info.id};
  if (!IsDict(ObjOf(dict))) throw Failure("the document information is no dictionary");
  return dict;
}

pdf_obj* DictOf(VEZ_PDFDocInfo info) { return ObjOf(ObjectOf(info)); }

/// Puts `made`, a new object, under `key`; our reference to it goes either way.
void Put(VEZ_PDFDocInfo info, const char* key, pdf_obj* made) {
  // Taken over before DictOf runs: DictOf throws on a bad handle, and the new object must be
  // released on that path too. pdf_dict_puts takes a reference of its own, so releasing ours after
  // a success leaves the entry alive.
  const HeldObj value(made);
  pdf_obj* dict = DictOf(info);
  Mu([&](fz_context* ctx) { pdf_dict_puts(ctx, dict, key, value.get()); });
}

VEZ_Status GetText(const char* function, VEZ_PDFDocInfo info, const char* key, VEZ_UString* out) {
  // A missing key and an entry that is no string both come out as empty text, since TextIn returns
  // nothing for them.
  return Trap(function, [&] { *out = NewString(TextIn(Get(DictOf(info), key))); });
}

VEZ_Status SetText(const char* function, VEZ_PDFDocInfo info, const char* key, VEZ_UString text) {
  return Trap(function, [&] {
    // The text is resolved before Put, so a string handle that fails leaves the dictionary as it
    // was. An empty text is still written, as an empty string; the key is not removed.
    const std::u16string& value = TextOf(text);
    Put(info, key, NewText(value));
  });
}

// Hands out the entry as it stands, whatever its type, where GetText would turn what is no string
// into empty text.
VEZ_Status GetObj(const char* function, VEZ_PDFDocInfo info, const char* key, VEZ_Obj* out) {
  return Trap(function, [&] {
    const VEZ_Obj dict = ObjectOf(info);
    *out = HandleOf(DocumentOf(dict), Get(ObjOf(dict), key));
  });
}

/// The date of `key`, attached to its string; the date of zeros when there is none.
VEZ_Status GetDate(const char* function, VEZ_PDFDocInfo info, const char* key, VEZ_Date* out) {
  return Trap(function, [&] {
    const VEZ_Obj dict = ObjectOf(info);
    pdf_obj* string = Get(ObjOf(dict), key);
    // Checked before parsing, so a missing entry or one of another type is no failure: the caller
    // gets the date of zeros and a good status.
    if (!Mu([&](fz_context* ctx) { return pdf_is_string(ctx, string); })) {
      Need(out, "date") = VEZ_Date{};
      return;
    }
    // Goes through TextIn rather than the raw bytes, so a date stored as UTF-16 or UTF-8 with its
    // byte order mark is parsed like a plain one.
    VEZ_Date date = DateOf(Utf8(TextIn(string)));
    date.attached = HandleOf(DocumentOf(dict), string);
    Need(out, "date") = date;
  });
}

VEZ_Status SetDate(const char* function, VEZ_PDFDocInfo info, const char* key, const VEZ_Date* date) {
  return Trap(function, [&] {
    // The text is built before Put, so a failure here leaves the old date in place.
    const std::string text = DateText(Need(date, "date"));
    Put(info, key, Mu([&](fz_context* ctx) { return pdf_new_string(ctx, text.data(), text.size()); }));
  });
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDocInfoCreate(VEZ_Obj info, VEZ_PDFDocInfo* out) {
  return Trap(__func__, [&] {
    // Only the type is checked, and nothing is written to the document. The new handle carries the
    // object's own id, so two calls on one object give equal handles.
    if (!IsDict(ObjOf(info))) throw Failure("the document information is a dictionary, and the object is none");
    *out = VEZ_PDFDocInfo{info.id};
  });
}

VEZ_Status VEZ_PDFDocInfoCopy(VEZ_PDFDocInfo from, VEZ_PDFDocInfo* to) {
  return Trap(__func__, [&] {
    // Called for its checks alone; the result is dropped.
    if (from.id) ObjectOf(from);  // The null one copies as it is.
    *to = from;
  });
}

VEZ_Status VEZ_PDFDocInfoGetTitle(VEZ_PDFDocInfo info, VEZ_UString* out) {
  // __func__ is taken here and passed down, since inside GetText it would name the helper and not
  // the exported function.
  return GetText(__func__, info, "Title", out);
}
VEZ_Status VEZ_PDFDocInfoGetAuthor(VEZ_PDFDocInfo info, VEZ_UString* out) {
  return GetText(__func__, info, "Author", out);
}
VEZ_Status VEZ_PDFDocInfoGetSubject(VEZ_PDFDocInfo info, VEZ_UString* out) {
  return GetText(__func__, info, "Subject", out);
}
VEZ_Status VEZ_PDFDocInfoGetKeywords(VEZ_PDFDocInfo info, VEZ_UString* out) {
  return GetText(__func__, info, "Keywords", out);
}
VEZ_Status VEZ_PDFDocInfoGetCreator(VEZ_PDFDocInfo info, VEZ_UString* out) {
  return GetText(__func__, info, "Creator", out);
}
VEZ_Status VEZ_PDFDocInfoGetProducer(VEZ_PDFDocInfo info, VEZ_UString* out) {
  return GetText(__func__, info, "Producer", out);
}

VEZ_Status VEZ_PDFDocInfoSetTitle(VEZ_PDFDocInfo info, VEZ_UString text) {
  return SetText(__func__, info, "Title", text);
}
VEZ_Status VEZ_PDFDocInfoSetAuthor(VEZ_PDFDocInfo info, VEZ_UString text) {
  return SetText(__func__, info, "Author", text);
}
VEZ_Status VEZ_PDFDocInfoSetSubject(VEZ_PDFDocInfo info, VEZ_UString text) {
  return SetText(__func__, info, "Subject", text);
}
VEZ_Status VEZ_PDFDocInfoSetKeywords(VEZ_PDFDocInfo info, VEZ_UString text) {
  return SetText(__func__, info, "Keywords", text);
}
VEZ_Status VEZ_PDFDocInfoSetCreator(VEZ_PDFDocInfo info, VEZ_UString text) {
  return SetText(__func__, info, "Creator", text);
}
VEZ_Status VEZ_PDFDocInfoSetProducer(VEZ_PDFDocInfo info, VEZ_UString text) {
  return SetText(__func__, info, "Producer", text);
}

VEZ_Status VEZ_PDFDocInfoGetCreationDate(VEZ_PDFDocInfo info, VEZ_Date* out) {
  return GetDate(__func__, info, "CreationDate", out);
}
VEZ_Status VEZ_PDFDocInfoGetModDate(VEZ_PDFDocInfo info, VEZ_Date* out) {
  return GetDate(__func__, info, "ModDate", out);
}
VEZ_Status VEZ_PDFDocInfoSetCreationDate(VEZ_PDFDocInfo info, const VEZ_Date* date) {
  return SetDate(__func__, info, "CreationDate", date);
}
VEZ_Status VEZ_PDFDocInfoSetModDate(VEZ_PDFDocInfo info, const VEZ_Date* date) {
  return SetDate(__func__, info, "ModDate", date);
}

VEZ_Status VEZ_PDFDocInfoGetSDFObj(VEZ_PDFDocInfo info, VEZ_Obj* out) {
  // Gives back the same id that the handle carries, once the object is known to be a dictionary.
  return Trap(__func__, [&] { *out = ObjectOf(info); });
}

VEZ_Status VEZ_PDFDocInfoGetTitleObj(VEZ_PDFDocInfo info, VEZ_Obj* out) { return GetObj(__func__, info, "Title", out); }
VEZ_Status VEZ_PDFDocInfoGetAuthorObj(VEZ_PDFDocInfo info, VEZ_Obj* out) {
  return GetObj(__func__, info, "Author", out);
}
VEZ_Status VEZ_PDFDocInfoGetSubjectObj(VEZ_PDFDocInfo info, VEZ_Obj* out) {
  return GetObj(__func__, info, "Subject", out);
}
VEZ_Status VEZ_PDFDocInfoGetKeywordsObj(VEZ_PDFDocInfo info, VEZ_Obj* out) {
  return GetObj(__func__, info, "Keywords", out);
}
VEZ_Status VEZ_PDFDocInfoGetCreatorObj(VEZ_PDFDocInfo info, VEZ_Obj* out) {
  return GetObj(__func__, info, "Creator", out);
}
VEZ_Status VEZ_PDFDocInfoGetProducerObj(VEZ_PDFDocInfo info, VEZ_Obj* out) {
  return GetObj(__func__, info, "Producer", out);
}

}  // extern "C"
