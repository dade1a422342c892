// What the FDF files share.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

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

/// Fields made so far, by full name, for making many at once.
using FDFFieldIndex = std::unordered_map<std::string, pdf_obj*>;
/// The field of that full name (UTF-8) in an FDF document, made with the fields above it when missing. With
/// `index`, the fields on the way are found there, and put there when made: a file of many fields, all made this
/// way into an empty document, is read in time in proportion to its size.
pdf_obj* MakeFDFField(Document& document, const std::string& name, FDFFieldIndex* index = nullptr);

/// The PDF file that the FDF dictionary names in /F: a string, or a file specification's /UF or /F.
std::string PDFFileNameOf(pdf_obj* fdf);

}  // namespace quire::engine
