// Fonts of a document, as the rest of the engine reaches them: a font handle for a font dictionary met in content,
// the dictionary of a handle, and the subsetting that saving asks for.
#pragma once

#include "engine/documents/model.h"
#include "vez/fonts.h"

namespace quire::engine {

/// The handle of the font dictionary `font_dict` of `document`, which goes with the document: the same dictionary
/// twice gives the same handle.
VEZ_Font FontHandleOf(Document& document, pdf_obj* font_dict);
/// The font dictionary that `font` names; null for the font bound to no object. Fails for a bad handle.
pdf_obj* FontDictOf(VEZ_Font font);

/// Before a save: each font that was embedded with subsetting is cut anew from its whole file, to the glyphs that
/// the document shows.
void SubsetFonts(Document& document);

}  // namespace quire::engine
