// The player: where logical units land on the page, the clip as the device has it, and the fills and strokes that
// everything else draws with.
#include "engine/convert/emf/player.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/convert/emf/records.h"
#include "engine/core/context.h"

namespace quire::engine::emf {

// Turns the device context's state into page coordinates and MuPDF calls. Points go through the
// world transform, the page mapping and the device-to-page scale, in that order, before they enter
// a `Path`, so MuPDF gets them with an identity matrix. `state_.clip` is what the records ask for
// and `applied_` what the device has; the drawing methods call `SyncClip` to bring the two
// together just before they draw. `Finish` must run after the last record, while the device still
// takes calls, to pop the clips that remain.
Matrix Concat(const Matrix& m, const Matrix& n) {
  return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d,       m.c * n.a + m.d * n.c,
          m.c * n.b + m.d * n.d, m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f};
}

/// A point within what a page can hold: transforms and extents that a file sets may send points anywhere.
fz_point Path::Kept(fz_point p) {
  static constexpr float kFar = 1e6f;
  // NaN and infinity become 0 before the clamp; 2e6 becomes 1e6.
  const auto keep = [](float v) { return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0f; };
  return {keep(p.x), keep(p.y)};
}

void Path::MoveTo(fz_point p) { ops.push_back('m'), points.push_back(Kept(p)); }
void Path::LineTo(fz_point p) {
  // With no open figure the line only sets a start, so a figure in `ops` begins with 'm'. After a
  // `Close`, the next line starts at its own end point, not where the closed figure began.
  if (!open()) return MoveTo(p);
  ops.push_back('l'), points.push_back(Kept(p));
}
void Path::CurveTo(fz_point a, fz_point b, fz_point c) {
  // A curve without a current point starts at its own first control point.
  if (!open()) MoveTo(a);
  ops.push_back('c'), points.insert(points.end(), {Kept(a), Kept(b), Kept(c)});
}
void Path::Close() {
  if (open()) ops.push_back('z');
}

Player::Player(const Header& header, fz_device* dev)
    : header_(header), dev_(dev), objects_(std::clamp<std::size_t>(header.handles, 1, kMaxObjects)) {
  for (int i = 0; i < 4; ++i) page_[i] = header.frame[i];
  const std::int32_t* b = header.bounds;
  // Bounds that are the wrong way round are passed over and the frame alone gives the page.
  if (b[2] >= b[0] && b[3] >= b[1]) {
    const double mm[2] = {header.mm_per_unit_x * 100, header.mm_per_unit_y * 100};
    // The far edges add 1 because bounds are inclusive: at 0.25 mm per unit, bounds of 0 to 99
    // reach 100 * 25 = 2500 hundredths of a millimetre.
    page_[0] = std::min(page_[0], b[0] * mm[0]), page_[1] = std::min(page_[1], b[1] * mm[1]);
    page_[2] = std::max(page_[2], (b[2] + 1.0) * mm[0]), page_[3] = std::max(page_[3], (b[3] + 1.0) * mm[1]);
  }
}

Player::~Player() {
  for (auto& [key, font] : fonts_) fz_drop_font(Context(), font);
}

fz_point Player::PageSize() const {
  const double w = (page_[2] - page_[0]) / 100 * kPointsPerMm;
  const double h = (page_[3] - page_[1]) / 100 * kPointsPerMm;
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Player::Play(const Fields& r) {
  // The first handler to return true ends the chain; a record that they all decline is passed
  // over.
  PlayState(r) || PlayObjects(r) || PlayClip(r) || PlayShape(r) || PlayText(r) || PlayBitmap(r);
}

void Player::Finish() {
  state_.clip.clear();
  SyncClip();
}

Matrix Player::DeviceToPage() const {
  const double sx = header_.mm_per_unit_x * kPointsPerMm, sy = header_.mm_per_unit_y * kPointsPerMm;
  // The page's corner moves to the origin: a left edge of -254 hundredths of a millimetre gives an
  // offset of +7.2 points.
  return {sx, 0, 0, sy, -page_[0] / 100 * kPointsPerMm, -page_[1] / 100 * kPointsPerMm};
}

Matrix Player::PageMapping() const {
  const State& s = state_;
  double sx = 1, sy = 1;
  // Millimetres per logical unit of the mapping modes of fixed units, whose y goes up.
  static constexpr double kUnits[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
  if (s.map_mode >= 2 && s.map_mode <= 6) {
    // In mode 2, at 0.25 mm per device unit, a logical unit is 0.1 / 0.25 = 0.4 device units, and
    // y is negated.
    sx = kUnits[s.map_mode - 2] / header_.mm_per_unit_x;
    sy = -kUnits[s.map_mode - 2] / header_.mm_per_unit_y;
  } else if (s.map_mode == 7 || s.map_mode == 8) {
    // An extent of zero counts as a ratio of 1, which avoids a division by zero and a mapping that
    // flattens everything.
    const auto ratio = [](double v, double w) { return w != 0 && v != 0 ? v / w : 1.0; };
    sx = ratio(s.viewport_ext[0], s.window_ext[0]);
    sy = ratio(s.viewport_ext[1], s.window_ext[1]);
    if (s.map_mode == 7) {
      // Mode 7 keeps both axes at the smaller scale but each with its own sign: 2 and -3 become 2
      // and -2.
      const double least = std::min(std::abs(sx), std::abs(sy));
      sx = std::copysign(least, sx), sy = std::copysign(least, sy);
    }
  }
  // The window's origin lands on the viewport's: with origins 10 and 100 and a scale of 2 the
  // offset is 80, and x = 10 goes to 100.
  return {sx, 0, 0, sy, s.viewport_org[0] - s.window_org[0] * sx, s.viewport_org[1] - s.window_org[1] * sy};
}

Matrix Player::Transform() const { return Concat(state_.world, Concat(PageMapping(), DeviceToPage())); }

fz_point Player::ToPage(double x, double y) const { return Apply(Transform(), x, y); }

double Player::LengthOnPage(double logical) const {
  const Matrix t = Transform();
  // The square root of the area scale stands for both axes: scales of 2 and 8 give 4. The absolute
  // value is needed because a flipped y makes the determinant negative.
  return logical * std::sqrt(std::abs(t.a * t.d - t.b * t.c));
}

fz_path* Player::NewPath(fz_context* ctx, const Path& path) {
  fz_path* out = fz_new_path(ctx);
  fz_try(ctx) {
    const fz_point* p = path.points.data();
    for (const char op : path.ops) {
      switch (op) {
        case 'm': fz_moveto(ctx, out, p->x, p->y), p += 1; break;
        case 'l': fz_lineto(ctx, out, p->x, p->y), p += 1; break;
        case 'c': fz_curveto(ctx, out, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y), p += 3; break;
        default: fz_closepath(ctx, out);
      }
    }
  }
  // The half-built path is dropped here because the caller never receives it; on success the
  // caller owns it and must drop it.
  fz_catch(ctx) {
    fz_drop_path(ctx, out);
    fz_rethrow(ctx);
  }
  return out;
}

void Player::SyncClip() {
  // Clips nest on the device, so only the common start can stay. With A, B, C applied and A, D
  // wanted, C and B are popped and D is pushed. Items are compared by pointer, so an equal path in
  // a new item is applied again.
  std::size_t same = 0;
  while (same < applied_.size() && same < state_.clip.size() && applied_[same] == state_.clip[same]) ++same;
  while (applied_.size() > same) {
    Mu([&](fz_context* ctx) { fz_pop_clip(ctx, dev_); });
    applied_.pop_back();
  }
  for (std::size_t i = same; i < state_.clip.size(); ++i) {
    const ClipItem& item = *state_.clip[i];
    Mu([&](fz_context* ctx) {
      fz_path* path = NewPath(ctx, item.path);
      fz_try(ctx) fz_clip_path(ctx, dev_, path, item.even_odd, fz_identity, fz_infinite_rect);
      fz_always(ctx) fz_drop_path(ctx, path);
      fz_catch(ctx) fz_rethrow(ctx);
    });
    applied_.push_back(state_.clip[i]);
  }
}

void Player::Fill(const Path& path, bool even_odd, const Brush& brush) {
  if (brush.style == kBsNull || path.empty()) return;
  // `Hatch` calls back here for its background, but with a solid brush, so the two do not recurse
  // further.
  if (brush.style == kBsHatched) return Hatch(path, even_odd, brush);
  SyncClip();
  float rgb[3];
  Rgb(brush.color, rgb);
  Mu([&](fz_context* ctx) {
    fz_path* p = NewPath(ctx, path);
    fz_try(ctx) fz_fill_path(ctx, dev_, p, even_odd, fz_identity, fz_device_rgb(ctx), rgb, 1, fz_default_color_params);
    fz_always(ctx) fz_drop_path(ctx, p);
    fz_catch(ctx) fz_rethrow(ctx);
  });
}

void Player::Shape(const Path& path, bool fill, bool stroke) {
  // Between BEGINPATH and ENDPATH nothing is drawn and `fill` and `stroke` are ignored. The points
  // are already in page space, so a later change of transform does not move them.
  if (in_path_) {
    path_.ops.insert(path_.ops.end(), path.ops.begin(), path.ops.end());
    path_.points.insert(path_.points.end(), path.points.begin(), path.points.end());
    return;
  }
  if (fill) Fill(path, state_.fill_mode == kAlternate, state_.brush);
  if (stroke) Stroke(path, state_.pen);
}

}  // namespace quire::engine::emf
