// A bound on how far content may inflate. A few kilobytes of Flate inside Flate hold gigabytes of zeros, which the
// content interpreter would read through, blank as they are, for minutes on end; no sound page comes near it.
#pragma once

#include <cstddef>

#include "engine/core/context.h"

namespace quire::engine {

/// The most that a page's content streams, all together, with its forms, patterns and appearances, may inflate to.
constexpr std::size_t kContentBound = std::size_t{256} << 20;

/// Inside `Mu`: throws MuPDF's error with the reason when `contents` (a content stream, or an array of them as a
/// page's /Contents) inflates past `kContentBound`. Damage inside a stream is left for its reader to meet.
void CheckContentSize(fz_context* ctx, pdf_obj* contents);

/// The same for a page: its content, the forms and tiling patterns that its resources name (and theirs), and the
/// appearances of its annotations.
void CheckContentSize(fz_context* ctx, pdf_page* page);

}  // namespace quire::engine
