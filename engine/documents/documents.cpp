// Documents: opening, making and closing them, and walking their pages.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/iterator.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "vez/sdf.h"

namespace quire::engine {
namespace {

/// Whether the bytes say that they are a PDF: its header near the start, where readers look for it.
bool HasHeader(const std::vector<unsigned char>& bytes) {
  // The view is cut to the bytes at hand, so a short or empty file is searched without reading
  // past its end. The whole marker must lie within the first 1024 bytes: one that starts at offset
  // 1019 is found, one at 1020 is not.
  const std::string_view start(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
  return start.find("%PDF-") != std::string_view::npos;
}

// Asked of MuPDF at each call and not kept, so pages added since the last call are counted.
int PageCount(const Document& document) {
  return Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document.pdf); });
}

/// The page at `index`, from 0.
VEZ_Page PageAt(Document& document, int index) {
  const int count = PageCount(document);
  // The index counts from 0 and the message from 1, as callers do: index 5 of a document of five
  // pages fails with "there is no page 6: the document has 5".
  if (index < 0 || index >= count) {
    throw Failure("there is no page " + std::to_string(index + 1) + ": the document has " + std::to_string(count));
  }
  // MuPDF lends this dictionary without a reference to drop; the `Page` made for the handle keeps
  // its own.
  pdf_obj* dict = Mu([&](fz_context* ctx) { return pdf_lookup_page_obj(ctx, document.pdf, index); });
  return PageHandleOf(document, dict);
}

/// Walks the pages of a document from one on; the pages that it answers are the document's.
class PageIterator final : public IteratorEntity {
 public:
  // The iterator holds a plain reference to the document, so it is owned by the document's handle
  // and goes with it.
  PageIterator(Document& document, int index) : document_(document), index_(index) { owner = document.handle; }

  std::unique_ptr<IteratorEntity> Clone() const override { return std::make_unique<PageIterator>(document_, index_); }
  // The count is taken anew at each step, so a page appended during the walk is still reached.
  bool HasNext() const override { return index_ < PageCount(document_); }
  void Next() override {
    // Past the last page this does nothing: in a document of three pages the index stops at 3,
    // however often it is called.
    if (HasNext()) ++index_;
  }
  const void* Current() override {
    if (!HasNext()) throw Failure("the iterator has passed the last page");
    // The answer lives in the iterator, since the caller gets a pointer to it; the next call
    // overwrites it.
    current_ = PageAt(document_, index_);
    return &current_;
  }

 private:
  Document& document_;
  int index_;
  VEZ_Page current_{};
};

/// Registers a document just opened from `path` (empty for bytes), locked when the empty password does not open it.
/// One that fails to show its page tree is destroyed again, and fails with `why`.
VEZ_PDFDoc Admit(pdf_document* pdf, std::string path, const std::string& why) {
  // The document owns `pdf` from here on, even if registering fails, so nothing below may drop it
  // directly.
  const VEZ_PDFDoc doc = AddDocument(pdf, std::move(path));
  Document& document = Lookup(doc);
  try {
    // The password is tried only where one is needed; a document that is not encrypted goes
    // straight to unlocked.
    document.locked =
        Mu([&](fz_context* ctx) { return pdf_needs_password(ctx, pdf) && !pdf_authenticate_password(ctx, pdf, ""); });
    // A locked document is admitted without this check, since its pages cannot be read before a
    // password opens it.
    if (!document.locked) PageCount(document);  // A document without a page tree is no document to work on.
  } catch (const Failure& failure) {
    // Removing the handle destroys the `Document`, which drops `pdf`; `document` must not be used
    // after this.
    TheHandles().Remove(doc.id);
    throw Failure(why + " (" + failure.what() + ")");
  }
  return doc;
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PDFDocCreate(VEZ_PDFDoc* out) {
  return Trap(__func__, [&] { *out = AddDocument(Mu([](fz_context* ctx) { return pdf_create_document(ctx); })); });
}

VEZ_Status VEZ_PDFDocCreateFromFileUString(VEZ_UString path, VEZ_PDFDoc* out) {
  return Trap(__func__, [&] {
    const std::string name = PathOf(path);
    const std::vector<unsigned char> bytes = ReadFileBytes(name);
    // Made up front because two steps can end with it: the opening itself, and the look at the
    // page tree in `Admit`.
    const std::string why = "cannot open '" + name + "': it is damaged beyond repair";
    pdf_document* pdf = nullptr;
    try {
      pdf = OpenPdfBytes(bytes);
    } catch (const Failure& failure) {
      // The header is looked for only once opening has failed. It chooses the message and refuses
      // nothing by itself, so a file that MuPDF can open without one still opens.
      if (!HasHeader(bytes)) throw Failure("cannot open '" + name + "': it is no PDF file");
      throw Failure(why + " (" + failure.what() + ")");
    }
    *out = Admit(pdf, name, why);
  });
}

VEZ_Status VEZ_PDFDocCreateFromBuffer(const uint8_t* bytes, int64_t size, VEZ_PDFDoc* out) {
  return Trap(__func__, [&] {
    // A negative size has to be refused before the casts below, which would turn it into a huge
    // unsigned one.
    if (size <= 0 || !bytes) throw Failure("cannot open a document from no bytes");
    // This matters where `size_t` has 32 bits: a size of 5368709120 would be cut to 1073741824,
    // and only part of the bytes read.
    if (static_cast<uint64_t>(size) > SIZE_MAX) throw Failure("the bytes are too many to hold");
    const std::string why = "the bytes are no document that can be opened";
    pdf_document* pdf = nullptr;
    try {
      pdf = OpenPdfBytes({bytes, static_cast<std::size_t>(size)});
    } catch (const Failure& failure) {
      throw Failure(why + " (" + failure.what() + ")");
    }
    *out = Admit(pdf, {}, why);
  });
}

VEZ_Status VEZ_PDFDocInitStdSecurityHandler(VEZ_PDFDoc doc, const char* password, VEZ_Bool* out) {
  // Both handle types name the same entity by the same id, so the call is passed on as it is, and
  // its status with it.
  return VEZ_SDFDocInitStdSecurityHandler(VEZ_SDFDoc{doc.id}, password, 0, out);
}

VEZ_Status VEZ_PDFDocDestroy(VEZ_PDFDoc doc) {
  return Trap(__func__, [&] { Unregister(doc); });
}

VEZ_Status VEZ_PDFDocGetPageCount(VEZ_PDFDoc doc, int32_t* out) {
  return Trap(__func__, [&] { *out = PageCount(OpenDocument(doc)); });
}

VEZ_Status VEZ_PDFDocGetPage(VEZ_PDFDoc doc, int32_t number, VEZ_Page* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    // Checked before the subtraction, so the message names the number that the caller gave, and
    // the lowest `int32_t` cannot overflow.
    if (number < 1) throw Failure("pages are numbered from 1, not " + std::to_string(number));
    *out = PageAt(document, number - 1);
  });
}

VEZ_Status VEZ_PDFDocGetPageIterator(VEZ_PDFDoc doc, int32_t number, VEZ_Iterator* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    // Only the lower end is checked. A number past the last page gives an iterator that is already
    // at its end: 4 in a document of three pages starts at index 3, where `HasNext` is false.
    if (number < 1) throw Failure("pages are numbered from 1, not " + std::to_string(number));
    *out = Register<VEZ_Iterator>(std::make_unique<PageIterator>(document, number - 1));
  });
}

VEZ_Status VEZ_PDFDocAddPage(VEZ_PDFDoc doc, double width, double height, VEZ_Page* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    // Written as a negated "all hold" so that NaN, for which every comparison is false, is refused
    // too.
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
      throw Failure("a page needs a width and a height above 0");
    }
    // Holds the reference that making the page gave, until the handle below has taken one of its
    // own.
    const HeldObj page(Mu([&](fz_context* ctx) {
      pdf_obj* resources = nullptr;
      fz_buffer* contents = nullptr;
      pdf_obj* made = nullptr;
      // `fz_try` leaves by a long jump on an error; without `fz_var`, values assigned inside it
      // could be lost to the clean-up below.
      fz_var(resources);
      fz_var(contents);
      fz_var(made);
      fz_try(ctx) {
        resources = pdf_new_dict(ctx, document.pdf, 1);
        contents = fz_new_buffer(ctx, 1);
        const fz_rect box = fz_make_rect(0, 0, static_cast<float>(width), static_cast<float>(height));
        // This makes the page object but puts it in no page tree; `AppendPage` does that.
        made = pdf_add_page(ctx, document.pdf, box, 0, resources, contents);
        AppendPage(ctx, document.pdf, made);
      }
      fz_always(ctx) {
        // The page refers to its resources and contents by itself, so these references go whether
        // or not it was made. Those still null are passed over.
        pdf_drop_obj(ctx, resources);
        fz_drop_buffer(ctx, contents);
      }
      fz_catch(ctx) {
        // Dropped on failure alone: on success the reference is returned to the holder outside.
        pdf_drop_obj(ctx, made);
        fz_rethrow(ctx);
      }
      return made;
    }));
    *out = PageHandleOf(document, page.get());
  });
}

VEZ_Status VEZ_PDFDocGetRoot(VEZ_PDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    pdf_obj* root = Mu([&](fz_context* ctx) {
      // The entry is taken as it stands, usually an indirect reference, which lets `HandleOf` key
      // it by number; `pdf_is_dict` looks through the reference.
      pdf_obj* found = pdf_dict_get(ctx, pdf_trailer(ctx, document.pdf), PDF_NAME(Root));
      return pdf_is_dict(ctx, found) ? found : nullptr;
    });
    if (!root) throw Failure("the document has no catalog");
    *out = HandleOf(document, root);
  });
}

VEZ_Status VEZ_PDFDocGetInfo(VEZ_PDFDoc doc, VEZ_Obj* out) {
  return Trap(__func__, [&] {
    Document& document = OpenDocument(doc);
    pdf_obj* info = Mu([&](fz_context* ctx) {
      pdf_obj* trailer = pdf_trailer(ctx, document.pdf);
      pdf_obj* found = pdf_dict_get(ctx, trailer, PDF_NAME(Info));
      if (pdf_is_dict(ctx, found)) return found;
      // Asking for the information of a document without any changes its trailer. The put takes
      // over the new reference, so the entry is read back as one that the trailer holds, and a
      // later call finds the same dictionary.
      pdf_dict_put_drop(ctx, trailer, PDF_NAME(Info), pdf_add_new_dict(ctx, document.pdf, 4));
      return pdf_dict_get(ctx, trailer, PDF_NAME(Info));
    });
    *out = HandleOf(document, info);
  });
}

}  // extern "C"
