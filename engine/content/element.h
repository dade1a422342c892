// What other topics of the engine need of an element: the image behind it, and the document that it reads from.
#pragma once

#include "engine/documents/model.h"
#include "vez/content.h"

namespace quire::engine {

/// The image XObject stream of an image element, or the inline image of an inline-image element as a stream of its
/// own (made once, in the element's document). Throws a `Failure` for any other element, and for a stale one.
pdf_obj* ImageOf(VEZ_Element element);

/// The document that the element's content belongs to. Throws a `Failure` for a stale element.
Document& DocumentOfElement(VEZ_Element element);

}  // namespace quire::engine
