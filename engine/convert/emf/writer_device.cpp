// The writer's device: paths, clips and glyph outlines as metafile paths, images as bitmaps; what a metafile cannot
// say goes to a bitmap (writer_raster.cpp).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/convert/emf/records.h"
#include "engine/convert/emf/writer.h"
#include "engine/convert/emf/writer_state.h"

namespace quire::engine::emf {
namespace {

// The brush or pen is selected before the path is written: GDI takes the one selected when the path is filled, but
// simpler players take the one selected when it is made.

/// Fills what `write` writes as a path.
template <typename Path>
void Fill(Writer& w, bool even_odd, std::uint32_t color, Path write) {
  // The fill rule is state of the device context and no field of FILLPATH, so it is set again for
  // each fill.
  w.emit.Simple(kSetPolyFillMode, {even_odd ? kAlternate : kWinding});
  SelectBrush(w.emit, color);
  write();
  w.emit.Begin(kFillPath);
  w.emit.Bounds(Bounds(w));
  w.emit.End();
  // Frees the brush's object number, which the next fill uses again.
  ReleaseBrush(w.emit);
}

/// Strokes what `write` writes as a path.
template <typename Path>
void Stroke(Writer& w, const fz_stroke_state* stroke, fz_matrix ctm, std::uint32_t color, Path write) {
  SelectPen(w.emit, stroke, ctm, color);
  write();
  w.emit.Begin(kStrokePath);
  w.emit.Bounds(Bounds(w));
  w.emit.End();
  ReleasePen(w.emit);
}

/// The path written just now, with the fill rule given, as the clip within the one before; nothing shows where
/// `bounds` is empty. The caller has saved the device context (SAVEDC) for it.
void ClipToPath(Writer& w, bool even_odd, fz_rect bounds) {
  // The path becomes a region under the fill mode in force, so the mode has to be set before
  // SELECTCLIPPATH.
  w.emit.Simple(kSetPolyFillMode, {even_odd ? kAlternate : kWinding});
  w.emit.Begin(kSelectClipPath);
  w.emit.U32(kRgnAnd);
  w.emit.End();
  // A rectangle without area leaves an empty clip whatever a player makes of an empty path, and
  // what is drawn up to the matching RESTOREDC stays hidden.
  if (fz_is_empty_rect(bounds)) w.emit.Simple(kIntersectClipRect, {0, 0, 0, 0});
}

// An opaque fill outside a bitmap becomes records. With alpha 0.5, which FILLPATH has no field
// for, the path gets a bitmap of its own, begun and ended here. Inside a bitmap that an earlier
// call opened, it is only drawn there, whatever its alpha.
void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_colorspace* cs,
              const float* color, float alpha, fz_color_params params) {
  Writer& w = Of(dev);
  if (!Rastering(w) && alpha >= 1) {
    Fill(w, even_odd, ColorOf(ctx, cs, color, params), [&] { WritePath(w.emit, path, ctm); });
    return;
  }
  // Asked before StartRaster, since only a bitmap begun by this call may be ended by it; one that
  // was open already has more to take.
  const bool alone = !Rastering(w);
  if (alone) StartRaster(ctx, w, fz_bound_path(ctx, path, nullptr, ctm));
  // There may be no device to draw on even while a bitmap is open; the drawing is then dropped,
  // but the begin and end still pair up.
  if (w.draw) fz_fill_path(ctx, w.draw, path, even_odd, ctm, cs, color, alpha, params);
  if (alone) EndRaster(ctx, w);
}

void StrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  Writer& w = Of(dev);
  if (!Rastering(w) && alpha >= 1) {
    Stroke(w, stroke, ctm, ColorOf(ctx, cs, color, params), [&] { WritePath(w.emit, path, ctm); });
    return;
  }
  const bool alone = !Rastering(w);
  // With the stroke passed, the bounds take in the line's width; those of the bare path would cut
  // off its outer half.
  if (alone) StartRaster(ctx, w, fz_bound_path(ctx, path, stroke, ctm));
  if (w.draw) fz_stroke_path(ctx, w.draw, path, stroke, ctm, cs, color, alpha, params);
  if (alone) EndRaster(ctx, w);
}

// Outside a bitmap, the clip is a SAVEDC and a layer marked as a clip, which PopClip answers with
// one RESTOREDC. Inside one, the bitmap's device clips, and the level is counted even without a
// device so that its pop finds a match.
void ClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_rect scissor) {
  Writer& w = Of(dev);
  if (Rastering(w)) {
    if (w.draw) fz_clip_path(ctx, w.draw, path, even_odd, ctm, scissor);
    return Opened(w);
  }
  // Clips nest, so the new bounds lie within the old: a path from 0 to 100 across, in a clip from
  // 50 to 200, leaves 50 to 100.
  const fz_rect bounds = fz_intersect_rect(fz_bound_path(ctx, path, nullptr, ctm), Bounds(w));
  // Saved before the clip narrows, because an intersected clip can be widened again only by
  // restoring the earlier state.
  w.emit.Simple(kSaveDc, {});
  Push(ctx, w, true, bounds);
  WritePath(w.emit, path, ctm);
  ClipToPath(w, even_odd, bounds);
}

void ClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor) {
  Writer& w = Of(dev);
  if (Rastering(w)) {
    if (w.draw) fz_clip_stroke_path(ctx, w.draw, path, stroke, ctm, scissor);
    return Opened(w);
  }
  const fz_rect bounds = fz_intersect_rect(fz_bound_path(ctx, path, stroke, ctm), Bounds(w));
  w.emit.Simple(kSaveDc, {});
  Push(ctx, w, true, bounds);
  WritePath(w.emit, path, ctm);
  // WIDENPATH replaces the path with the area this pen would cover, so width, caps, joins and
  // dashes count here while the colour does not.
  SelectPen(w.emit, stroke, ctm, 0);
  w.emit.Simple(kWidenPath, {});
  ReleasePen(w.emit);
  // Nonzero, because the widened outline can overlap itself, and even-odd would open holes there.
  ClipToPath(w, false, bounds);
}

// One span without outlines sends the whole text to a bitmap. The glyphs written as records form a
// single path, filled nonzero so that overlapping glyphs do not cancel each other out.
void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
              const float* color, float alpha, fz_color_params params) {
  Writer& w = Of(dev);
  if (!Rastering(w) && alpha >= 1 && HasOutlines(ctx, text)) {
    Fill(w, false, ColorOf(ctx, cs, color, params), [&] { WriteGlyphs(w.emit, text, ctm); });
    return;
  }
  const bool alone = !Rastering(w);
  if (alone) StartRaster(ctx, w, fz_bound_text(ctx, text, nullptr, ctm));
  if (w.draw) fz_fill_text(ctx, w.draw, text, ctm, cs, color, alpha, params);
  if (alone) EndRaster(ctx, w);
}

// The pen is scaled by `ctm` alone; the font size sits in each span's own matrix and does not
// thicken the line.
void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  Writer& w = Of(dev);
  if (!Rastering(w) && alpha >= 1 && HasOutlines(ctx, text)) {
    Stroke(w, stroke, ctm, ColorOf(ctx, cs, color, params), [&] { WriteGlyphs(w.emit, text, ctm); });
    return;
  }
  const bool alone = !Rastering(w);
  if (alone) StartRaster(ctx, w, fz_bound_text(ctx, text, stroke, ctm));
  if (w.draw) fz_stroke_text(ctx, w.draw, text, stroke, ctm, cs, color, alpha, params);
  if (alone) EndRaster(ctx, w);
}

void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
  Writer& w = Of(dev);
  if (!Rastering(w) && HasOutlines(ctx, text)) {
    const fz_rect bounds = fz_intersect_rect(fz_bound_text(ctx, text, nullptr, ctm), Bounds(w));
    w.emit.Simple(kSaveDc, {});
    Push(ctx, w, true, bounds);
    WriteGlyphs(w.emit, text, ctm);
    ClipToPath(w, false, bounds);
    return;
  }
  // Unlike a fill's, this bitmap is not ended before the call returns: what the clip encloses is
  // still to be drawn into it, and the clip's pop goes to the same device.
  if (!Rastering(w)) StartRaster(ctx, w, Bounds(w)), --w.depth;
  if (w.draw) fz_clip_text(ctx, w.draw, text, ctm, scissor);
  Opened(w);
}

/// The image's pixels in RGB, or none when it has no colours of its own.
fz_pixmap* RgbPixels(fz_context* ctx, fz_image* image, fz_matrix ctm, fz_color_params params) {
  // With none returned, FillImage draws the image through a bitmap. An image with a mask goes that
  // way too, as its own pixels do not say where it is transparent.
  if (image->imagemask || image->mask || !image->colorspace) return nullptr;
  // The call may change the matrix it is handed. `ctm` is a copy, so the caller still places the
  // bitmap by the matrix it had.
  fz_pixmap* pix = fz_get_pixmap_from_image(ctx, image, nullptr, &ctm, nullptr, nullptr);
  // WriteBitmap writes nothing for a pixmap without exactly three colour components, so any other
  // space is converted first. The caller owns whichever pixmap comes back.
  if (pix->colorspace == fz_device_rgb(ctx) && !pix->seps) return pix;
  fz_pixmap* rgb = nullptr;
  fz_try(ctx) rgb = fz_convert_pixmap(ctx, pix, fz_device_rgb(ctx), nullptr, nullptr, params, 1);
  fz_always(ctx) fz_drop_pixmap(ctx, pix);
  fz_catch(ctx) fz_rethrow(ctx);
  return rgb;
}

void FillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha, fz_color_params params) {
  Writer& w = Of(dev);
  // Tested first, so that an image bound for a bitmap is not decoded here for nothing.
  fz_pixmap* pix = !Rastering(w) && alpha >= 1 ? RgbPixels(ctx, image, ctm, params) : nullptr;
  if (pix) {
    fz_try(ctx) WriteBitmap(w.emit, pix, ctm);
    fz_always(ctx) fz_drop_pixmap(ctx, pix);
    fz_catch(ctx) fz_rethrow(ctx);
    return;
  }
  const bool alone = !Rastering(w);
  if (alone) StartRaster(ctx, w, fz_transform_rect(fz_unit_rect, ctm));
  if (w.draw) fz_fill_image(ctx, w.draw, image, ctm, alpha, params);
  if (alone) EndRaster(ctx, w);
}

void PopClip(fz_context* ctx, fz_device* dev) {
  Writer& w = Of(dev);
  if (Rastering(w)) {
    if (w.draw) fz_pop_clip(ctx, w.draw);
    return Closed(ctx, w);
  }
  // A pop with no layer open is ignored.
  if (w.count == 0) return;
  // Only a clip layer wrote a SAVEDC, so only that kind restores; -1 means the state saved last.
  if (w.layers[--w.count].clip) w.emit.Simple(kRestoreDc, {static_cast<std::uint32_t>(-1)});
}

// The order matters: an open bitmap is ended while the clips around it still hold, then the
// remaining layers are popped, then EOF is written, and the header is filled in last.
void CloseWriter(fz_context* ctx, fz_device* dev) {
  Writer& w = Of(dev);
  if (Rastering(w)) EndRaster(ctx, w);
  while (w.count > 0) PopClip(ctx, dev);
  w.emit.Simple(kEof, {0, 16, 20});  // no palette; its offset; the record's size again
  // Read after EOF, so that the count and the length below include it.
  const std::uint32_t records = w.emit.records();
  fz_buffer* out = w.emit.buffer();
  // The header, written first with nothing counted, now says what followed.
  fz_buffer* header = fz_new_buffer(ctx, 108);
  // An emitter appends, so the header is made in a buffer of its own and copied over the first
  // one. Both have the same length, so no record moves. This needs `out` to have been empty when
  // the writer was made, with the header at its very start.
  fz_try(ctx) {
    Emitter again(ctx, header);
    WriteHeader(again, w.page, static_cast<std::uint32_t>(out->len), records);
    std::memcpy(out->data, header->data, header->len);
  }
  fz_always(ctx) fz_drop_buffer(ctx, header);
  fz_catch(ctx) fz_rethrow(ctx);
}

// Also runs for a writer that was never closed, as after an error. The output buffer, the list and
// the cookie are the caller's and are not dropped.
void DropWriter(fz_context* ctx, fz_device* dev) {
  Writer& w = Of(dev);
  fz_drop_device(ctx, w.draw);
  fz_drop_pixmap(ctx, w.pix);
  fz_free(ctx, w.layers);
  fz_free(ctx, w.tiles);
}

}  // namespace

fz_device* NewWriter(fz_context* ctx, fz_buffer* out, fz_point size, fz_display_list* list, const fz_cookie* cookie) {
  // The memory comes zeroed and no constructor runs, which is why the emitter is built in place
  // below. The list and cookie are kept as bare pointers and must outlive the device.
  Writer* w = fz_new_derived_device(ctx, Writer);
  new (&w->emit) Emitter(ctx, out);
  w->page = {0, 0, size.x * kUnitsPerPoint, size.y * kUnitsPerPoint};
  w->list = list;
  w->cookie = cookie;
  // The replay of a backdrop takes the same calls, and no others.
  fz_device& d = w->super;
  d.close_device = CloseWriter;
  d.drop_device = DropWriter;
  d.fill_path = FillPath;
  d.stroke_path = StrokePath;
  d.clip_path = ClipPath;
  d.clip_stroke_path = ClipStrokePath;
  d.fill_text = FillText;
  d.stroke_text = StrokeText;
  d.clip_text = ClipText;
  d.clip_stroke_text = ClipStrokeText;
  d.fill_shade = FillShade;
  d.fill_image = FillImage;
  d.fill_image_mask = FillImageMask;
  d.clip_image_mask = ClipImageMask;
  d.pop_clip = PopClip;
  d.begin_mask = BeginMask;
  d.end_mask = EndMask;
  d.begin_group = BeginGroup;
  d.end_group = EndGroup;
  d.begin_tile = BeginTile;
  d.end_tile = EndTile;
  fz_try(ctx) {
    // Holds the header's place with zero counts until CloseWriter knows them.
    WriteHeader(w->emit, w->page, 0, 0);
    w->emit.Simple(kSetBkMode, {1});          // transparent
    w->emit.Simple(kSetStretchBltMode, {4});  // halftone
  }
  fz_catch(ctx) {
    // Dropped without being closed, so no EOF is written; `out` stays with the caller.
    fz_drop_device(ctx, &w->super);
    fz_rethrow(ctx);
  }
  return &w->super;
}

}  // namespace quire::engine::emf
