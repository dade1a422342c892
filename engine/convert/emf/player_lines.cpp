// Pens and hatches: how a pen strokes on the page, and the lines of a hatched brush.
#include <algorithm>
#include <cmath>

#include "engine/convert/emf/player.h"
#include "engine/convert/emf/records.h"
#include "engine/core/context.h"

namespace quire::engine::emf {

// Turns pens and hatched brushes into MuPDF strokes. A hatch is a set of parallel lines laid
// across the shape's bounding box and cut to the shape by a clip of its own, which is pushed and
// popped around the stroke and never entered in `applied_`. A pen is first resolved by `LineOf`
// into page units, using the transform and mitre limit of that moment, and `StrokeLine` then draws
// the result. Paths are in page space already, so both strokes use the identity matrix.
void Player::Hatch(const Path& path, bool even_odd, const Brush& brush) {
  // The background goes first so that the lines lie on top of it.
  if (state_.bk_mode == 2) Fill(path, even_odd, {kBsSolid, state_.bk_color});
  fz_rect box = fz_empty_rect;
  for (const fz_point p : path.points) box = fz_include_point_in_rect(box, p);
  // Every eight pixels of the reference device, as GDI draws them; never more than a few thousand lines.
  const double pixel = header_.mm_per_unit_x * kPointsPerMm;
  // The diagonals run over the box's width plus its height, which is at most twice its longer
  // side.
  const double span = std::max(box.x1 - box.x0, box.y1 - box.y0) * 2;
  // For a side of 20480 points the span is 40960, so the step is at least 10 and one direction
  // takes about 4096 lines.
  const double step = std::max(8 * pixel, span / 4096);
  const std::uint32_t h = brush.hatch;
  Path lines;
  const auto line = [&](double x0, double y0, double x1, double y1) {
    lines.MoveTo({float(x0), float(y0)}), lines.LineTo({float(x1), float(y1)});
  };
  // Rounding down to a multiple of the step ties the lines to the page, not to the shape, so
  // hatches of equal step line up across neighbouring shapes. With a step of 6, a box from 10
  // starts at 6.
  const auto from = [&](double v) { return std::floor(v / step) * step; };
  if (h == 0 || h == 4) {
    for (double y = from(box.y0); y <= box.y1; y += step) line(box.x0, y, box.x1, y);
  }
  if (h == 1 || h == 4) {
    for (double x = from(box.x0); x <= box.x1; x += step) line(x, box.y0, x, box.y1);
  }
  if (h == 2 || h == 5) {  // down to the right: x - y constant
    for (double c = from(box.x0 - box.y1); c <= box.x1 - box.y0; c += step) {
      // `c` is x - y, so the line meets height y at x = c + y; the ends lie on the box's top and
      // bottom and may stick out sideways, where the clip cuts them.
      line(c + box.y0, box.y0, c + box.y1, box.y1);
    }
  }
  if (h == 3 || h == 5) {  // up to the right: x + y constant
    for (double c = from(box.x0 + box.y0); c <= box.x1 + box.y1; c += step) {
      line(c - box.y0, box.y0, c - box.y1, box.y1);
    }
  }
  if (lines.empty()) return;
  SyncClip();
  float rgb[3];
  Rgb(brush.color, rgb);
  const float width = static_cast<float>(pixel);
  Mu([&](fz_context* ctx) {
    // Made before `fz_try`: if it fails there is nothing else to release.
    fz_path* area = NewPath(ctx, path);
    fz_path* hatch = nullptr;
    fz_stroke_state* stroke = nullptr;
    fz_var(hatch);
    fz_var(stroke);
    fz_try(ctx) {
      hatch = NewPath(ctx, lines);
      stroke = fz_new_stroke_state(ctx);
      stroke->linewidth = width;
      fz_clip_path(ctx, dev_, area, even_odd, fz_identity, fz_infinite_rect);
      fz_stroke_path(ctx, dev_, hatch, stroke, fz_identity, fz_device_rgb(ctx), rgb, 1, fz_default_color_params);
      fz_pop_clip(ctx, dev_);
    }
    fz_always(ctx) {
      fz_drop_stroke_state(ctx, stroke);
      fz_drop_path(ctx, hatch);
      fz_drop_path(ctx, area);
    }
    fz_catch(ctx) fz_rethrow(ctx);
  });
}

void Player::Stroke(const Path& path, const Pen& pen) {
  if ((pen.style & kPsStyleMask) == kPsNull || path.empty()) return;
  StrokeLine(path, LineOf(pen), pen.color);
}

Line Player::LineOf(const Pen& pen) const {
  const std::uint32_t kind = pen.style & kPsStyleMask;
  const double pixel = header_.mm_per_unit_x * kPointsPerMm;
  Line line;
  // A cosmetic pen, or one of width 0, is one reference pixel wide whatever the transform.
  line.width = static_cast<float>(pen.cosmetic || pen.width == 0 ? pixel : LengthOnPage(pen.width));
  // Dashes scale with the width but never from less than a pixel, so a very thin pen keeps visible
  // dashes.
  const double unit = std::max<double>(line.width, pixel);
  static const std::vector<float> kStyles[] = {{}, {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
  if (kind >= kPsDash && kind <= kPsDashDotDot) {
    // `kind` indexes the table directly, with solid at 0. A dashed pen with a unit of 2 gets 3 * 2
    // * 2 = 12 on and 4 off.
    for (const float d : kStyles[kind]) line.dashes.push_back(static_cast<float>(d * unit * 2));
  } else if (kind == kPsUserStyle) {
    for (const double d : pen.dashes) {
      line.dashes.push_back(static_cast<float>(pen.cosmetic ? d * pixel : LengthOnPage(d)));
    }
  }
  static constexpr fz_linecap kCaps[] = {FZ_LINECAP_ROUND, FZ_LINECAP_SQUARE, FZ_LINECAP_BUTT};
  static constexpr fz_linejoin kJoins[] = {FZ_LINEJOIN_ROUND, FZ_LINEJOIN_BEVEL, FZ_LINEJOIN_MITER};
  // The masked bits shift down to an index: 0x200 gives 2, a butt cap. Larger values are held to
  // the last entry, so the table is not overrun.
  line.cap = kCaps[std::min<std::uint32_t>((pen.style & kPsEndcapMask) >> 8, 2)];
  line.join = kJoins[std::min<std::uint32_t>((pen.style & kPsJoinMask) >> 12, 2)];
  line.miter = static_cast<float>(state_.miter_limit);
  return line;
}

fz_stroke_state* Player::NewStroke(fz_context* ctx, const Line& line) {
  // The dash count sizes `dash_list`, so it must be the number copied below. The caller owns the
  // result.
  fz_stroke_state* stroke = fz_new_stroke_state_with_dash_len(ctx, static_cast<int>(line.dashes.size()));
  stroke->linewidth = line.width;
  stroke->start_cap = stroke->dash_cap = stroke->end_cap = line.cap;
  stroke->linejoin = line.join;
  stroke->miterlimit = line.miter;
  stroke->dash_len = static_cast<int>(line.dashes.size());
  std::copy(line.dashes.begin(), line.dashes.end(), stroke->dash_list);
  return stroke;
}

void Player::StrokeLine(const Path& path, const Line& line, std::uint32_t color) {
  if (path.empty()) return;
  SyncClip();
  float rgb[3];
  Rgb(color, rgb);
  Mu([&](fz_context* ctx) {
    // `stroke` is complete before `fz_try` begins, while `p` is assigned inside it and so needs
    // both the null start and `fz_var` for the cleanup.
    fz_stroke_state* stroke = NewStroke(ctx, line);
    fz_path* p = nullptr;
    fz_var(p);
    fz_try(ctx) {
      p = NewPath(ctx, path);
      fz_stroke_path(ctx, dev_, p, stroke, fz_identity, fz_device_rgb(ctx), rgb, 1, fz_default_color_params);
    }
    fz_always(ctx) {
      fz_drop_path(ctx, p);
      fz_drop_stroke_state(ctx, stroke);
    }
    fz_catch(ctx) fz_rethrow(ctx);
  });
}

}  // namespace quire::engine::emf
