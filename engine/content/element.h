// What other topics of the engine need of content: the image behind an element, the document that it reads from,
// and the graphics state that a string of operators leaves.
#pragma once

#include <string_view>

#include "engine/documents/model.h"
#include "vez/content.h"

namespace quire::engine {

/// The image XObject stream of an image element, or the inline image of an inline-image element as a stream of its
/// own (made once, in the element's document). Throws a `Failure` for any other element, and for a stale one.
pdf_obj* ImageOf(VEZ_Element element);

/// The document that the element's content belongs to. Throws a `Failure` for a stale element.
Document& DocumentOfElement(VEZ_Element element);

/// The graphics state that `operators` (such as a form field's default appearance, "/Helv 12 Tf 0 g") leave inside
/// a text object, their names found in `resources`: a state of its own, held once, which goes with its last holder
/// (`VEZ_GStateDestroy`) or with the document.
VEZ_GState StateAfter(Document& document, std::string_view operators, pdf_obj* resources);

}  // namespace quire::engine
