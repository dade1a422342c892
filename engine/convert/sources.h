// The files that conversions take in: what a file is, by its first bytes, and a document of its pages.
#pragma once

#include <mupdf/fitz.h>

#include <string>
#include <vector>

#include "engine/documents/model.h"
#include "vez/core.h"

namespace quire::engine {

/// What a file holds, by its content: its name is not asked.
enum class Format { kPdf, kXps, kImage, kSvg, kText, kEmf, kOther };

struct InputFile {
  std::string path;
  std::vector<unsigned char> bytes;
  Format format = Format::kOther;
  /// For MuPDF's formats, the name under which it opens them ("xps", "png").
  const char* magic = "";
};

/// The whole file, and what it holds. Throws a `Failure` for a file that cannot be read or is empty.
InputFile ReadInput(VEZ_UString path);

/// The pages of an input as a document: MuPDF's own over the file's bytes, or, for EMF, a new PDF drawn from it.
/// Throws a `Failure` that says why for a file that no converter takes, or one that does not open.
class SourceDocument {
 public:
  explicit SourceDocument(const InputFile& input);
  ~SourceDocument();
  SourceDocument(const SourceDocument&) = delete;
  SourceDocument& operator=(const SourceDocument&) = delete;

  fz_document* get() const { return doc_; }

 private:
  void Release();

  fz_document* doc_ = nullptr;
  VEZ_PDFDoc drawn_{};  ///< The PDF made of an EMF file, which `doc_` then is.
};

/// Appends every page of `source` to `target`, as PDF content of its own (text stays text): all of them, or, when
/// one fails, none.
void AppendPages(Document& target, fz_document* source);

}  // namespace quire::engine
