// What the writer says of paths, glyphs, pens, brushes and colours.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/convert/emf/records.h"
#include "engine/convert/emf/writer.h"

namespace quire::engine::emf {
namespace {

// Turns MuPDF paths and text into path records, and makes the header, brushes and pens that go
// with them. Paths and glyph outlines run through one table of callbacks, which gather points of
// one kind in a `Walk` and write each run as a single record. The brush and the pen each have one
// fixed object number, so each must be released before another of its kind is selected.
constexpr std::uint32_t kBrushObject = 1;
// Entry 0 of the handle table is the table's own, so 1 and 2 complete the three handles that the
// header declares; a further object would need that number raised.
constexpr std::uint32_t kPenObject = 2;

/// Points of lines or of curves met in a row, written as one POLYLINETO or POLYBEZIERTO.
struct Walk {
  Emitter* emit;
  fz_matrix ctm;
  fz_point last{};   ///< The current point, in the path's space.
  fz_point start{};  ///< Where the figure began, in the path's space.
  // The record type of the points held; 0 until the first point comes.
  std::uint32_t kind = 0;
  int count = 0;
  // Already transformed, unlike `last` and `start`. 510 is 3 times 170, so a full run of curves
  // ends with a whole curve.
  fz_point points[510];
};

// Does nothing without points, so callers need not check first.
void Flush(Walk& w) {
  if (w.count == 0) return;
  fz_rect bounds = fz_empty_rect;
  for (int i = 0; i < w.count; ++i) bounds = fz_include_point_in_rect(bounds, w.points[i]);
  w.emit->Begin(w.kind);
  w.emit->Bounds(bounds);
  w.emit->U32(static_cast<std::uint32_t>(w.count));
  for (int i = 0; i < w.count; ++i) w.emit->Point(w.points[i]);
  w.emit->End();
  w.count = 0;
}

void Add(Walk& w, std::uint32_t kind, fz_point p) {
  if (w.kind != kind || w.count + 1 > static_cast<int>(std::size(w.points))) Flush(w);
  w.kind = kind;
  w.points[w.count++] = fz_transform_point(p, w.ctm);
}

// Points still held belong to the figure before, so they are written before the move.
void MoveTo(fz_context*, void* arg, float x, float y) {
  Walk& w = *static_cast<Walk*>(arg);
  Flush(w);
  const fz_point p = fz_transform_point_xy(x, y, w.ctm);
  w.emit->Begin(kMoveToEx);
  w.emit->Point(p);
  w.emit->End();
  w.last = w.start = {x, y};
}

void LineTo(fz_context*, void* arg, float x, float y) {
  Walk& w = *static_cast<Walk*>(arg);
  Add(w, kPolylineTo, {x, y});
  w.last = {x, y};
}

// Room for all three is made first, so `Add` cannot flush in mid-curve: 507 points held take three
// more to make 510, and the next curve starts a new record.
void CurveTo(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
  Walk& w = *static_cast<Walk*>(arg);
  // A curve's three points go together.
  if (w.kind != kPolyBezierTo || w.count + 3 > static_cast<int>(std::size(w.points))) Flush(w);
  Add(w, kPolyBezierTo, {x1, y1});
  Add(w, kPolyBezierTo, {x2, y2});
  Add(w, kPolyBezierTo, {x3, y3});
  w.last = {x3, y3};
}

// Raises the quadratic to the same curve as a cubic, each control point two thirds of the way from
// an end to (x1, y1). From (0, 0) by (3, 3) to (6, 0), they are (2, 2) and (4, 2).
void QuadTo(fz_context* ctx, void* arg, float x1, float y1, float x2, float y2) {
  const fz_point p0 = static_cast<Walk*>(arg)->last;
  CurveTo(ctx, arg, p0.x + 2 * (x1 - p0.x) / 3, p0.y + 2 * (y1 - p0.y) / 3, x2 + 2 * (x1 - x2) / 3,
          y2 + 2 * (y1 - y2) / 3, x2, y2);
}

// The first control point is the current point.
void CurveToV(fz_context* ctx, void* arg, float x2, float y2, float x3, float y3) {
  const fz_point p0 = static_cast<Walk*>(arg)->last;
  CurveTo(ctx, arg, p0.x, p0.y, x2, y2, x3, y3);
}

// The second control point is the end point.
void CurveToY(fz_context* ctx, void* arg, float x1, float y1, float x3, float y3) {
  CurveTo(ctx, arg, x1, y1, x3, y3, x3, y3);
}

// CLOSEFIGURE acts on what has been written, so held points go first. The current point then
// returns to the figure's start, where a following quadratic would begin.
void ClosePath(fz_context*, void* arg) {
  Walk& w = *static_cast<Walk*>(arg);
  Flush(w);
  w.emit->Simple(kCloseFigure, {});
  w.last = w.start;
}

// Three sides are drawn and the close supplies the fourth, which gives the last corner a join
// instead of two caps.
void RectTo(fz_context* ctx, void* arg, float x1, float y1, float x2, float y2) {
  MoveTo(ctx, arg, x1, y1);
  LineTo(ctx, arg, x2, y1);
  LineTo(ctx, arg, x2, y2);
  LineTo(ctx, arg, x1, y2);
  ClosePath(ctx, arg);
}

// The order is that of fz_path_walker's fields, with the close before the optional callbacks.
const fz_path_walker kWalker = {MoveTo, LineTo, CurveTo, ClosePath, QuadTo, CurveToV, CurveToY, RectTo};

void Walked(fz_context* ctx, Walk& w, const fz_path* path) {
  fz_walk_path(ctx, path, &kWalker, &w);
  // Writes the last run, which no later callback would flush; it has to come before ENDPATH.
  Flush(w);
}

// `trm` sizes and places the outline within the text, and the walk then applies `ctm`. A glyph
// without an outline adds nothing.
void WriteGlyph(Emitter& emit, fz_font* font, int gid, fz_matrix trm, fz_matrix ctm) {
  fz_context* ctx = emit.ctx();
  fz_path* outline = fz_outline_glyph(ctx, font, gid, trm);
  if (!outline) return;
  Walk w{&emit, ctm};
  fz_try(ctx) Walked(ctx, w, outline);
  fz_always(ctx) fz_drop_path(ctx, outline);
  fz_catch(ctx) fz_rethrow(ctx);
}

}  // namespace

void WriteHeader(Emitter& emit, fz_rect units, std::uint32_t bytes, std::uint32_t records) {
  // The reference device: ten inches square at 1440 units to the inch.
  constexpr std::int32_t kDevice = 14400, kMillimetres = 254;
  // One inch, 1440 units, gives 2540 hundredths of a millimetre.
  constexpr float kHundredthsOfMm = 2540.0f / 1440;
  emit.Begin(kHeader);
  // These bounds include their last unit, hence the 1 taken off.
  emit.Bounds({units.x0, units.y0, units.x1 - 1, units.y1 - 1});
  emit.Coord(units.x0 * kHundredthsOfMm), emit.Coord(units.y0 * kHundredthsOfMm);
  emit.Coord(units.x1 * kHundredthsOfMm), emit.Coord(units.y1 * kHundredthsOfMm);
  emit.U32(kSignature);
  emit.U32(0x10000);
  emit.U32(bytes);
  emit.U32(records);
  emit.U32(3);                            // handles: the table's own entry, a brush and a pen
  emit.U32(0), emit.U32(0), emit.U32(0);  // no description, no palette
  emit.I32(kDevice), emit.I32(kDevice);
  emit.I32(kMillimetres), emit.I32(kMillimetres);
  emit.U32(0), emit.U32(0), emit.U32(0);  // no pixel format, no OpenGL
  // The same size in micrometres.
  emit.I32(kMillimetres * 1000), emit.I32(kMillimetres * 1000);
  emit.End();
}

void WritePath(Emitter& emit, const fz_path* path, fz_matrix ctm) {
  Walk w{&emit, ctm};
  emit.Simple(kBeginPath, {});
  Walked(emit.ctx(), w, path);
  emit.Simple(kEndPath, {});
}

// Type 3 glyphs are drawn by procedures and have no outline to fetch, and a font without a
// FreeType face gives none either. Text without spans passes and makes an empty path.
bool HasOutlines(fz_context* ctx, const fz_text* text) {
  for (const fz_text_span* span = text->head; span; span = span->next) {
    if (fz_font_t3_procs(ctx, span->font) || !fz_font_ft_face(ctx, span->font)) return false;
  }
  return true;
}

void WriteGlyphs(Emitter& emit, const fz_text* text, fz_matrix ctm) {
  emit.Simple(kBeginPath, {});
  for (const fz_text_span* span = text->head; span; span = span->next) {
    for (int i = 0; i < span->len; ++i) {
      const fz_text_item& item = span->items[i];
      // A negative glyph number marks an item that has no glyph to draw.
      if (item.gid < 0) continue;
      fz_matrix trm = span->trm;
      trm.e = item.x;
      trm.f = item.y;
      WriteGlyph(emit, span->font, item.gid, trm, ctm);
    }
  }
  emit.Simple(kEndPath, {});
}

void SelectBrush(Emitter& emit, std::uint32_t color) {
  emit.Simple(kCreateBrushIndirect, {kBrushObject, kBsSolid, color, 0});
  emit.Simple(kSelectObject, {kBrushObject});
}

void ReleaseBrush(Emitter& emit) {
  // A stock brush takes its place first, since an object should not be deleted while selected.
  emit.Simple(kSelectObject, {kStock | kNullBrush});
  emit.Simple(kDeleteObject, {kBrushObject});
}

void SelectPen(Emitter& emit, const fz_stroke_state* stroke, fz_matrix ctm, std::uint32_t color) {
  // One factor for both directions, the square root of the matrix's area scale: 2 across and 8
  // down give 4.
  const float scale = fz_matrix_expansion(ctm);
  // Indexed by MuPDF's cap and join numbers, held within 0 to 3. The triangle cap has no
  // counterpart and becomes flat.
  static constexpr std::uint32_t kCaps[] = {kPsEndcapFlat, kPsEndcapRound, kPsEndcapSquare, kPsEndcapFlat};
  static constexpr std::uint32_t kJoins[] = {kPsJoinMiter, kPsJoinRound, kPsJoinBevel, kPsJoinMiter};
  std::uint32_t style = kPsGeometric | kCaps[std::clamp(static_cast<int>(stroke->start_cap), 0, 3)] |
                        kJoins[std::clamp(static_cast<int>(stroke->linejoin), 0, 3)];
  // A dash array of an odd length says its lengths twice over; GDI takes at most sixteen.
  std::uint32_t dashes[16];
  int count = 0;
  float total = 0;
  for (int i = 0; i < stroke->dash_len; ++i) total += stroke->dash_list[i];
  // Dashes that add up to nothing would never advance, so the line stays solid.
  if (stroke->dash_len > 0 && total > 0) {
    // Three lengths a, b, c become a, b, c, a, b, c, so that dashes and gaps swap places on the
    // second round.
    const int n = stroke->dash_len % 2 ? stroke->dash_len * 2 : stroke->dash_len;
    for (; count < std::min(n, 16); ++count) {
      const float length = stroke->dash_list[count % stroke->dash_len] * scale;
      dashes[count] = static_cast<std::uint32_t>(std::clamp(std::lround(length), 1L, 1L << 26));
    }
    style |= kPsUserStyle;
  }
  // A line of width zero still gets one unit.
  const float width = std::clamp(stroke->linewidth * scale, 1.0f, float{1 << 26});
  // The miter limit belongs to the device context, not to the pen, so it has a record of its own.
  emit.Begin(kSetMiterLimit);
  emit.F32(std::max(1.0f, stroke->miterlimit));
  emit.End();
  emit.Begin(kExtCreatePen);
  emit.U32(kPenObject);
  emit.U32(0), emit.U32(0), emit.U32(0), emit.U32(0);  // no bitmap
  emit.U32(style);
  emit.U32(static_cast<std::uint32_t>(std::lround(width)));
  emit.U32(kBsSolid);
  emit.U32(color);
  emit.U32(0);
  emit.U32(static_cast<std::uint32_t>(count));
  for (int i = 0; i < count; ++i) emit.U32(dashes[i]);
  emit.End();
  emit.Simple(kSelectObject, {kPenObject});
}

void ReleasePen(Emitter& emit) {
  emit.Simple(kSelectObject, {kStock | kNullPen});
  emit.Simple(kDeleteObject, {kPenObject});
}

std::uint32_t ColorOf(fz_context* ctx, fz_colorspace* space, const float* color, fz_color_params params) {
  float rgb[3] = {0, 0, 0};
  // Without a space or components the colour stays black.
  if (space && color) fz_convert_color(ctx, space, color, fz_device_rgb(ctx), rgb, nullptr, params);
  return ColorRef(rgb);
}

}  // namespace quire::engine::emf
