// Interactive form fields over MuPDF's widgets and the field dictionaries, and FDF documents.
#pragma once

#include <mupdf/pdf.h>

#include "engine/documents/model.h"
#include "vez/forms.h"

namespace quire::engine {

/// Paints the appearance of `widget_or_field`'s widgets on `page` into the page's content, then removes those
/// widgets from the page and the form, and the field when none of its widgets is left.
void FlattenField(Document& document, pdf_obj* page, pdf_obj* widget_or_field);

template <>
struct HandleTraits<VEZ_FDFDoc> : HandleTraits<VEZ_PDFDoc> {};

}  // namespace quire::engine
