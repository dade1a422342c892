// Lines and shapes: lines, polygons and curves in their 32-bit and 16-bit forms, rectangles, ellipses and arcs,
// drawn at once or, between BEGINPATH and ENDPATH, added to the path.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/convert/emf/player.h"
#include "engine/convert/emf/records.h"
#include "engine/core/context.h"

namespace quire::engine::emf {
namespace {

/// An elliptic arc of centre (cx, cy) and radii (rx, ry) from the angle `from` over `sweep` (radians, y down), as
/// curves through `t`; `join` draws a line to its start from the open figure, else the arc starts one.
void AddArc(Path& path, const Matrix& t, double cx, double cy, double rx, double ry, double from, double sweep,
            bool join) {
  // The ellipse is laid out in logical units and its points then go through `t`. An affine map of
  // a Bezier's control points maps the whole curve, so rotation and skew need no special case.
  const auto at = [&](double a) { return Apply(t, cx + rx * std::cos(a), cy + ry * std::sin(a)); };
  if (join && path.open()) {
    path.LineTo(at(from));
  } else {
    path.MoveTo(at(from));
  }
  // One curve covers at most a quarter turn: a sweep of 2 pi gives 4 pieces. The 1e-9 keeps
  // rounding from turning an exact 4 into 5, and the minimum of 1 keeps a zero sweep from dividing
  // by zero below.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
  // `k` is the length of a control arm for a unit circle, about 0.5523 for a quarter turn. It
  // takes the sign of the sweep, so the arms also point the right way when the angle decreases.
  const double step = sweep / pieces, k = 4.0 / 3 * std::tan(step / 4);
  for (int i = 0; i < pieces; ++i) {
    const double a = from + step * i, b = a + step;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    path.CurveTo(Apply(t, cx + rx * (ca - k * sa), cy + ry * (sa + k * ca)),
                 Apply(t, cx + rx * (cb + k * sb), cy + ry * (sb - k * cb)), at(b));
  }
}

// The corners stay in the order the record gives them, which may be reversed. The centre and the
// radii come out the same either way; code that insets from a corner has to sort them first, as
// kRoundRect does.
struct Box {
  double x0, y0, x1, y1;
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
  double rx() const { return std::abs(x1 - x0) / 2; }
  double ry() const { return std::abs(y1 - y0) / 2; }
};

Box BoxAt(const Fields& r, std::size_t at) {
  return {double(r.I32(at)), double(r.I32(at + 4)), double(r.I32(at + 8)), double(r.I32(at + 12))};
}

}  // namespace

// Replaces `out` with the points mapped to the page. The count is checked against the record and
// the limit before the reserve, so a false count cannot ask for a huge allocation.
void Player::Points(const Fields& r, std::size_t at, std::uint32_t count, bool small,
                    std::vector<fz_point>& out) const {
  const std::size_t size = small ? 4 : 8;
  r.Bytes(at, count, size);
  if (count > kMaxPathPoints) r.Fail("has more points than a path may have");
  const Matrix t = Transform();
  out.clear();
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t p = at + i * size;
    out.push_back(small ? Apply(t, r.I16(p), r.I16(p + 2)) : Apply(t, r.I32(p), r.I32(p + 4)));
  }
}

// The record's two points need not lie on the ellipse: they give the directions from the centre in
// which the arc starts and ends. Dividing by the radii turns a direction into the ellipse's own
// angle. For a box of 200 by 100, the direction (100, 50) becomes (1, 1), thus 45 degrees.
void Player::Arc(Path& path, const Fields& r, bool join) const {
  const Box box = BoxAt(r, 8);
  // A flat box has a zero radius, which the divisions below could not take.
  const double rx = std::max(box.rx(), 1e-9), ry = std::max(box.ry(), 1e-9);
  const double from = std::atan2((r.I32(28) - box.cy()) / ry, (r.I32(24) - box.cx()) / rx);
  const double to = std::atan2((r.I32(36) - box.cy()) / ry, (r.I32(32) - box.cx()) / rx);
  // Counter-clockwise as the picture shows it, with y going down, unless the direction has been set clockwise.
  constexpr double kTurn = 2 * std::numbers::pi;
  // The difference is brought to the sign of the direction by whole turns. From 0 to -90 degrees
  // it stays -90 counter-clockwise and becomes 270 clockwise. Equal angles give a full turn, not
  // an empty arc.
  double sweep = to - from;
  if (state_.arc_direction == 2) {
    while (sweep <= 1e-12) sweep += kTurn;
  } else {
    while (sweep >= -1e-12) sweep -= kTurn;
  }
  AddArc(path, Transform(), box.cx(), box.cy(), rx, ry, from, sweep, join);
}

// Closed shapes and separate lines are built in `shape` and handed to Shape(). Records that draw
// from the current position instead extend `path_` while a path is open, and otherwise stroke
// `shape` at once. Types not handled here go on to PlayPathRecord, whose false means that it did
// not take the record either.
bool Player::PlayShape(const Fields& r) {
  const std::uint32_t type = r.type();
  std::vector<fz_point> pts;
  Path shape;
  switch (type) {
    case kMoveToEx:
      // The position is kept in logical units and mapped when used, so a transform set between
      // this record and the next line applies to the line's start.
      state_.x = r.I32(8), state_.y = r.I32(12);
      if (in_path_) path_.MoveTo(ToPage(state_.x, state_.y));
      return true;
    case kLineTo: {
      // Taken before the position is overwritten. It starts a figure if none is open; an open one
      // goes on from its own last point.
      const fz_point from = ToPage(state_.x, state_.y);
      state_.x = r.I32(8), state_.y = r.I32(12);
      Path& to = in_path_ ? path_ : shape;
      if (!to.open()) to.MoveTo(from);
      to.LineTo(ToPage(state_.x, state_.y));
      if (!in_path_) Stroke(shape, state_.pen);
      return true;
    }
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16: {
      // Relies on the numbering of the record types: the 16-bit forms in this case come at or
      // after kPolyBezier16, the 32-bit ones before it.
      const bool small = type >= kPolyBezier16;
      Points(r, 28, r.U32(24), small, pts);
      if (pts.empty()) return true;
      shape.MoveTo(pts[0]);
      if (type == kPolyBezier || type == kPolyBezier16) {
        // The first point is the start and each curve takes three more. Of 8 points, 1 to 3 and 4
        // to 6 make curves, and point 7 is left over and ignored.
        for (std::size_t i = 1; i + 2 < pts.size(); i += 3) shape.CurveTo(pts[i], pts[i + 1], pts[i + 2]);
      } else {
        for (std::size_t i = 1; i < pts.size(); ++i) shape.LineTo(pts[i]);
      }
      const bool polygon = type == kPolygon || type == kPolygon16;
      if (polygon) shape.Close();
      Shape(shape, polygon, true);
      return true;
    }
    case kPolyBezierTo:
    case kPolylineTo:
    case kPolyBezierTo16:
    case kPolylineTo16: {
      const bool small = type >= kPolyBezier16;
      const std::uint32_t count = r.U32(24);
      Points(r, 28, count, small, pts);
      if (pts.empty()) return true;
      Path& to = in_path_ ? path_ : shape;
      if (!to.open()) to.MoveTo(ToPage(state_.x, state_.y));
      std::size_t used = pts.size();
      if (type == kPolyBezierTo || type == kPolyBezierTo16) {
        // Here the current position is the start, so triples begin at point 0. Of 7 points 6 are
        // used and the position becomes point 5; with fewer than 3 it stays where it was.
        used -= used % 3;
        for (std::size_t i = 0; i + 2 < pts.size(); i += 3) to.CurveTo(pts[i], pts[i + 1], pts[i + 2]);
      } else {
        for (const fz_point p : pts) to.LineTo(p);
      }
      if (used > 0) {
        // Read from the record again, because `pts` holds page coordinates and the position is
        // logical.
        const std::size_t last = 28 + (used - 1) * (small ? 4 : 8);
        state_.x = small ? r.I16(last) : r.I32(last), state_.y = small ? r.I16(last + 2) : r.I32(last + 4);
      }
      if (!in_path_) Stroke(shape, state_.pen);
      return true;
    }
    case kPolyPolyline:
    case kPolyPolygon:
    case kPolyPolyline16:
    case kPolyPolygon16: {
      const bool small = type >= kPolyPolyline16;
      const std::uint32_t figures = r.U32(24), total = r.U32(28);
      r.Bytes(32, figures, 4);
      // The points follow the table of counts, four bytes a figure: with 3 figures they start at
      // 44.
      const std::size_t at = 32 + std::size_t{figures} * 4;
      Points(r, at, total, small, pts);
      const bool polygon = type == kPolyPolygon || type == kPolyPolygon16;
      std::size_t next = 0;
      for (std::uint32_t i = 0; i < figures; ++i) {
        const std::uint32_t n = r.U32(32 + 4 * std::size_t{i});
        // `next` never exceeds the size, so the subtraction cannot wrap, as a sum of counts could.
        // The reads below rely on Fail not returning.
        if (n > pts.size() - next) r.Fail("counts more points than it holds");
        // An empty figure is skipped before `pts[next]` is read, which after the last point would
        // be out of range.
        if (n == 0) continue;
        shape.MoveTo(pts[next]);
        for (std::uint32_t j = 1; j < n; ++j) shape.LineTo(pts[next + j]);
        if (polygon) shape.Close();
        next += n;
      }
      Shape(shape, polygon, true);
      return true;
    }
    case kRectangle: {
      const Box b = BoxAt(r, 8);
      // The four corners are mapped one by one, so under a rotation the rectangle becomes a turned
      // one, not its bounding box.
      shape.MoveTo(ToPage(b.x0, b.y0)), shape.LineTo(ToPage(b.x1, b.y0)), shape.LineTo(ToPage(b.x1, b.y1));
      shape.LineTo(ToPage(b.x0, b.y1)), shape.Close();
      Shape(shape, true, true);
      return true;
    }
    case kEllipse: {
      const Box b = BoxAt(r, 8);
      AddArc(shape, Transform(), b.cx(), b.cy(), b.rx(), b.ry(), 0, -2 * std::numbers::pi, false);
      shape.Close();
      Shape(shape, true, true);
      return true;
    }
    case kRoundRect: {
      Box b = BoxAt(r, 8);
      // Sorted so that adding a radius to x0 or y0, or taking it from x1 or y1, moves inwards.
      if (b.x0 > b.x1) std::swap(b.x0, b.x1);
      if (b.y0 > b.y1) std::swap(b.y0, b.y1);
      // The record gives the corner ellipse's full width and height. In a box of 100 by 40,
      // corners of 30 by 60 get radii 15 and 20, the second held to half the box.
      const double rx = std::min(std::abs(r.I32(24)) / 2.0, b.rx()), ry = std::min(std::abs(r.I32(28)) / 2.0, b.ry());
      const Matrix t = Transform();
      constexpr double kQuarter = std::numbers::pi / 2;
      // Four quarter turns from the top edge's right end, clockwise on a page with y down. Joining
      // draws the right, bottom and left sides, and Close() draws the top.
      AddArc(shape, t, b.x1 - rx, b.y0 + ry, rx, ry, -kQuarter, kQuarter, false);
      AddArc(shape, t, b.x1 - rx, b.y1 - ry, rx, ry, 0, kQuarter, true);
      AddArc(shape, t, b.x0 + rx, b.y1 - ry, rx, ry, kQuarter, kQuarter, true);
      AddArc(shape, t, b.x0 + rx, b.y0 + ry, rx, ry, 2 * kQuarter, kQuarter, true);
      shape.Close();
      Shape(shape, true, true);
      return true;
    }
    case kArc:
    case kChord:
    case kPie:
    case kArcTo: {
      if (type == kArcTo) {
        Path& to = in_path_ ? path_ : shape;
        if (!to.open()) to.MoveTo(ToPage(state_.x, state_.y));
        Arc(to, r, true);
        // The current position becomes the arc's end, on the radial line through ptlEnd.
        const Box box = BoxAt(r, 8);
        // The same angle that Arc() computes for its end, with the same floor for the radii, so
        // that the position and the drawn end agree.
        const double a = std::atan2((r.I32(36) - box.cy()) / std::max(box.ry(), 1e-9),
                                    (r.I32(32) - box.cx()) / std::max(box.rx(), 1e-9));
        state_.x = box.cx() + box.rx() * std::cos(a), state_.y = box.cy() + box.ry() * std::sin(a);
        if (!in_path_) Stroke(shape, state_.pen);
        return true;
      }
      // A pie starts at its centre, so joining draws the first radius and Close() the second. A
      // chord closes straight from end to start, and a plain arc stays open.
      if (type == kPie) {
        const Box box = BoxAt(r, 8);
        shape.MoveTo(ToPage(box.cx(), box.cy()));
      }
      Arc(shape, r, type == kPie);
      if (type != kArc) shape.Close();
      Shape(shape, type != kArc, true);
      return true;
    }
    case kAngleArc: {
      const double cx = r.I32(8), cy = r.I32(12), radius = r.U32(16);
      const float from = r.F32(20), sweep = r.F32(24);
      // Sweeps of more than ten turns, and angles that are no numbers, draw nothing and leave the
      // position alone.
      if (!std::isfinite(from) || !std::isfinite(sweep) || std::abs(sweep) > 3600) return true;
      Path& to = in_path_ ? path_ : shape;
      if (!to.open()) to.MoveTo(ToPage(state_.x, state_.y));
      constexpr double kRadians = std::numbers::pi / 180;
      // Angles go counter-clockwise as the picture shows them, y going down.
      AddArc(to, Transform(), cx, cy, radius, radius, -from * kRadians, -sweep * kRadians, true);
      // The end of the arc in logical units: with centre (100, 100), radius 10, start 0 and sweep
      // 90 it is (100, 90), above the centre.
      state_.x = cx + radius * std::cos(-(from + sweep) * kRadians);
      state_.y = cy + radius * std::sin(-(from + sweep) * kRadians);
      if (!in_path_) Stroke(shape, state_.pen);
      return true;
    }
    default: return PlayPathRecord(r);
  }
}

}  // namespace quire::engine::emf
