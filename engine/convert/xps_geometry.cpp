// Geometry, colours and transforms, in the markup of fixed pages.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/convert/xps_markup.h"

namespace quire::engine::xps {
namespace {

// Writes path and glyph outlines, matrices and colours as the text of markup attributes. MuPDF
// walks a path and calls the functions of kWalker for its steps, passing a Walk that carries the
// buffer, the matrix and a running count. AppendFigures and AppendGlyphs each start such a Walk
// and answer its count, by which callers recognise an empty outline.
struct Walk {
  fz_buffer* out;
  fz_matrix ctm;
  // Counts points written: a curve adds 3 and a close adds none. The callers only test it against
  // 0.
  int segments;
};

/// A coordinate to a hundredth of a point, as short as it can be written.
void Coordinate(fz_context* ctx, fz_buffer* out, float v) {
  char text[32];
  // Rounding in double lets the shortest form come out clean: 12.3456 is written as 12.35 and 72
  // as 72.
  const auto end = std::to_chars(text, text + sizeof text, std::round(v * 100.0) / 100.0).ptr;
  fz_append_data(ctx, out, text, static_cast<std::size_t>(end - text));
}

void Point(fz_context* ctx, Walk* walk, const char* op, float x, float y) {
  const fz_point p = fz_transform_point_xy(x, y, walk->ctm);
  fz_append_string(ctx, walk->out, op);
  Coordinate(ctx, walk->out, p.x);
  fz_append_byte(ctx, walk->out, ',');
  Coordinate(ctx, walk->out, p.y);
  ++walk->segments;
}

// The null entries are the optional steps (quadratics, shorthand curves, rectangles), which MuPDF
// then breaks down into the four given here.
constexpr fz_path_walker kWalker = {
    [](fz_context* ctx, void* arg, float x, float y) { Point(ctx, static_cast<Walk*>(arg), " M", x, y); },
    [](fz_context* ctx, void* arg, float x, float y) { Point(ctx, static_cast<Walk*>(arg), " L", x, y); },
    [](fz_context* ctx, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
      auto* walk = static_cast<Walk*>(arg);
      Point(ctx, walk, " C", x1, y1);
      Point(ctx, walk, " ", x2, y2);
      Point(ctx, walk, " ", x3, y3);
    },
    [](fz_context* ctx, void* arg) { fz_append_string(ctx, static_cast<Walk*>(arg)->out, " Z"); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

/// The outline of one glyph, through `trm` then `ctm`, added to `walk`; false for a glyph without one.
bool AppendGlyph(fz_context* ctx, Walk& walk, fz_font* font, int gid, fz_matrix trm) {
  fz_path* outline = fz_outline_glyph(ctx, font, gid, trm);
  if (!outline) return false;
  fz_try(ctx) fz_walk_path(ctx, outline, &kWalker, &walk);
  fz_always(ctx) fz_drop_path(ctx, outline);
  fz_catch(ctx) fz_rethrow(ctx);
  return true;
}

}  // namespace

int AppendFigures(fz_context* ctx, fz_buffer* out, const fz_path* path, fz_matrix ctm) {
  Walk walk{out, ctm, 0};
  fz_walk_path(ctx, path, &kWalker, &walk);
  return walk.segments;
}

int AppendGlyphs(fz_context* ctx, fz_buffer* out, const fz_text* text, fz_matrix ctm, fz_device* dev) {
  Walk walk{out, ctm, 0};
  for (const fz_text_span* span = text->head; span; span = span->next) {
    for (int i = 0; i < span->len; ++i) {
      const fz_text_item& item = span->items[i];
      // A negative glyph marks a character that has no glyph of its own, such as the later letters
      // of a ligature.
      if (item.gid < 0) continue;
      fz_matrix trm = span->trm;
      // The span's matrix gives size and slant; the position comes from each item.
      trm.e = item.x;
      trm.f = item.y;
      if (!AppendGlyph(ctx, walk, span->font, item.gid, trm) && dev && span->font->t3procs) {
        // This bypasses the Walk, so `ctm` is joined in here and nothing is counted: text wholly
        // in Type 3 fonts answers 0 although it was drawn.
        fz_run_t3_glyph(ctx, span->font, item.gid, fz_concat(trm, ctm), dev);
      }
    }
  }
  return walk.segments;
}

void Matrix(fz_context* ctx, fz_buffer* out, const char* name, fz_matrix m) {
  fz_append_printf(ctx, out, " %s=\"%g,%g,%g,%g,%g,%g\"", name, m.a, m.b, m.c, m.d, m.e, m.f);
}

void Color(fz_context* ctx, fz_buffer* out, const char* name, fz_colorspace* cs, const float* color, float alpha,
           fz_color_params params) {
  float rgb[3] = {0, 0, 0};
  if (cs) fz_convert_color(ctx, cs, color, fz_device_rgb(ctx), rgb, nullptr, params);
  fz_append_printf(ctx, out, " %s=\"#", name);
  for (const float v : {alpha, rgb[0], rgb[1], rgb[2]}) {
    // An alpha of 0.5 gives 127.5, rounded to 128 and written as "80". The clamp keeps each value
    // to two digits.
    const int byte = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    fz_append_byte(ctx, out, "0123456789ABCDEF"[byte >> 4]);
    fz_append_byte(ctx, out, "0123456789ABCDEF"[byte & 15]);
  }
  fz_append_byte(ctx, out, '"');
}

}  // namespace quire::engine::xps
