// The metafile writer: a MuPDF device that turns what is drawn on it into metafile records.
#pragma once

#include <mupdf/fitz.h>

#include <cstdint>

#include "engine/convert/emf/emit.h"

namespace quire::engine::emf {

/// Inside `Mu`: a device that writes to `out` a metafile of a page `size` points wide and high. It takes what `list`
/// draws, in the page's space scaled by `kUnitsPerPoint`, with no scissor and with `cookie`; closing it ends the
/// metafile.
fz_device* NewWriter(fz_context* ctx, fz_buffer* out, fz_point size, fz_display_list* list, const fz_cookie* cookie);

// The pieces that the device writes with, each a few records.

/// The header, 108 bytes at the start of `out`, for a page of `units` and what has been written so far.
void WriteHeader(Emitter& emit, fz_rect units, std::uint32_t bytes, std::uint32_t records);
/// BEGINPATH, the path's figures through `ctm`, ENDPATH.
void WritePath(Emitter& emit, const fz_path* path, fz_matrix ctm);
/// Whether every glyph of `text` has an outline that `WriteGlyphs` can write.
bool HasOutlines(fz_context* ctx, const fz_text* text);
/// BEGINPATH, the outlines of the glyphs of `text` through `ctm`, ENDPATH.
void WriteGlyphs(Emitter& emit, const fz_text* text, fz_matrix ctm);
/// A solid brush or pen of `color`, made and selected as object 1; `Release` selects a stock object in its place
/// and deletes it.
void SelectBrush(Emitter& emit, std::uint32_t color);
void SelectPen(Emitter& emit, const fz_stroke_state* stroke, fz_matrix ctm, std::uint32_t color);
void ReleaseBrush(Emitter& emit);
void ReleasePen(Emitter& emit);
/// The colour of `color` in `space`, as a COLORREF.
std::uint32_t ColorOf(fz_context* ctx, fz_colorspace* space, const float* color, fz_color_params params);
/// An RGB pixmap, with or without alpha (premultiplied), filling the unit square through `ctm`: STRETCHDIBITS,
/// or ALPHABLEND for one with alpha. Nothing for an empty pixmap or one wholly transparent.
void WriteBitmap(Emitter& emit, fz_pixmap* pix, fz_matrix ctm);

}  // namespace quire::engine::emf
