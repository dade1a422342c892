// A bound on how far content may inflate. A few kilobytes of Flate inside Flate hold gigabytes of zeros, which the
// content interpreter would read through, blank as they are, for minutes on end; no sound page comes near it. Nor
// does any paint its forms more than a hundred thousand times: a few small forms that each paint the next twice
// would. Each stream is measured once, however many readers come to it, until it changes: a second reader of such a
// page is refused at once.
#pragma once

#include <cstddef>

#include "engine/core/context.h"

namespace quire::engine {

/// The most that a page's content streams, all together, with its forms, patterns and appearances, may inflate to.
constexpr std::size_t kContentBound = std::size_t{256} << 20;

/// Inside `Mu`: throws MuPDF's error with the reason when `contents` (a content stream, or an array of them as a
/// page's /Contents) inflates past `kContentBound`. Damage inside a stream is left for its reader to meet.
void CheckContentSize(fz_context* ctx, pdf_obj* contents);

/// The same for content and the forms and tiling patterns that `resources` names (and theirs), each form as often
/// as the content paints it: a few small forms that each paint the next twice are refused as well.
void CheckContentSize(fz_context* ctx, pdf_obj* contents, pdf_obj* resources);

/// The same for a page: its content and what its resources paint, as above, and the appearances of its annotations.
void CheckContentSize(fz_context* ctx, pdf_page* page);
/// The same for a page of any document; one that is not a PDF page passes.
void CheckContentSize(fz_context* ctx, fz_page* page);

/// Lets go of what was measured of `pdf`'s streams, as it goes.
void ForgetContentSizes(pdf_document* pdf);

}  // namespace quire::engine
