// Callbacks of MuPDF's device: they run inside its frames, so they hold only what MuPDF allocates and frees.
#include "engine/convert/xps_device.h"

#include <algorithm>
#include <cmath>

#include "engine/convert/xps_markup.h"

namespace quire::engine {
namespace {

using namespace xps;

// Turns MuPDF's drawing calls for one page into fixed-page markup, all appended to one buffer.
// WriteVectors makes the device, sets its callbacks and runs the page through it, and each
// callback finds the shared XpsParts through the device pointer. Paths and glyph outlines are
// written as Path elements, while images and shadings are first written as PNG parts and then
// referred to by number. Clips and groups open a Canvas that a later callback closes, so the
// markup nests as MuPDF's calls do.
struct Device {
  // Must stay the first member: MuPDF hands callbacks a pointer to this base, and `Of` casts it
  // straight back to the whole Device.
  fz_device super;
  XpsParts* parts;
  // The page's bounds after the page matrix, in the space the callbacks draw in; FillShade crops
  // to it.
  fz_rect page;
};

Device* Of(fz_device* dev) { return reinterpret_cast<Device*>(dev); }
fz_buffer* Out(fz_device* dev) { return Of(dev)->parts->markup; }

// The callbacks.

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_colorspace* cs,
              const float* color, float alpha, fz_color_params params) {
  fz_buffer* out = Out(dev);
  // In XPS path data "F 0" is the even-odd rule and "F 1" the nonzero rule, hence the inverted
  // look of the test.
  fz_append_printf(ctx, out, "<Path Data=\"F %d", even_odd ? 0 : 1);
  // A path without segments still gets a bare move, so that Data holds a figure and not just the
  // fill rule.
  if (!AppendFigures(ctx, out, path, ctm)) fz_append_string(ctx, out, " M 0,0");
  fz_append_byte(ctx, out, '"');
  Color(ctx, out, "Fill", cs, color, alpha, params);
  fz_append_string(ctx, out, "/>");
}

const char* Cap(int cap) {
  switch (cap) {
    case FZ_LINECAP_ROUND: return "Round";
    case FZ_LINECAP_SQUARE: return "Square";
    case FZ_LINECAP_TRIANGLE: return "Triangle";
    default: return "Flat";
  }
}

/// `scale` turns the stroke's units into those of the path; `ctm` takes the path onto the page.
void StrokeAttributes(fz_context* ctx, fz_buffer* out, const fz_stroke_state* stroke, float scale, fz_matrix ctm) {
  // A width of 0 is the thinnest line that can be drawn: a quarter of a point on the page.
  const float expansion = fz_matrix_expansion(ctm);
  // Under a matrix that doubles lengths, a width of 0 becomes 0.25 / 2 = 0.125, which
  // RenderTransform brings back to 0.25 on the page. A matrix that flattens everything has an
  // expansion of 0 and would divide by zero, so it gets 0.25 as it is.
  const float width = stroke->linewidth > 0 ? stroke->linewidth * scale : expansion > 0 ? 0.25f / expansion : 0.25f;
  const char* join = stroke->linejoin == FZ_LINEJOIN_ROUND   ? "Round"
                     : stroke->linejoin == FZ_LINEJOIN_BEVEL ? "Bevel"
                                                             : "Miter";
  // XPS takes no miter limit below 1, so smaller values are raised to it.
  fz_append_printf(ctx, out,
                   " StrokeThickness=\"%g\" StrokeStartLineCap=\"%s\" StrokeEndLineCap=\"%s\" "
                   "StrokeDashCap=\"%s\" StrokeLineJoin=\"%s\" StrokeMiterLimit=\"%g\"",
                   width, Cap(stroke->start_cap), Cap(stroke->end_cap), Cap(stroke->dash_cap), join,
                   std::max(1.0f, stroke->miterlimit));
  if (stroke->dash_len > 0) {
    // Dashes count in widths of the line.
    fz_append_string(ctx, out, " StrokeDashArray=\"");
    for (int i = 0; i < stroke->dash_len; ++i) {
      fz_append_printf(ctx, out, i ? " %g" : "%g", stroke->dash_list[i] * scale / width);
    }
    fz_append_printf(ctx, out, "\" StrokeDashOffset=\"%g\"", -stroke->dash_phase * scale / width);
  }
}

void StrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  fz_buffer* out = Out(dev);
  fz_append_string(ctx, out, "<Path Data=\"");
  // The figures stay in the path's own units and `ctm` goes into RenderTransform, so that a matrix
  // that scales unevenly distorts the pen along with the path. Transforming the points here as
  // well would apply `ctm` twice.
  if (!AppendFigures(ctx, out, path, fz_identity)) fz_append_string(ctx, out, " M 0,0");
  fz_append_byte(ctx, out, '"');
  Matrix(ctx, out, "RenderTransform", ctm);
  Color(ctx, out, "Stroke", cs, color, alpha, params);
  StrokeAttributes(ctx, out, stroke, 1, ctm);
  fz_append_string(ctx, out, "/>");
}

/// A canvas clipped to the figures that `append` writes (in page space), with the fill rule given.
template <typename Append>
void PushClip(fz_context* ctx, fz_device* dev, int even_odd, Append append) {
  fz_buffer* out = Out(dev);
  // The canvas is left open on return: whatever is drawn until the matching PopClip becomes its
  // child, and nested canvases intersect their clips.
  fz_append_printf(ctx, out, "<Canvas Clip=\"F %d", even_odd ? 0 : 1);
  if (!append(out)) fz_append_string(ctx, out, " M 0,0 Z");  // Nothing shows through an empty clip.
  fz_append_string(ctx, out, "\">");
}

void PushBoxClip(fz_context* ctx, fz_device* dev, fz_rect box) {
  PushClip(ctx, dev, 0, [&](fz_buffer* out) {
    // Answering 0 makes PushClip write its empty figure, so an empty box hides everything instead
    // of leaving the clip out.
    if (fz_is_empty_rect(box)) return 0;
    fz_append_printf(ctx, out, " M%g,%g L%g,%g %g,%g %g,%g Z", box.x0, box.y0, box.x1, box.y0, box.x1, box.y1, box.x0,
                     box.y1);
    return 1;
  });
}

void ClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_rect) {
  PushClip(ctx, dev, even_odd, [&](fz_buffer* out) { return AppendFigures(ctx, out, path, ctm); });
}

/// A stroke as a clip: XPS has no geometry for it, so its bounds stand in for it.
void ClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect) {
  // Passing the stroke makes the bounds take in the line's width, and `ctm` puts them in page
  // space, where PushBoxClip expects them.
  PushBoxClip(ctx, dev, fz_bound_path(ctx, path, stroke, ctm));
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
              const float* color, float alpha, fz_color_params params) {
  // The outlines are gathered apart because AppendGlyphs may run Type 3 glyphs through `dev`, and
  // their callbacks append whole elements to the page's markup. Written there directly, those
  // would land inside the open Data attribute. It also lets text without outlines write no Path at
  // all.
  fz_buffer* figures = fz_new_buffer(ctx, 1024);
  fz_try(ctx) {
    if (AppendGlyphs(ctx, figures, text, ctm, dev)) {
      fz_buffer* out = Out(dev);
      fz_append_string(ctx, out, "<Path Data=\"F 1");
      fz_append_buffer(ctx, out, figures);
      fz_append_byte(ctx, out, '"');
      Color(ctx, out, "Fill", cs, color, alpha, params);
      fz_append_string(ctx, out, "/>");
    }
  }
  fz_always(ctx) fz_drop_buffer(ctx, figures);
  fz_catch(ctx) fz_rethrow(ctx);
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  fz_buffer* figures = fz_new_buffer(ctx, 1024);
  fz_try(ctx) {
    // With a null device, glyphs that have no outline are skipped, so Type 3 text is not stroked.
    if (AppendGlyphs(ctx, figures, text, ctm, nullptr)) {
      fz_buffer* out = Out(dev);
      fz_append_string(ctx, out, "<Path Data=\"");
      fz_append_buffer(ctx, out, figures);
      fz_append_byte(ctx, out, '"');
      Color(ctx, out, "Stroke", cs, color, alpha, params);
      StrokeAttributes(ctx, out, stroke, fz_matrix_expansion(ctm), fz_identity);
      fz_append_string(ctx, out, "/>");
    }
  }
  fz_always(ctx) fz_drop_buffer(ctx, figures);
  fz_catch(ctx) fz_rethrow(ctx);
}

void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect) {
  // Writing straight into the Clip attribute works only because the null device keeps Type 3
  // glyphs from adding elements in the middle of it.
  PushClip(ctx, dev, 0, [&](fz_buffer* out) { return AppendGlyphs(ctx, out, text, ctm, nullptr); });
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect) {
  PushBoxClip(ctx, dev, fz_bound_text(ctx, text, stroke, ctm));
}

void FillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha, fz_color_params params) {
  XpsParts& parts = *Of(dev)->parts;
  fz_pixmap* pix = PixelsOf(ctx, image, params);
  fz_pixmap* shown = nullptr;
  // Assigned inside the try and read in the always block, so it must survive MuPDF's longjmp;
  // `pix` is set before the try and needs no such care.
  fz_var(shown);
  fz_try(ctx) {
    // Enlarged answers a reference of its own even when it returns the same pixmap, so both drops
    // below are needed.
    shown = Enlarged(ctx, pix, Enlargement(parts, image, ctm));
    PlaceImage(ctx, parts, shown, ctm, alpha);
  }
  fz_always(ctx) {
    fz_drop_pixmap(ctx, shown);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* cs,
                   const float* color, float alpha, fz_color_params params) {
  // Without a colour space the mask is painted black. The colour is baked into the pixels, while
  // `alpha` is left to PlaceImage's Opacity.
  float rgb[3] = {0, 0, 0};
  if (cs) fz_convert_color(ctx, cs, color, fz_device_rgb(ctx), rgb, nullptr, params);
  fz_pixmap* pix = Stencil(ctx, image, rgb);
  fz_try(ctx) PlaceImage(ctx, *Of(dev)->parts, pix, ctm, alpha);
  fz_always(ctx) fz_drop_pixmap(ctx, pix);
  fz_catch(ctx) fz_rethrow(ctx);
}

void ClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect) {
  const float black[3] = {0, 0, 0};
  XpsParts& parts = *Of(dev)->parts;
  // An opacity mask uses only the alpha of its brush, so the colour given here has no effect.
  fz_pixmap* pix = Stencil(ctx, image, black);
  fz_try(ctx) {
    const int number = WriteImage(ctx, parts, pix);
    fz_append_string(ctx, parts.markup, "<Canvas><Canvas.OpacityMask>");
    // The brush covers just the unit square, so it needs `ctm` as its own transform. It does not
    // tile, so content outside the image is masked away.
    ImageBrush(ctx, parts.markup, number, pix, "Transform", ctm);
    fz_append_string(ctx, parts.markup, "</Canvas.OpacityMask>");
  }
  fz_always(ctx) fz_drop_pixmap(ctx, pix);
  fz_catch(ctx) fz_rethrow(ctx);
}

// Each clip callback opens exactly one Canvas, whether by Clip or by OpacityMask, so one end tag
// closes either kind.
void PopClip(fz_context* ctx, fz_device* dev) { fz_append_string(ctx, Out(dev), "</Canvas>"); }

/// A shading, drawn into an image over the part of it that can show.
void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params) {
  Device* self = Of(dev);
  fz_rect area = fz_intersect_rect(fz_bound_shade(ctx, shade, ctm), self->page);
  // MuPDF keeps the bounds of the open clips on this stack; the innermost one limits how much has
  // to be drawn.
  if (dev->container_len > 0) area = fz_intersect_rect(area, dev->container[dev->container_len - 1].scissor);
  if (fz_is_empty_rect(area)) return;
  const float scale = ScaleFor(self->parts->dpi, area.x1 - area.x0, area.y1 - area.y0);
  // The box keeps its offset from the page's origin, so the shading is drawn at its usual
  // coordinates. At 150 dpi the scale is about 2.083, and an area from 72 to 144 points covers
  // pixels 150 to 300.
  const fz_irect box = fz_round_rect(fz_transform_rect(area, fz_scale(scale, scale)));
  fz_pixmap* pix = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 1);
  fz_device* draw = nullptr;
  fz_var(draw);
  fz_try(ctx) {
    // Pixels that the shading does not paint stay transparent.
    fz_clear_pixmap(ctx, pix);
    draw = fz_new_draw_device(ctx, fz_scale(scale, scale), pix);
    // `alpha` is applied here, which is why PlaceImage below gets 1; passing it to both would fade
    // the shading twice.
    fz_fill_shade(ctx, draw, shade, ctm, alpha, params);
    fz_close_device(ctx, draw);
    // Built from the rounded box and not from `area`, so that the pixels are not stretched: 150 /
    // 2.083 gives back 72 points, placed at 72.
    const fz_matrix placed = {
        (box.x1 - box.x0) / scale, 0, 0, (box.y1 - box.y0) / scale, box.x0 / scale, box.y0 / scale};
    PlaceImage(ctx, *self->parts, pix, placed, 1);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, draw);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) fz_rethrow(ctx);
}

void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect, fz_colorspace*, int, int, int, float alpha) {
  // Of the group's properties only its alpha reaches the markup.
  fz_append_printf(ctx, Out(dev), "<Canvas Opacity=\"%g\">", alpha);
}

void EndGroup(fz_context* ctx, fz_device* dev) { fz_append_string(ctx, Out(dev), "</Canvas>"); }

}  // namespace

void WriteVectors(fz_context* ctx, fz_page* page, fz_matrix ctm, XpsParts& parts) {
  // Callbacks not assigned below stay null, and MuPDF skips them. The page must have no soft mask,
  // since MuPDF ends one through pop_clip, which would close a Canvas that nothing opened.
  auto* dev = fz_new_derived_device(ctx, Device);
  dev->parts = &parts;
  dev->page = fz_transform_rect(fz_bound_page(ctx, page), ctm);
  dev->super.fill_path = FillPath;
  dev->super.stroke_path = StrokePath;
  dev->super.clip_path = ClipPath;
  dev->super.clip_stroke_path = ClipStrokePath;
  dev->super.fill_text = FillText;
  dev->super.stroke_text = StrokeText;
  dev->super.clip_text = ClipText;
  dev->super.clip_stroke_text = ClipStrokeText;
  dev->super.fill_shade = FillShade;
  dev->super.fill_image = FillImage;
  dev->super.fill_image_mask = FillImageMask;
  dev->super.clip_image_mask = ClipImageMask;
  dev->super.pop_clip = PopClip;
  dev->super.begin_group = BeginGroup;
  dev->super.end_group = EndGroup;
  fz_try(ctx) {
    fz_run_page(ctx, page, &dev->super, ctm, nullptr);
    // Closing belongs to a finished run only; after an error the device is just dropped.
    fz_close_device(ctx, &dev->super);
  }
  fz_always(ctx) fz_drop_device(ctx, &dev->super);
  fz_catch(ctx) fz_rethrow(ctx);
}

}  // namespace quire::engine
