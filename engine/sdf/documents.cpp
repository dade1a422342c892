// Documents at the level of their objects: making indirect objects, finding, importing and swapping them, the
// document's security, and its lock.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/sdf/sdf.h"

namespace quire::engine {
namespace {

/// Adds `obj`, made inside `Mu`, to the document as a new indirect object, and answers its handle.
template <typename Make>
VEZ_Obj AddIndirect(VEZ_SDFDoc doc, Make make) {
  // The document is opened before `make` runs, so a bad handle fails with nothing made that would
  // need dropping.
  Document& document = OpenDocument(doc);
  const HeldObj reference(Mu([&](fz_context* ctx) {
    pdf_obj* obj = make(ctx, document.pdf);
    pdf_obj* added = nullptr;
    // `added` is assigned inside fz_try, which leaves by longjmp on an error; without fz_var its
    // value afterwards would be undefined.
    fz_var(added);
    fz_try(ctx) { added = pdf_add_object(ctx, document.pdf, obj); }
    // pdf_add_object keeps a reference of its own, so the one from `make` goes on success and on
    // failure alike. For PDF_NULL, PDF_TRUE and PDF_FALSE, which are constants, the drop does
    // nothing.
    fz_always(ctx) { pdf_drop_obj(ctx, obj); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return added;
  }));
  return HandleOf(document, reference.get());
}

/// Whether the document has an object of that number.
bool Exists(fz_context* ctx, pdf_document* pdf, int number) {
  // Object 0 heads the list of free objects and is never a real one, and the length is one above
  // the highest number: with a length of 10, the numbers 1 to 9 pass.
  if (number <= 0 || number >= pdf_xref_len(ctx, pdf)) return false;
  const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, pdf, number);
  // Type 0 is an entry that was never filled and 'f' a freed one; objects in the file ('n') and in
  // object streams ('o') both count.
  return entry && entry->type != 0 && entry->type != 'f';
}

// Answers the number as MuPDF takes it, or 0 for none, which no existing object can have. The
// range is tested before the cast, so 4294967295 is refused and does not turn into -1.
int CheckedNumber(fz_context* ctx, pdf_document* pdf, uint32_t number) {
  if (number > INT32_MAX || !Exists(ctx, pdf, static_cast<int>(number))) return 0;
  return static_cast<int>(number);
}

/// A copy of `obj` of another document in which every indirect reference is the null object: a shallow import.
pdf_obj* ShallowCopy(fz_context* ctx, pdf_document* into, pdf_obj* obj) {
  // Only references met inside a container should come here: a caller with an indirect object
  // resolves it first, or gets just null. The array [1 5 0 R /A] becomes [1 null /A].
  if (pdf_is_indirect(ctx, obj)) return PDF_NULL;
  if (pdf_is_array(ctx, obj)) {
    pdf_obj* copy = pdf_new_array(ctx, into, pdf_array_len(ctx, obj));
    fz_try(ctx) {
      for (int i = 0, n = pdf_array_len(ctx, obj); i < n; ++i) {
        // The push takes over the reference to the new element, even when it fails, so the catch
        // below has only `copy` to drop.
        pdf_array_push_drop(ctx, copy, ShallowCopy(ctx, into, pdf_array_get(ctx, obj, i)));
      }
    }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, copy);
      fz_rethrow(ctx);
    }
    return copy;
  }
  if (pdf_is_dict(ctx, obj)) {
    pdf_obj* copy = pdf_new_dict(ctx, into, pdf_dict_len(ctx, obj));
    fz_try(ctx) {
      for (int i = 0, n = pdf_dict_len(ctx, obj); i < n; ++i) {
        pdf_dict_put_drop(ctx, copy, pdf_dict_get_key(ctx, obj, i),
                          ShallowCopy(ctx, into, pdf_dict_get_val(ctx, obj, i)));
      }
    }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, copy);
      fz_rethrow(ctx);
    }
    return copy;
  }
  return pdf_deep_copy_obj(ctx, obj);  // A scalar.
}

/// Its raw stream bytes, or null for an object that is no stream.
fz_buffer* RawStream(fz_context* ctx, pdf_document* pdf, int number) {
  pdf_obj* obj = pdf_load_object(ctx, pdf, number);
  fz_buffer* bytes = nullptr;
  fz_var(bytes);
  fz_try(ctx) {
    // The bytes are taken as stored, with the object's filters still applied, which is why Replace
    // hands them back as already compressed.
    if (pdf_is_stream(ctx, obj)) bytes = pdf_load_raw_stream_number(ctx, pdf, number);
  }
  fz_always(ctx) { pdf_drop_obj(ctx, obj); }
  fz_catch(ctx) { fz_rethrow(ctx); }
  return bytes;
}

/// A copy of the object `number`, which stays as it is.
pdf_obj* CopyOf(fz_context* ctx, pdf_document* pdf, int number) {
  pdf_obj* obj = pdf_load_object(ctx, pdf, number);
  pdf_obj* copy = nullptr;
  fz_var(copy);
  // pdf_load_object answers the object that the document itself holds, so it is copied before
  // anything overwrites that number.
  fz_try(ctx) { copy = pdf_deep_copy_obj(ctx, obj); }
  fz_always(ctx) { pdf_drop_obj(ctx, obj); }
  fz_catch(ctx) { fz_rethrow(ctx); }
  return copy;
}

/// Puts `value` (and `stream`, the raw bytes of a stream) in place of the object `number`.
void Replace(fz_context* ctx, pdf_document* pdf, int number, pdf_obj* value, fz_buffer* stream) {
  // The object goes in before the stream, because pdf_update_stream writes the new length into the
  // dictionary that the number holds by then. The document keeps its own reference to `value`; the
  // caller still drops its own.
  pdf_update_object(ctx, pdf, number, value);
  if (stream) {
    pdf_obj* reference = pdf_new_indirect(ctx, pdf, number, 0);
    // The last argument says that the bytes are encoded already, so /Filter is left in the
    // dictionary to describe them.
    fz_try(ctx) { pdf_update_stream(ctx, pdf, reference, stream, 1); }
    fz_always(ctx) { pdf_drop_obj(ctx, reference); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  }
}

/// Whether `password` opens the document as its user (2) and as its owner (4): the bits that MuPDF answers. A
/// password that fails leaves MuPDF without the keys: ask again with the one that opened it.
int OpenedAs(Document& document, const std::string& password) {
  // This is no mere question: it sets the document's keys as it goes. An answer of 6 means that
  // the password is both the user's and the owner's.
  return Mu([&](fz_context* ctx) { return pdf_authenticate_password(ctx, document.pdf, password.c_str()); });
}

/// A handler of the encryption of the document's file, with the passwords that are known of it: the one that
/// opened it, and the empty user password of a file that opens without one.
std::unique_ptr<SecurityHandler> FileSecurity(Document& document) {
  auto handler = std::make_unique<SecurityHandler>();
  // Reads the file's encryption, so `crypt` must not be null; both callers test that first.
  Mu([&](fz_context* ctx) { handler->ReadFrom(ctx, document.pdf); });
  const int opened = OpenedAs(document, document.password);
  handler->opened_by_owner = (opened & 4) != 0;
  if (handler->opened_by_owner) {
    handler->owner_password = document.password;
  } else {
    handler->owner_unknown = true;
  }
  if (opened & 2) {
    handler->user_password = document.password;
  } else {
    // Reached when the password opened the file as owner only. If the empty password answers 2,
    // the user password is known to be empty and stays at that; if it answers 0, it is marked
    // unknown, and SecurityForSaving will refuse a changed handler until it is given one.
    handler->user_unknown = !(OpenedAs(document, "") & 2);
    // Trying the empty password has disturbed the keys, so the real one is given again before
    // anything else reads the document.
    OpenedAs(document, document.password);
  }
  return handler;
}

/// The handler that the document owns, made from its own encryption when it has none yet.
SecurityHandler& OwnSecurity(Document& document) {
  // The document keeps only a handle, so the table is asked whether a handler still stands behind
  // it. After VEZ_SDFDocRemoveSecurity the handle is 0.
  if (TheHandles().Contains(document.security, Kind::kSecurityHandler)) {
    return Lookup(VEZ_SecurityHandler{document.security});
  }
  // `crypt` describes the file as it was read and outlives a removal, so the flag is tested too:
  // otherwise asking for the handler would bring back the security that was just removed.
  if (document.security_changed || !document.pdf->crypt) {
    throw Failure("the document is not encrypted, and has been given no security handler");
  }
  std::unique_ptr<SecurityHandler> handler = FileSecurity(document);
  // The handler is completed, and a reference to it taken, before the move below empties the
  // pointer.
  handler->owner = document.handle;
  SecurityHandler& made = *handler;
  document.security = Register<VEZ_SecurityHandler>(std::move(handler)).id;
  return made;
}

}  // namespace

// Decides what a save does about security. The default answer means that there is no change to
// write; false with null, that the encryption goes; false with a handler, that the file is
// encrypted as it says. That pointer is borrowed from the handle table and lasts only as long as
// the handler stays registered.
SavedSecurity SecurityForSaving(Document& document) {
  if (!document.security_changed) return {};
  if (!TheHandles().Contains(document.security, Kind::kSecurityHandler)) return {false, nullptr};
  const SecurityHandler& handler = Lookup(VEZ_SecurityHandler{document.security});
  // Compared before the passwords are checked, so that setting back a handler equal to the file's
  // own is no change, and does not fail for a password nobody knows.
  if (document.pdf->crypt && handler.SameSettings(*FileSecurity(document))) return {};
  // Encrypting anew takes both passwords. A file opened with only its user password stops here,
  // and one opened as owner with an unknown user password at the next test.
  if (handler.owner_unknown) {
    throw Failure(
        "its security can change only with the owner password, and its user password opened it: open it with the "
        "owner password, or give the handler a new one with ChangeMasterPassword");
  }
  if (handler.user_unknown) {
    throw Failure(
        "its owner password opened it, and its user password is not known: give the handler the user password, "
        "or a new one, with ChangeUserPassword");
  }
  return {false, &handler};
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

// Both kinds of document handle wrap the same id, so the PDF document's own functions do the
// opening here and the closing in VEZ_SDFDocDestroy.
VEZ_Status VEZ_SDFDocCreateFromFileUString(VEZ_UString path, VEZ_SDFDoc* out) {
  return Trap(__func__, [&] {
    VEZ_PDFDoc doc{};
    Rethrow(VEZ_PDFDocCreateFromFileUString(path, &doc));
    *out = VEZ_SDFDoc{doc.id};
  });
}

VEZ_Status VEZ_SDFDocDestroy(VEZ_SDFDoc doc) { return VEZ_PDFDocDestroy(VEZ_PDFDoc{doc.id}); }

// Looked up as VEZ_SDFDocInitStdSecurityHandler does it, so a document that still waits for its
// password can be asked. The answer is about the file as read: setting or removing a handler does
// not alter it.
VEZ_Status VEZ_SDFDocIsEncrypted(VEZ_SDFDoc doc, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = Lookup(doc).pdf->crypt != nullptr; });
}

VEZ_Status VEZ_SDFDocIsModified(VEZ_SDFDoc doc, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // A changed handler lives outside MuPDF, which does not count it among the unsaved changes, so
    // the flag is joined to MuPDF's answer.
    Document& document = OpenDocument(doc);
    *out = document.security_changed ||
           Mu([&](fz_context* ctx) { return pdf_has_unsaved_changes(ctx, document.pdf) != 0; });
  });
}

VEZ_Status VEZ_SDFDocIsFullSaveRequired(VEZ_SDFDoc doc, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    // An incremental save appends to the old file, whose earlier bytes would keep their old
    // encryption, so changed security rules it out. So does having no file to append to.
    Document& document = OpenDocument(doc);
    *out = document.security_changed || !document.pdf->file ||
           !Mu([&](fz_context* ctx) { return pdf_can_be_saved_incrementally(ctx, document.pdf) != 0; });
  });
}

VEZ_Status VEZ_SDFDocGetTrailer(VEZ_SDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // pdf_trailer lends its object, so nothing is held or dropped here, unlike in the functions
    // that make a new reference.
    Document& document = OpenDocument(doc);
    *out = HandleOf(document, Mu([&](fz_context* ctx) { return pdf_trailer(ctx, document.pdf); }));
  });
}

// The answer is one above the highest object number, and counts object 0 and freed entries, so it
// is not the number of live objects.
VEZ_Status VEZ_SDFDocXRefSize(VEZ_SDFDoc doc, int32_t* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = Mu([&](fz_context* ctx) { return pdf_xref_len(ctx, document.pdf); });
  });
}

VEZ_Status VEZ_SDFDocGetHeader(VEZ_SDFDoc doc, const char** out) {
  return Trap(__func__, [&] {
    // MuPDF gives the version as one number: 17 becomes "%PDF-1.7" and 20 "%PDF-2.0".
    const int version = OpenDocument(doc).pdf->version;
    static std::string header;  // Until the next call: the host calls the library from one thread.
    header = "%PDF-" + std::to_string(version / 10) + "." + std::to_string(version % 10);
    *out = header.c_str();
  });
}

VEZ_Status VEZ_SDFDocGetFileName(VEZ_SDFDoc doc, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(Utf16(Lookup(doc).path)); });
}

VEZ_Status VEZ_SDFDocIsLinearized(VEZ_SDFDoc doc, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    *out = Mu([&](fz_context* ctx) { return pdf_doc_was_linearized(ctx, document.pdf) != 0; });
  });
}

VEZ_Status VEZ_SDFDocGetLinearizationDict(VEZ_SDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    // The first object of a linearised file, which the object at the lowest offset is.
    pdf_obj* found = Mu([&](fz_context* ctx) {
      pdf_obj* reference = nullptr;
      if (!pdf_doc_was_linearized(ctx, document.pdf)) return reference;
      int first = 0;
      int64_t lowest = INT64_MAX;
      for (int i = 1, n = pdf_xref_len(ctx, document.pdf); i < n; ++i) {
        const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, document.pdf, i);
        // Only 'n' entries have a file offset in `ofs`; for an object in an object stream the
        // field holds that stream's number, which would pass for a very low offset.
        if (entry && entry->type == 'n' && entry->ofs < lowest) {
          lowest = entry->ofs;
          first = i;
        }
      }
      // No entry had an offset. Returning is allowed here because fz_try has not begun; a return
      // from inside it would upset MuPDF's error stack.
      if (!first) return reference;
      fz_var(reference);
      fz_try(ctx) {
        reference = pdf_new_indirect(ctx, document.pdf, first, 0);
        // The lookup goes through the reference to the object itself. If the first object has no
        // /Linearized key, the answer is null, as for a file that was never linearised.
        if (!pdf_dict_get(ctx, reference, PDF_NAME(Linearized))) {
          pdf_drop_obj(ctx, reference);
          reference = nullptr;
        }
      }
      fz_catch(ctx) {
        pdf_drop_obj(ctx, reference);
        fz_rethrow(ctx);
      }
      return reference;
    });
    const HeldObj held(found);
    *out = HandleOf(document, found);
  });
}

VEZ_Status VEZ_SDFDocGetHintStream(VEZ_SDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    // Calls the public function and passes its failure on; the handle it answers may stand for no
    // object, which the lambda below tests.
    const VEZ_Obj dict = [&] {
      VEZ_Obj found{};
      Rethrow(VEZ_SDFDocGetLinearizationDict(doc, &found));
      return found;
    }();
    pdf_obj* linearization = ObjOf(dict);
    // The stream that begins at the first offset of /H.
    pdf_obj* found = Mu([&](fz_context* ctx) -> pdf_obj* {
      if (!linearization) return nullptr;
      // /H lists an offset and a length, so [1200 340] means the stream whose object begins at
      // byte 1200. A second pair, for an overflow hint stream, is not looked at.
      const int64_t offset = pdf_array_get_int(ctx, pdf_dict_get(ctx, linearization, PDF_NAME(H)), 0);
      for (int i = 1, n = pdf_xref_len(ctx, document.pdf); i < n; ++i) {
        const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, document.pdf, i);
        // The type is tested along with the offset, since `ofs` means something else for objects
        // in object streams.
        if (entry && entry->type == 'n' && entry->ofs == offset) return pdf_new_indirect(ctx, document.pdf, i, 0);
      }
      return nullptr;
    });
    const HeldObj held(found);
    *out = HandleOf(document, found);
  });
}

VEZ_Status VEZ_SDFDocCreateIndirectName(VEZ_SDFDoc doc, const char* name, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    if (!name) throw Failure("no name was given");
    const std::string utf8 = Utf8(FromNarrow(name));
    *out = AddIndirect(doc, [&](fz_context* ctx, pdf_document*) { return pdf_new_name(ctx, utf8.c_str()); });
  });
}

VEZ_Status VEZ_SDFDocCreateIndirectArray(VEZ_SDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    *out = AddIndirect(doc, [](fz_context* ctx, pdf_document* pdf) { return pdf_new_array(ctx, pdf, 4); });
  });
}

VEZ_Status VEZ_SDFDocCreateIndirectBool(VEZ_SDFDoc doc, VEZ_Bool value, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    *out = AddIndirect(doc, [&](fz_context*, pdf_document*) { return value ? PDF_TRUE : PDF_FALSE; });
  });
}

VEZ_Status VEZ_SDFDocCreateIndirectDict(VEZ_SDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    *out = AddIndirect(doc, [](fz_context* ctx, pdf_document* pdf) { return pdf_new_dict(ctx, pdf, 4); });
  });
}

VEZ_Status VEZ_SDFDocCreateIndirectNull(VEZ_SDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = AddIndirect(doc, [](fz_context*, pdf_document*) { return PDF_NULL; }); });
}

VEZ_Status VEZ_SDFDocCreateIndirectNumber(VEZ_SDFDoc doc, double value, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // Runs before AddIndirect, so a value that it refuses leaves no new object behind in the
    // document.
    Storable(value);
    *out = AddIndirect(doc, [&](fz_context* ctx, pdf_document*) { return NewNumber(ctx, value); });
  });
}

VEZ_Status VEZ_SDFDocCreateIndirectStringFromUString(VEZ_SDFDoc doc, VEZ_UString text, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    // Converted outside the lambda so that the text outlives the call into MuPDF, which takes
    // UTF-8 and picks the PDF string's encoding itself.
    const std::string utf8 = Utf8(TextOf(text));
    *out = AddIndirect(doc, [&](fz_context* ctx, pdf_document*) { return pdf_new_text_string(ctx, utf8.c_str()); });
  });
}

VEZ_Status VEZ_SDFDocGetObj(VEZ_SDFDoc doc, uint32_t number, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    pdf_obj* reference = Mu([&](fz_context* ctx) -> pdf_obj* {
      const int checked = CheckedNumber(ctx, document.pdf, number);
      // The new reference names generation 0 and does not load the object.
      return checked ? pdf_new_indirect(ctx, document.pdf, checked, 0) : nullptr;
    });
    // Null here means that the number is 0, out of range, or of an entry that is free.
    if (!reference) throw Failure("the document has no object " + std::to_string(number));
    const HeldObj held(reference);
    *out = HandleOf(document, reference);
  });
}

// Copies an object of another document into this one. A deep copy brings along everything it
// refers to; a shallow one has null in place of each reference. An indirect source gets a new
// number here, while a direct one comes back as a direct object that belongs to nothing yet.
VEZ_Status VEZ_SDFDocImportObj(VEZ_SDFDoc doc, VEZ_Obj obj, VEZ_Bool deep_copy, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    pdf_obj* source = ObjOf(obj);
    if (!source) {
      *out = {};
      return;
    }
    Document& from = DocumentOf(obj);
    if (from.locked) throw Failure("the object's document is encrypted, and no password has opened it yet");
    if (&from == &document) throw Failure("the object is of this document already");
    pdf_obj* copy = Mu([&](fz_context* ctx) -> pdf_obj* {
      // Each graft starts afresh, so importing the same object twice makes two copies.
      if (deep_copy) return pdf_graft_object(ctx, document.pdf, source);
      // The source is resolved first, because ShallowCopy answers null for a reference, and would
      // do so for the whole object.
      pdf_obj* shallow = ShallowCopy(ctx, document.pdf, pdf_resolve_indirect(ctx, source));
      if (!pdf_is_indirect(ctx, source)) return shallow;
      pdf_obj* added = nullptr;
      fz_var(added);
      fz_try(ctx) { added = pdf_add_object(ctx, document.pdf, shallow); }
      fz_always(ctx) { pdf_drop_obj(ctx, shallow); }
      fz_catch(ctx) { fz_rethrow(ctx); }
      return added;
    });
    const HeldObj held(copy);
    *out = HandleOf(document, copy);
  });
}

VEZ_Status VEZ_SDFDocClearMarks(VEZ_SDFDoc doc) {
  // Each import copies what it reaches once; no marks outlive it.
  return Trap(__func__, [&] { OpenDocument(doc); });
}

// Exchanges what two numbers hold, streams included, so that every reference to one number now
// reaches the other's former content. The references themselves are not rewritten.
VEZ_Status VEZ_SDFDocSwap(VEZ_SDFDoc doc, uint32_t number1, uint32_t number2) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    Mu([&](fz_context* ctx) {
      const int a = CheckedNumber(ctx, document.pdf, number1);
      const int b = CheckedNumber(ctx, document.pdf, number2);
      // Inside `Mu` an error is raised MuPDF's way. The first number that is missing is named:
      // with 5 present and 99 not, the message says 99.
      if (!a || !b) fz_throw(ctx, FZ_ERROR_GENERIC, "the document has no object %u", !a ? number1 : number2);
      // There is nothing to exchange, and leaving here comes before fz_try, from which a return is
      // not allowed.
      if (a == b) return;
      pdf_obj* first = nullptr;
      pdf_obj* second = nullptr;
      fz_buffer* first_stream = nullptr;
      fz_buffer* second_stream = nullptr;
      fz_var(first);
      fz_var(second);
      fz_var(first_stream);
      fz_var(second_stream);
      fz_try(ctx) {
        // Both objects and both streams are read before the first write, since replacing `a`
        // destroys the content that `b` is to receive. A stream stays null for an object that has
        // none, and Replace then puts in the object alone.
        first_stream = RawStream(ctx, document.pdf, a);
        second_stream = RawStream(ctx, document.pdf, b);
        first = CopyOf(ctx, document.pdf, a);
        second = CopyOf(ctx, document.pdf, b);
        Replace(ctx, document.pdf, a, second, second_stream);
        Replace(ctx, document.pdf, b, first, first_stream);
      }
      fz_always(ctx) {
        pdf_drop_obj(ctx, first);
        pdf_drop_obj(ctx, second);
        fz_drop_buffer(ctx, first_stream);
        fz_drop_buffer(ctx, second_stream);
      }
      fz_catch(ctx) { fz_rethrow(ctx); }
    });
  });
}

// Tries the empty password, which opens a file whose user password is empty; the second argument
// is ignored.
VEZ_Status VEZ_SDFDocInitSecurityHandler(VEZ_SDFDoc doc, void*, VEZ_Bool* out) {
  return VEZ_SDFDocInitStdSecurityHandler(doc, "", 0, out);
}

VEZ_Status VEZ_SDFDocInitStdSecurityHandler(VEZ_SDFDoc doc, const char* password, int32_t length, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    Document& document = Lookup(doc);
    if (!password) throw Failure("no password was given");
    if (length < 0) throw Failure("a password's length cannot be below 0");
    // A length of 0 means that the password ends at its terminating zero, not that it is empty;
    // any other length is the number of bytes to read.
    const std::string given = length ? std::string(password, static_cast<std::size_t>(length)) : password;
    // A document that is open already answers 1 whatever the password, which is not tested.
    if (!document.locked) {
      *out = 1;
      return;
    }
    const std::string utf8 = Utf8(FromNarrow(given.c_str()));
    // A wrong password is no failure of the call: it answers 0 and the document stays locked, so
    // the host can try again.
    document.locked = !Mu([&](fz_context* ctx) { return pdf_authenticate_password(ctx, document.pdf, utf8.c_str()); });
    if (!document.locked) document.password = utf8;  // A linearising save reads back in what it wrote, encrypted.
    *out = !document.locked;
  });
}

VEZ_Status VEZ_SDFDocGetSecurityHandler(VEZ_SDFDoc doc, VEZ_SecurityHandler* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    // Makes the handler at the first call and finds the same one at later calls. Asking for it
    // does not mark the security as changed.
    OwnSecurity(document);
    *out = VEZ_SecurityHandler{document.security};
  });
}

// Takes the given handler over: its handle is dead after the call, and
// VEZ_SDFDocGetSecurityHandler answers the one to use from then on.
VEZ_Status VEZ_SDFDocSetSecurityHandler(VEZ_SDFDoc doc, VEZ_SecurityHandler given) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    Lookup(given);
    // The document's own copy, which goes with it; the given one goes now, as the document has taken it over.
    std::unique_ptr<SecurityHandler> owned = Lookup(given).Copy();
    owned->modified = false;
    owned->owner = document.handle;
    // The copy is made and registered before anything is removed, because the given handler may be
    // the very one that the document already owns.
    const std::uint32_t made = Register<VEZ_SecurityHandler>(std::move(owned)).id;
    TheHandles().Remove(document.security);
    TheHandles().Remove(given.id);
    document.security = made;
    document.security_changed = true;
  });
}

VEZ_Status VEZ_SDFDocRemoveSecurity(VEZ_SDFDoc doc) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    TheHandles().Remove(document.security);
    // The handle is cleared and the flag set together: SecurityForSaving reads the pair as
    // encryption to be dropped, and OwnSecurity as a reason to make no new handler.
    document.security = 0;
    document.security_changed = true;
  });
}

VEZ_Status VEZ_SDFDocEnableDiskCaching(VEZ_SDFDoc doc, VEZ_Bool) {
  // Documents are read from memory; there is nothing to cache on disk.
  return Trap(__func__, [&] { Lookup(doc); });
}

// `locks` counts nested holds by the host and has nothing to do with `locked`, which says that a
// password is still wanted.
VEZ_Status VEZ_SDFDocLock(VEZ_SDFDoc doc) {
  return Trap(__func__, [&] { ++Lookup(doc).locks; });
}

VEZ_Status VEZ_SDFDocTimedLock(VEZ_SDFDoc doc, int32_t milliseconds, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    if (milliseconds < 0) throw Failure("a time to wait cannot be below 0");
    // The lock is taken on the host's one thread, which may take it again: it is never held against it.
    ++Lookup(doc).locks;
    *out = 1;
  });
}

VEZ_Status VEZ_SDFDocUnlock(VEZ_SDFDoc doc) {
  return Trap(__func__, [&] {
    Document& document = Lookup(doc);
    // Refused at zero, so the count cannot fall below it. Each lock needs its own unlock: after
    // two locks and one unlock the document is still locked.
    if (document.locks == 0) throw Failure("the document is not locked");
    --document.locks;
  });
}

VEZ_Status VEZ_SDFDocIsLocked(VEZ_SDFDoc doc, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = Lookup(doc).locks > 0; });
}

}  // extern "C"
