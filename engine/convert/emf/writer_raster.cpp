// The writer's bitmaps: what a metafile cannot say (shadings, transparency, groups that blend, soft masks, tiles,
// glyphs without outlines) drawn by MuPDF's draw device into a bitmap that takes its place, at 150 dots per inch.
#include <algorithm>
#include <cmath>

#include "engine/convert/emf/writer.h"
#include "engine/convert/emf/writer_state.h"

namespace quire::engine::emf {
namespace {

/// The resolution of what is drawn into bitmaps, and the most pixels that one may have.
constexpr float kRasterDpi = 150;
// At four bytes a pixel (red, green, blue and alpha), a bitmap of this size takes 64 MB.
constexpr float kMaxRasterPixels = 1 << 24;

}  // namespace

void Push(fz_context* ctx, Writer& w, bool clip, fz_rect bounds) {
  if (w.count == w.capacity) {
    w.capacity = std::max(16, w.capacity * 2);
    w.layers = fz_realloc_array(ctx, w.layers, w.capacity, Layer);
  }
  // Taken before `count` goes up, while `Bounds` still answers for the enclosing layer; a layer so
  // never reaches outside the one around it.
  const fz_rect within = fz_intersect_rect(bounds, Bounds(w));
  w.layers[w.count++] = {clip, within};
}

void StartRaster(fz_context* ctx, Writer& w, fz_rect area) {
  // Set before the early returns: when nothing of `area` can show, `draw` stays null but the
  // raster counts as under way, so calls inside it draw nothing and their closings still match.
  w.depth = 1;
  const fz_rect region = fz_intersect_rect(area, Bounds(w));
  if (fz_is_empty_rect(region)) return;
  float scale = kRasterDpi / (72 * kUnitsPerPoint);
  const float pixels = (region.x1 - region.x0) * (region.y1 - region.y0) * scale * scale;
  // Pixels grow with the square of the scale, hence the root: a region with four times too many
  // gets half the scale.
  if (pixels > kMaxRasterPixels) scale *= std::sqrt(kMaxRasterPixels / pixels);
  const fz_irect box = fz_round_rect(fz_transform_rect(region, fz_scale(scale, scale)));
  if (fz_is_empty_irect(box)) return;
  w.scale = scale;
  w.pix = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 1);
  fz_clear_pixmap(ctx, w.pix);
  w.draw = fz_new_draw_device(ctx, fz_scale(scale, scale), w.pix);
}

void EndRaster(fz_context* ctx, Writer& w) {
  fz_pixmap* pix = w.pix;
  fz_device* draw = w.draw;
  // The writer lets go of both before anything below can throw, so a failure drops them once and
  // leaves no raster under way.
  w.pix = nullptr, w.draw = nullptr, w.depth = 0;
  if (!pix) return;
  fz_try(ctx) {
    fz_close_device(ctx, draw);
    const float s = w.scale;
    // Maps the unit square back to units: at a scale of 0.5, a pixmap 100 pixels wide from x = 20
    // covers 200 units from x = 40.
    WriteBitmap(w.emit, pix, {pix->w / s, 0, 0, pix->h / s, pix->x / s, pix->y / s});
  }
  fz_always(ctx) {
    fz_drop_device(ctx, draw);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

void Closed(fz_context* ctx, Writer& w) {
  if (--w.depth == 0) EndRaster(ctx, w);
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor) {
  Writer& w = Of(dev);
  // `StartRaster` leaves a depth of 1, which suits a call that stands alone. A clip takes it back,
  // because `Opened` counts the clip itself, and the raster ends when that clip closes.
  if (!Rastering(w)) StartRaster(ctx, w, Bounds(w)), --w.depth;
  if (w.draw) fz_clip_stroke_text(ctx, w.draw, text, stroke, ctm, scissor);
  Opened(w);
}

void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params) {
  Writer& w = Of(dev);
  const bool alone = !Rastering(w);
  if (alone) StartRaster(ctx, w, fz_bound_shade(ctx, shade, ctm));
  if (w.draw) fz_fill_shade(ctx, w.draw, shade, ctm, alpha, params);
  if (alone) EndRaster(ctx, w);
}

void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* cs,
                   const float* color, float alpha, fz_color_params params) {
  Writer& w = Of(dev);
  const bool alone = !Rastering(w);
  if (alone) StartRaster(ctx, w, fz_transform_rect(fz_unit_rect, ctm));
  if (w.draw) fz_fill_image_mask(ctx, w.draw, image, ctm, cs, color, alpha, params);
  if (alone) EndRaster(ctx, w);
}

void ClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor) {
  Writer& w = Of(dev);
  if (!Rastering(w)) StartRaster(ctx, w, fz_transform_rect(fz_unit_rect, ctm)), --w.depth;
  if (w.draw) fz_clip_image_mask(ctx, w.draw, image, ctm, scissor);
  Opened(w);
}

void BeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs, const float* bc,
               fz_color_params params) {
  Writer& w = Of(dev);
  if (!Rastering(w)) StartRaster(ctx, w, Bounds(w)), --w.depth;
  if (w.draw) fz_begin_mask(ctx, w.draw, area, luminosity, cs, bc, params);
  Opened(w);
}

void EndMask(fz_context* ctx, fz_device* dev) {
  Writer& w = Of(dev);
  // The depth stays as it is: in MuPDF a finished mask goes on as a clip, until the pop that
  // closes it.
  if (w.draw) fz_end_mask(ctx, w.draw);
}

void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated, int knockout,
                int blendmode, float alpha) {
  Writer& w = Of(dev);
  // With no raster under way, an opaque group of this kind only adds a layer; inside a raster it
  // goes to the draw device and counts in `depth` instead.
  if (!Rastering(w) && alpha >= 1 && blendmode == FZ_BLEND_NORMAL && !knockout) return Push(ctx, w, false, area);
  if (!Rastering(w)) {
    StartRaster(ctx, w, area), --w.depth;
    // The group blends with what the calls before it drew.
    if (w.draw && blendmode != FZ_BLEND_NORMAL) DrawBackdrop(ctx, w, w.cookie->progress);
  }
  // Begun only once the backdrop is in the bitmap, since the blend mode works on the pixels
  // already there.
  if (w.draw) fz_begin_group(ctx, w.draw, area, cs, isolated, knockout, blendmode, alpha);
  Opened(w);
}

void EndGroup(fz_context* ctx, fz_device* dev) {
  Writer& w = Of(dev);
  if (!Rastering(w)) {
    // A group opened in a raster closes before the depth is back at 0, so this one was pushed as a
    // layer.
    if (w.count > 0) --w.count;
    return;
  }
  if (w.draw) fz_end_group(ctx, w.draw);
  Closed(ctx, w);
}

int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
              int id) {
  Writer& w = Of(dev);
  // The tiles fill the clip: `area` is in the pattern's space.
  if (!Rastering(w)) StartRaster(ctx, w, Bounds(w)), --w.depth;
  Opened(w);
  // 1 tells MuPDF that the tile is already held, so it skips the contents, which have no device to
  // go to.
  const int answer = w.draw ? fz_begin_tile_id(ctx, w.draw, area, view, xstep, ystep, ctm, id) : 1;
  if (w.tile_count == w.tile_capacity) {
    w.tile_capacity = std::max(16, w.tile_capacity * 2);
    w.tiles = fz_realloc_array(ctx, w.tiles, w.tile_capacity, TileAnswer);
  }
  w.tiles[w.tile_count++] = {w.cookie->progress, answer};
  return answer;
}

void EndTile(fz_context* ctx, fz_device* dev) {
  Writer& w = Of(dev);
  if (!Rastering(w)) return;
  if (w.draw) fz_end_tile(ctx, w.draw);
  Closed(ctx, w);
}

}  // namespace quire::engine::emf
