// What the writer's device keeps, shared by its vector half and the half that draws into bitmaps.
#pragma once

#include <mupdf/fitz.h>

#include "engine/convert/emf/emit.h"

namespace quire::engine::emf {

/// A clip that the metafile has saved the device context for, or a group that it draws as if there were none.
struct Layer {
  bool clip;
  fz_rect bounds;  ///< What is left to draw in, in units.
};

/// The writer's answer to a tile: whether it holds it already, at the place in the display list where it came.
struct TileAnswer {
  int at, answer;
};

struct Writer {
  fz_device super;
  Emitter emit;
  fz_rect page;  ///< In units.
  Layer* layers;
  int count, capacity;
  // Drawing into a bitmap: how many of its clips and groups are open (0 when none is under way), its pixmap and
  // the draw device over it, or none when nothing of it can show.
  int depth;
  float scale;
  fz_pixmap* pix;
  fz_device* draw;
  // The page's display list, which the writer is drawing from, and the cookie of that run, whose progress is the
  // place of the call under way; the writer's answer to each tile, `tile_count` of them, in the list's order.
  fz_display_list* list;
  const fz_cookie* cookie;
  TileAnswer* tiles;
  int tile_count, tile_capacity;
};

inline Writer& Of(fz_device* dev) { return *reinterpret_cast<Writer*>(dev); }
/// What is left to draw in: the bounds of the innermost clip, or the page.
inline fz_rect Bounds(const Writer& w) { return w.count ? w.layers[w.count - 1].bounds : w.page; }
void Push(fz_context* ctx, Writer& w, bool clip, fz_rect bounds);

// Drawing into a bitmap: `StartRaster` begins one over `area` (within the clip), whose calls then go to the draw
// device; a clip or group opened there closes there, and `EndRaster` writes the bitmap.
void StartRaster(fz_context* ctx, Writer& w, fz_rect area);
void EndRaster(fz_context* ctx, Writer& w);
inline bool Rastering(const Writer& w) { return w.depth > 0; }
inline void Opened(Writer& w) { ++w.depth; }
void Closed(fz_context* ctx, Writer& w);
/// Draws into the bitmap under way what the display list drew before place `until` in it: what a group that
/// blends lies over.
void DrawBackdrop(fz_context* ctx, Writer& w, int until);

// The calls that only a bitmap can say.
void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor);
void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params);
void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* cs,
                   const float* color, float alpha, fz_color_params params);
void ClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor);
void BeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs, const float* bc,
               fz_color_params params);
void EndMask(fz_context* ctx, fz_device* dev);
void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated, int knockout,
                int blendmode, float alpha);
void EndGroup(fz_context* ctx, fz_device* dev);
int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
              int id);
void EndTile(fz_context* ctx, fz_device* dev);

}  // namespace quire::engine::emf
