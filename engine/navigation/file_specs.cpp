// File specifications: a file named by its path or URL, perhaps with its bytes embedded in the document, where the
// document's list of attachments names it.
#include <cstddef>
#include <span>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"
#include "engine/filters/replacement.h"
#include "engine/metadata/metadata.h"
#include "engine/navigation/shared.h"

namespace quire::engine {
namespace {

/// The last part of a path, under which an embedded file is known: where it came from is not the document's.
std::u16string BaseName(const std::u16string& path) {
  // Both separators count, whatever the platform: "C:\docs\a.pdf" gives "a.pdf". A path that ends
  // in a separator gives an empty name, which VEZ_FileSpecCreate refuses.
  const auto slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

/// The bytes of a text string, as a key of a name tree.
std::string KeyBytes(const std::u16string& text) {
  // The key is taken from the string object itself, so it has the same encoding as text written
  // into the document.
  const HeldObj string(NewText(text));
  const char* bytes = nullptr;
  std::size_t length = 0;
  Mu([&](fz_context* ctx) {
    bytes = pdf_to_str_buf(ctx, string.get());
    length = pdf_to_str_len(ctx, string.get());
  });
  // Copied with its length, since encoded text may contain zero bytes, and before the string
  // object that owns the bytes is released.
  return std::string(bytes, length);
}

/// A new stream of the document that embeds the file at `path`: compressed, with its size and checksum.
pdf_obj* EmbeddedStream(Document& document, const std::string& path) {
  pdf_obj* stream = nullptr;
  Mu([&](fz_context* ctx) {
    fz_buffer* raw = nullptr;
    fz_buffer* packed = nullptr;
    pdf_obj* dict = nullptr;
    // An error in fz_try jumps out with longjmp; fz_var makes sure the cleanup below sees the
    // current pointers and not stale ones.
    fz_var(raw);
    fz_var(packed);
    fz_var(dict);
    fz_try(ctx) {
      // The file is read first, so one that cannot be read fails before anything is added to the
      // document.
      raw = fz_read_file(ctx, path.c_str());
      unsigned char* data = nullptr;
      // The data still belongs to the buffer, which therefore has to outlive both the checksum and
      // the compression.
      const size_t size = fz_buffer_storage(ctx, raw, &data);
      unsigned char digest[16];
      fz_md5 md5;
      // The checksum covers the bytes before compression, as does Size below.
      fz_md5_init(&md5);
      fz_md5_update(&md5, data, size);
      fz_md5_final(&md5, digest);
      // Room for the worst case, as data that does not compress can come out slightly longer than
      // it went in.
      packed = fz_new_buffer(ctx, fz_deflate_bound(ctx, size));
      // Goes in as the capacity and comes back as the number of bytes written. The buffer's own
      // length must then be set by hand, because fz_deflate writes past its bookkeeping.
      size_t length = packed->cap;
      fz_deflate(ctx, packed->data, &length, data, size, FZ_DEFLATE_DEFAULT);
      packed->len = length;
      dict = pdf_new_dict(ctx, document.pdf, 4);
      pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(EmbeddedFile));
      pdf_dict_put(ctx, dict, PDF_NAME(Filter), PDF_NAME(FlateDecode));
      pdf_obj* params = pdf_dict_put_dict(ctx, dict, PDF_NAME(Params), 2);
      pdf_dict_put_int(ctx, params, PDF_NAME(Size), static_cast<int64_t>(size));
      pdf_dict_put_drop(ctx, params, PDF_NAME(CheckSum), pdf_new_string(ctx, reinterpret_cast<char*>(digest), 16));
      // The final 1 says that the bytes are already compressed, in keeping with the Filter entry
      // set above. The new reference passes to the caller, which holds it in a HeldObj.
      stream = pdf_add_stream(ctx, document.pdf, packed, dict, 1);
    }
    // Runs on success and on failure alike; whatever was not reached is still null, which the drop
    // functions accept.
    fz_always(ctx) {
      pdf_drop_obj(ctx, dict);
      fz_drop_buffer(ctx, packed);
      fz_drop_buffer(ctx, raw);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
  return stream;
}

/// A name for an attachment that the document's list does not hold yet: the file's own, or one with a number.
std::string FreeKey(Document& document, const std::u16string& name) {
  pdf_obj* catalog = Catalog(document);
  // Null when the document has no attachments yet; the loop is then skipped and the plain name is
  // the key.
  pdf_obj* tree = Mu([&](fz_context* ctx) { return pdf_dict_getp(ctx, catalog, "Names/EmbeddedFiles"); });
  std::string key = KeyBytes(name);
  // Numbering starts at 2: with "report.pdf" taken, "report (2).pdf" is tried, then "report
  // (3).pdf", until a lookup finds nothing.
  for (int n = 2; tree && NameTreeLookup(tree, key); ++n) {
    // Splits at the last dot, so "a.tar.gz" becomes "a.tar (2).gz". A name without a dot, or with
    // its only dot in front like ".profile", is all stem and gets the number at its end.
    const auto dot = name.find_last_of(u'.');
    const std::u16string stem = dot == std::u16string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::u16string extension = stem.size() == name.size() ? u"" : name.substr(dot);
    key = KeyBytes(stem + u" (" + Utf16(std::to_string(n)) + u")" + extension);
    if (n > 100000) throw Failure("the document has too many attachments of that name");
  }
  return key;
}

pdf_obj* SpecOf(VEZ_FileSpec spec) { return NonNull(spec).Obj(); }

/// The dictionary of a file specification; fails for one that is a bare string.
pdf_obj* DictOf(VEZ_FileSpec spec) {
  // For callers that need entries beyond the path: a null handle fails in SpecOf, a bare string
  // here.
  pdf_obj* found = SpecOf(spec);
  if (!IsDict(found)) throw Failure("the file specification is a bare path, which has nothing more");
  return found;
}

/// The embedded file's stream; null when nothing is embedded.
pdf_obj* EmbeddedOf(pdf_obj* spec) {
  return Mu([&](fz_context* ctx) -> pdf_obj* {
    // With no EF entry this is null, and the lookups that follow then give null as well.
    pdf_obj* files = pdf_dict_get(ctx, spec, PDF_NAME(EF));
    pdf_obj* stream = pdf_dict_get(ctx, files, PDF_NAME(UF));
    // UF comes first; F is the fallback when UF is absent or is not a stream.
    if (!pdf_is_stream(ctx, stream)) stream = pdf_dict_get(ctx, files, PDF_NAME(F));
    return pdf_is_stream(ctx, stream) ? stream : nullptr;
  });
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_FileSpecCreate(VEZ_SDFDoc doc, VEZ_UString path, VEZ_Bool embed, VEZ_FileSpec* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    const std::u16string given = TextOf(path);
    if (given.empty()) throw Failure("the path is empty");
    // An embedded file keeps only its last part, "b.txt" for "/home/a/b.txt", while one that is
    // merely referred to keeps the whole path.
    const std::u16string name = embed ? BaseName(given) : given;
    if (name.empty()) throw Failure("the path names no file");
    // Made before the dictionary, so an unreadable file leaves no half-built file specification
    // behind.
    const HeldObj stream(embed ? EmbeddedStream(document, PathOf(path)) : nullptr);
    const HeldObj f(NewText(name)), uf(NewText(name));
    const HeldObj made(Mu([&](fz_context* ctx) { return pdf_add_new_dict(ctx, document.pdf, 4); }));
    Mu([&](fz_context* ctx) {
      pdf_dict_put(ctx, made.get(), PDF_NAME(Type), PDF_NAME(Filespec));
      pdf_dict_put(ctx, made.get(), PDF_NAME(F), f.get());
      pdf_dict_put(ctx, made.get(), PDF_NAME(UF), uf.get());
      // Both keys lead to the same stream, so the file is stored once and is found under either.
      if (stream.get()) {
        pdf_obj* files = pdf_dict_put_dict(ctx, made.get(), PDF_NAME(EF), 2);
        pdf_dict_put(ctx, files, PDF_NAME(F), stream.get());
        pdf_dict_put(ctx, files, PDF_NAME(UF), stream.get());
      }
    });
    // Comes last, when the dictionary is complete. NameTreeInsert replaces the value of an equal
    // key, so FreeKey is what keeps an earlier attachment of the same name. Only the key gets the
    // number: a second "a.txt" is listed as "a (2).txt" but still has "a.txt" in F and UF.
    if (stream.get()) NameTreeInsert(document, "EmbeddedFiles", FreeKey(document, name), made.get());
    *out = FileSpecHandleOf(document, made.get());
  });
}

VEZ_Status VEZ_FileSpecCreateURL(VEZ_SDFDoc doc, const char* url, VEZ_FileSpec* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    // A null pointer counts as empty, since a std::string must not be built from one.
    const std::string text = url ? url : "";
    if (text.empty()) throw Failure("the URL is empty");
    const HeldObj made(Mu([&](fz_context* ctx) { return pdf_add_new_dict(ctx, document.pdf, 3); }));
    Mu([&](fz_context* ctx) {
      pdf_dict_put(ctx, made.get(), PDF_NAME(Type), PDF_NAME(Filespec));
      // Marks F as a URL and not a path. No UF is written, so VEZ_FileSpecGetFilePath reaches the
      // URL through its fallback to F.
      pdf_dict_put(ctx, made.get(), PDF_NAME(FS), PDF_NAME(URL));
      pdf_dict_put_drop(ctx, made.get(), PDF_NAME(F), pdf_new_string(ctx, text.data(), text.size()));
    });
    *out = FileSpecHandleOf(document, made.get());
  });
}

VEZ_Status VEZ_FileSpecCreateFromObj(VEZ_Obj obj, VEZ_FileSpec* out) {
  return Trap(__func__, [&] {
    // A null object gives a null handle and succeeds; only an object of the wrong type fails.
    if (!obj.id) {
      *out = {};
      return;
    }
    pdf_obj* found = ObjOf(obj);
    if (!IsDict(found) && !Mu([&](fz_context* ctx) { return pdf_is_string(ctx, found); })) {
      throw Failure("a file specification is a dictionary or a string");
    }
    *out = FileSpecHandleOf(DocumentOf(obj), found);
  });
}

VEZ_Status VEZ_FileSpecCopy(VEZ_FileSpec from, VEZ_FileSpec* to) {
  return Trap(__func__, [&] { *to = CopyOf(from); });
}

VEZ_Status VEZ_FileSpecIsValid(VEZ_FileSpec spec, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // The null handle leaves this null, which is neither a string nor a dictionary, so the answer
    // is false.
    pdf_obj* found = spec.id ? Lookup(spec).Obj() : nullptr;
    *out = Mu([&](fz_context* ctx) {
      if (pdf_is_string(ctx, found)) return pdf_to_str_len(ctx, found) > 0;
      if (!pdf_is_dict(ctx, found)) return false;
      // One of these entries is enough, and only its presence is checked, not what it holds.
      return pdf_dict_get(ctx, found, PDF_NAME(F)) || pdf_dict_get(ctx, found, PDF_NAME(UF)) ||
             pdf_dict_get(ctx, found, PDF_NAME(EF)) || pdf_dict_get(ctx, found, PDF_NAME(Unix)) ||
             pdf_dict_get(ctx, found, PDF_NAME(DOS)) || pdf_dict_get(ctx, found, PDF_NAME(Mac));
    });
  });
}

VEZ_Status VEZ_FileSpecGetSDFObj(VEZ_FileSpec spec, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = NonNull(spec).obj; });
}

VEZ_Status VEZ_FileSpecGetFilePath(VEZ_FileSpec spec, VEZ_UString* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = SpecOf(spec);
    if (!IsDict(found)) {
      *out = NewString(TextIn(found));
      return;
    }
    // UF is preferred, and F is read only when UF is missing.
    pdf_obj* path = Get(found, "UF");
    if (!path) path = Get(found, "F");
    *out = NewString(TextIn(path));
  });
}

VEZ_Status VEZ_FileSpecGetFileData(VEZ_FileSpec spec, VEZ_Filter* out) {
  return Trap(__func__, [&] {
    pdf_obj* stream = EmbeddedOf(DictOf(spec));
    if (!stream) throw Failure("the file specification embeds no file");
    Rethrow(VEZ_ObjGetDecodedStream(HandleOf(Lookup(spec).document, stream), out));
  });
}

VEZ_Status VEZ_FileSpecSetDesc(VEZ_FileSpec spec, VEZ_UString desc) {
  return Trap(__func__, [&] {
    // Comes before the text is made, so a bare string fails while there is no loose reference to
    // release.
    pdf_obj* dict = DictOf(spec);
    pdf_obj* text = NewText(TextOf(desc));
    // Takes over the reference to the text and replaces any earlier description.
    Mu([&](fz_context* ctx) { pdf_dict_put_drop(ctx, dict, PDF_NAME(Desc), text); });
  });
}

VEZ_Status VEZ_FileSpecExport(VEZ_FileSpec spec, VEZ_UString save_as, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* found = SpecOf(spec);
    // A bare string or a specification with nothing embedded ends in 0 here, where
    // VEZ_FileSpecGetFileData fails.
    pdf_obj* stream = IsDict(found) ? EmbeddedOf(found) : nullptr;
    if (TextOf(save_as).empty() || !stream) {  // Only where the caller says: never a path of the document's.
      *out = 0;
      return;
    }
    const std::string target = PathOf(save_as);
    // Loads the decoded bytes, not the compressed ones, and all of them before the target is
    // touched, so a stream that cannot be loaded leaves an existing file as it was.
    const HeldBuffer bytes(Mu([&](fz_context* ctx) { return pdf_load_stream(ctx, stream); }));
    ReplaceFile(target, std::as_bytes(bytes.bytes()));
    *out = 1;
  });
}

}  // extern "C"
