// What the FDF files share.
#pragma once

#include <functional>
#include <string>

#include "engine/documents/model.h"
#include "vez/forms.h"

namespace quire::engine {

/// An FDF document is a document: its handle serves wherever one is wanted.
template <>
struct HandleTraits<VEZ_FDFDoc> : HandleTraits<VEZ_PDFDoc> {};

/// The /FDF dictionary of the catalogue; null when there is none. For use inside `Mu`.
pdf_obj* FDFDictOf(fz_context* ctx, pdf_document* pdf);

/// Called for each field with its full name; answers whether the walk goes on.
using FDFVisit = std::function<bool(pdf_obj* field, const std::string& name)>;
/// Every field below `fields`, parents before their kids, each once.
void WalkFDFFields(pdf_obj* fields, const FDFVisit& visit);

/// The PDF file that the FDF dictionary names in /F: a string, or a file specification's /UF or /F.
std::string PDFFileNameOf(pdf_obj* fdf);

}  // namespace quire::engine
