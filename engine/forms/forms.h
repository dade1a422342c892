// What the rest of the engine asks of the form: flattening a field into a page.
#pragma once

#include "engine/documents/model.h"
#include "vez/forms.h"

namespace quire::engine {

/// Paints the appearance of `widget_or_field`'s widgets on `page` into the page's content, then removes those
/// widgets from the page and the form, and the field when none of its widgets is left.
void FlattenField(Document& document, pdf_obj* page, pdf_obj* widget_or_field);

}  // namespace quire::engine
