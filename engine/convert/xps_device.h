// A device that writes what a page draws as the markup of an XPS fixed page: paths, clips and glyph outlines as
// geometry, images as PNG parts of the package. A shading is drawn into an image of its own; a page that uses
// what the format cannot say at all (soft masks, blend modes, knockout groups, tiling) is drawn whole into one.
#pragma once

#include <mupdf/fitz.h>

#include "engine/convert/zip_writer.h"

namespace quire::engine {

/// Where the parts of a page go: each image is written as it comes, under a name that the page then refers to.
struct XpsParts {
  ZipWriter* zip;
  int page;          ///< From 1.
  int images = 0;    ///< Written so far, in the whole package.
  double dpi = 150;  ///< For what is drawn into images.
  fz_buffer* markup = nullptr;
  fz_buffer* relations = nullptr;  ///< The page's required resources.
};

/// Inside `Mu`: whether drawing `page` uses what XPS cannot say, so that the page is better drawn as one image.
bool NeedsRaster(fz_context* ctx, fz_page* page, fz_matrix ctm);

/// Inside `Mu`: the page's content, drawn through `ctm` (to points, y down), appended to `parts.markup`.
void WriteVectors(fz_context* ctx, fz_page* page, fz_matrix ctm, XpsParts& parts);
/// Inside `Mu`: the page drawn whole into one image of `width` by `height` points.
void WriteRaster(fz_context* ctx, fz_page* page, fz_matrix ctm, float width, float height, XpsParts& parts);

}  // namespace quire::engine
