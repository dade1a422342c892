// Font substitution: the font files that `VEZ_PDFEngineAddFontSubst...` named, as MuPDF asks for a font that a
// document uses and does not embed.
#pragma once

#include <mupdf/fitz.h>

namespace quire::engine {

/// Makes MuPDF ask the settings for each font that a document does not embed: by name, and a CJK font also by its
/// ordering. A font that has no substitute is MuPDF's own, as before.
void InstallFontSubstitution(fz_context* ctx);

}  // namespace quire::engine
