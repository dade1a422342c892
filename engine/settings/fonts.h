// Font substitution: the font files that `VEZ_PDFEngineAddFontSubst...` named, then the installed fonts, as MuPDF
// asks for a font that a document uses and does not embed.
#pragma once

#include <mupdf/fitz.h>

namespace quire::engine {

/// Makes MuPDF ask for each font that a document does not embed: the settings' substitute for its name, and for a
/// CJK font for its ordering; else the installed font of its name, and for a CJK font one of its script where the
/// system says which fonts cover which script. A font that has none of these is MuPDF's own, as before.
void InstallFontSubstitution(fz_context* ctx);

}  // namespace quire::engine
