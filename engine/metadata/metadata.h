// What the metadata's files share, and what the engine's other topics take of it: the pages of a page set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "vez/metadata.h"

namespace quire::engine {

/// The pages of `set` in a document of `page_count` pages, from 1, in ascending order and each once; pages past
/// the document's end are left out.
std::vector<std::int32_t> PagesOf(VEZ_PageSet set, std::int32_t page_count);

/// The text of a string object in full Unicode, whichever of PDF's encodings it has; empty for what is no string.
std::u16string TextIn(pdf_obj* string);
/// A new string object of `text`: PDFDocEncoding's ASCII where that holds it, else UTF-16BE, which holds all.
pdf_obj* NewText(const std::u16string& text);

}  // namespace quire::engine
