// Placing the pixels of a drawing on a page of its document, as an image.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>

namespace quire::engine {

/// Pixels and where they go.
struct PagePlacement {
  pdf_document* pdf;
  pdf_obj* page;  ///< Null for a new page at the end.
  fz_rect rect;
  bool keep_ratio;
  int width;
  int height;
  const std::uint8_t* rgb;
};

/// Inside `Mu`: the image drawn over what the page shows, in `at.rect`, the page's old content kept in a save and
/// restore of its own.
void PlaceOnPage(fz_context* ctx, const PagePlacement& at);
/// Inside `Mu`: a new page of `at.rect` at the end, with the image filling it.
void PlaceOnNewPage(fz_context* ctx, const PagePlacement& at);

}  // namespace quire::engine
