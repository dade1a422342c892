// XPS packages: a fixed document of fixed pages in a zip, written beside its target and renamed into place, or
// held in a memory filter. An XOD package is the same package.
#include <mupdf/fitz.h>

#include <cstddef>
#include <span>
#include <string>

#include "engine/convert/options.h"
#include "engine/convert/pages.h"
#include "engine/convert/sources.h"
#include "engine/convert/xps_device.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/content_size.h"
#include "engine/documents/support.h"
#include "engine/filters/filter.h"
#include "engine/filters/replacement.h"
#include "vez/convert.h"

namespace quire::engine {
namespace {

// Builds a whole XPS package in memory, then hands it on as a file or as a memory filter. The
// entry points obtain a PageRange, from an open document or from a file that FromFile holds open,
// and PackageOf runs Package on it inside `Mu`. Package writes the fixed parts, then each page
// through WritePage, and last the document part, whose list of pages WritePage has been extending.
// The XOD functions follow the same path as the XPS ones.
constexpr float kUnitsPerPoint = 96.0f / 72.0f;

// Readers learn a part's type from its extension, so each extension written to the package needs
// an entry here; a new kind of part needs a new one.
constexpr const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"fdseq\" ContentType=\"application/vnd.ms-package.xps-fixeddocumentsequence+xml\"/>"
    "<Default Extension=\"fdoc\" ContentType=\"application/vnd.ms-package.xps-fixeddocument+xml\"/>"
    "<Default Extension=\"fpage\" ContentType=\"application/vnd.ms-package.xps-fixedpage+xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "</Types>";

// A reader starts here, and the target leads it to the sequence. It must match the name under
// which Package writes that part, with a slash in front.
constexpr const char kRootRelations[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Type=\"http://schemas.microsoft.com/xps/2005/06/fixedrepresentation\" "
    "Target=\"/FixedDocumentSequence.fdseq\" Id=\"R0\"/>"
    "</Relationships>";

// The next link of the chain: the source must match the name of the document part that Package
// writes last.
constexpr const char kSequence[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<FixedDocumentSequence xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
    "<DocumentReference Source=\"/Documents/1/FixedDocument.fdoc\"/>"
    "</FixedDocumentSequence>";

/// Inside `Mu`: a part of the package from text.
void WriteText(fz_context* ctx, ZipWriter* zip, const char* name, const char* text) {
  fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(text), strlen(text));
  fz_try(ctx) WriteZipPart(ctx, zip, name, buffer);
  fz_always(ctx) fz_drop_buffer(ctx, buffer);
  fz_catch(ctx) fz_rethrow(ctx);
}

/// Inside `Mu`: the page's markup and the list of the parts it requires, as two parts of the package.
void WritePage(fz_context* ctx, ZipWriter* zip, fz_page* page, XpsParts& parts, fz_buffer* document) {
  const PageFrame frame = FrameOf(ctx, page);
  // XPS measures in 96ths of an inch, so a page of 612 by 792 points is listed as 816 by 1056. The
  // order of these entries is the order of the pages.
  fz_append_printf(ctx, document, "<PageContent Source=\"/Documents/1/Pages/%d.fpage\" Width=\"%g\" Height=\"%g\"/>",
                   parts.page, frame.width * kUnitsPerPoint, frame.height * kUnitsPerPoint);
  parts.markup = fz_new_buffer(ctx, 64 << 10);
  // Cleared before the try, so that the always block has a null to drop if allocating the second
  // buffer fails.
  parts.relations = nullptr;
  fz_try(ctx) {
    parts.relations = fz_new_buffer(ctx, 1024);
    // The outer Canvas scales by 4/3, so everything drawn inside it can be written in points.
    fz_append_printf(ctx, parts.markup,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"%g\" Height=\"%g\" "
                     "xml:lang=\"und\"><Canvas RenderTransform=\"%g,0,0,%g,0,0\">",
                     frame.width * kUnitsPerPoint, frame.height * kUnitsPerPoint, kUnitsPerPoint, kUnitsPerPoint);
    fz_append_string(ctx, parts.relations,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    // Either branch may write image parts to the zip while it draws, which is why the page's own
    // markup is gathered in a buffer and written afterwards.
    if (NeedsRaster(ctx, page, frame.ctm)) {
      WriteRaster(ctx, page, frame.ctm, frame.width, frame.height, parts);
    } else {
      WriteVectors(ctx, page, frame.ctm, parts);
    }
    fz_append_string(ctx, parts.markup, "</Canvas></FixedPage>");
    fz_append_string(ctx, parts.relations, "</Relationships>");
    char name[64];
    fz_snprintf(name, sizeof name, "Documents/1/Pages/%d.fpage", parts.page);
    WriteZipPart(ctx, zip, name, parts.markup);
    // The package format finds a part's relationships by name: a _rels folder beside the part, and
    // the part's name with .rels added.
    fz_snprintf(name, sizeof name, "Documents/1/Pages/_rels/%d.fpage.rels", parts.page);
    WriteZipPart(ctx, zip, name, parts.relations);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, parts.markup);
    fz_drop_buffer(ctx, parts.relations);
    // `parts` outlives this page, so the dropped buffers must not stay reachable through it.
    parts.markup = parts.relations = nullptr;
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

/// Inside `Mu`: the whole package of `pages`, in a new buffer.
fz_buffer* Package(fz_context* ctx, const PageRange& pages, const XpsOptions& options) {
  fz_buffer* bytes = fz_new_buffer(ctx, 256 << 10);
  ZipWriter* zip = nullptr;
  fz_buffer* document = nullptr;
  fz_page* page = nullptr;
  // These three change inside the try and are read in the always block, so they must keep their
  // values across a longjmp.
  fz_var(zip);
  fz_var(document);
  fz_var(page);
  fz_try(ctx) {
    zip = NewZipWriter(ctx, bytes);
    WriteText(ctx, zip, "[Content_Types].xml", kContentTypes);
    WriteText(ctx, zip, "_rels/.rels", kRootRelations);
    WriteText(ctx, zip, "FixedDocumentSequence.fdseq", kSequence);
    document = fz_new_buffer(ctx, 4096);
    fz_append_string(ctx, document,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\">");
    // One XpsParts serves all pages, so that image numbers run on and no two pages write the same
    // image name.
    XpsParts parts{zip, 0, 0, options.dpi};
    for (int i = 0; i < pages.count; ++i) {
      parts.page = i + 1;
      // Pages are numbered afresh in the package: with `first` at 4 and a count of 2, the
      // document's pages 4 and 5 become 1.fpage and 2.fpage.
      page = fz_load_page(ctx, pages.doc, pages.first + i);
      CheckContentSize(ctx, page);
      WritePage(ctx, zip, page, parts, document);
      fz_drop_page(ctx, page);
      // Nulled after the drop, or an error on the next page's load would drop this one a second
      // time.
      page = nullptr;
    }
    fz_append_string(ctx, document, "</FixedDocument>");
    // The list of pages is complete only after the loop, so this part comes last.
    WriteZipPart(ctx, zip, "Documents/1/FixedDocument.fdoc", document);
    // Closed inside the try, so that a failure here drops the bytes instead of answering an
    // unfinished package.
    CloseZipWriter(ctx, zip);
  }
  fz_always(ctx) {
    fz_drop_page(ctx, page);
    fz_drop_buffer(ctx, document);
    DropZipWriter(ctx, zip);
  }
  fz_catch(ctx) {
    // Dropped only on failure; otherwise the reference passes to the caller.
    fz_drop_buffer(ctx, bytes);
    fz_rethrow(ctx);
  }
  return bytes;
}

HeldBuffer PackageOf(const PageRange& pages, VEZ_Obj options) {
  // Read before entering `Mu`, because MuPDF reports errors by longjmp, which does not run C++
  // destructors.
  const XpsOptions read = ReadXpsOptions(options);
  return HeldBuffer(Mu([&](fz_context* ctx) { return Package(ctx, pages, read); }));
}

void WritePackage(const PageRange& pages, VEZ_UString path, VEZ_Obj options) {
  const std::string name = PathOf(path);
  CheckOutput(name);
  // The package is complete before ReplaceFile is called, so a failed conversion does not get as
  // far as the target. The temporary holding the bytes lives until the call returns, which keeps
  // the span valid.
  ReplaceFile(name, std::as_bytes(PackageOf(pages, options).bytes()));
}

/// The pages of a file: held by `source` for as long as they are written.
template <typename Write>
void FromFile(VEZ_UString input, Write write) {
  const SourceDocument source(ReadInput(input));
  // `write` must be done with the pages when it returns, since `source` is released right after.
  write(AllPages(source.get()));
}

VEZ_Filter InMemory(const HeldBuffer& package) {
  VEZ_Filter filter{};
  Rethrow(VEZ_FilterCreateMemoryFilter(0, 0, &filter));
  // Until it is returned the filter is a bare handle without an owner, so an error while filling
  // it has to destroy it here.
  try {
    const auto bytes = package.bytes();
    Lookup(filter).Write(bytes.data(), bytes.size());
    // The filter is switched to reading only after all the bytes are in.
    Rethrow(VEZ_FilterMemoryFilterSetAsInputFilter(filter));
  } catch (...) {
    VEZ_FilterDestroy(filter);
    throw;
  }
  return filter;
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_ConvertToXps(VEZ_PDFDoc doc, VEZ_UString path, VEZ_Obj options) {
  return Trap(__func__, [&] { WritePackage(AllPages(doc), path, options); });
}

VEZ_Status VEZ_ConvertFileToXps(VEZ_UString input, VEZ_UString path, VEZ_Obj options) {
  return Trap(__func__, [&] {
    // Checked before the input is opened, so that a bad target fails early; WritePackage checks it
    // again for callers that come to it directly.
    CheckOutput(PathOf(path));
    FromFile(input, [&](const PageRange& pages) { WritePackage(pages, path, options); });
  });
}

VEZ_Status VEZ_ConvertToXod(VEZ_PDFDoc doc, VEZ_UString path, VEZ_Obj options) {
  return Trap(__func__, [&] { WritePackage(AllPages(doc), path, options); });
}

VEZ_Status VEZ_ConvertFileToXod(VEZ_UString input, VEZ_UString path, VEZ_Obj options) {
  return Trap(__func__, [&] {
    CheckOutput(PathOf(path));
    FromFile(input, [&](const PageRange& pages) { WritePackage(pages, path, options); });
  });
}

VEZ_Status VEZ_ConvertToXodStream(VEZ_PDFDoc doc, VEZ_Obj options, VEZ_Filter* out) {
  // Assigned only after the package and the filter have both been made, so a failure leaves `out`
  // as it was.
  return Trap(__func__, [&] { *out = InMemory(PackageOf(AllPages(doc), options)); });
}

VEZ_Status VEZ_ConvertFileToXodStream(VEZ_UString input, VEZ_Obj options, VEZ_Filter* out) {
  // All reading of the source takes place inside the callback, while FromFile still holds the
  // document.
  return Trap(__func__,
              [&] { FromFile(input, [&](const PageRange& pages) { *out = InMemory(PackageOf(pages, options)); }); });
}
}  // extern "C"
