// What the XPS writer's parts share: path data, colours and transforms in markup, and images as parts of the
// package. Each runs inside `Mu`: it calls MuPDF and holds only what MuPDF allocates.
#pragma once

#include <mupdf/fitz.h>

#include "engine/convert/xps_device.h"

namespace quire::engine::xps {

/// The figures of `path` through `ctm`, in the abbreviated syntax of path data; answers how many segments.
int AppendFigures(fz_context* ctx, fz_buffer* out, const fz_path* path, fz_matrix ctm);
/// The outlines of every glyph of `text`, through `ctm`; glyphs without one (of Type 3 fonts) are run through
/// `dev` when it is not null. Answers how many segments there were.
int AppendGlyphs(fz_context* ctx, fz_buffer* out, const fz_text* text, fz_matrix ctm, fz_device* dev);
/// ` name="a,b,c,d,e,f"`.
void Matrix(fz_context* ctx, fz_buffer* out, const char* name, fz_matrix m);
/// ` name="#AARRGGBB"`, in sRGB.
void Color(fz_context* ctx, fz_buffer* out, const char* name, fz_colorspace* cs, const float* color, float alpha,
           fz_color_params params);

/// Writes `pix` as the next PNG part of the package, which the page requires; answers its number.
int WriteImage(fz_context* ctx, XpsParts& parts, fz_pixmap* pix);
/// An image brush of part `number` that fills the unit square, perhaps with a transform of its own.
void ImageBrush(fz_context* ctx, fz_buffer* out, int number, fz_pixmap* pix, const char* transform, fz_matrix ctm);
/// `pix` over the unit square of `ctm`, the image's top left at its origin.
void PlaceImage(fz_context* ctx, XpsParts& parts, fz_pixmap* pix, fz_matrix ctm, float alpha);
/// The image's pixels in sRGB or grey, as PNG holds them.
fz_pixmap* PixelsOf(fz_context* ctx, fz_image* image, fz_color_params params);
/// A mask's coverage as the alpha of `rgb`, premultiplied, as MuPDF keeps pixels.
fz_pixmap* Stencil(fz_context* ctx, fz_image* image, const float rgb[3]);
/// How many times each pixel of an image that is not to be smoothed is repeated across and down, so that a reader
/// that smooths every image shows its pixels sharp: enough for each to cover two pixels at the resolution, or 1.
int Enlargement(const XpsParts& parts, const fz_image* image, fz_matrix ctm);
/// `pix` with each pixel repeated `k` times across and down (a new reference to `pix` when `k` is 1).
fz_pixmap* Enlarged(fz_context* ctx, fz_pixmap* pix, int k);
/// Pixels a point for drawing `width` by `height` points into an image at `dpi`, or fewer, so that the image
/// stays within 64 megapixels.
float ScaleFor(double dpi, float width, float height);

}  // namespace quire::engine::xps
