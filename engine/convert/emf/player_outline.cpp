// The outline of a stroke, as figures that fill the area that the stroke covers: what a widened path clips to.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/convert/emf/player.h"

namespace quire::engine::emf {
namespace {

constexpr int kCurveSteps = 16;
constexpr int kDiscSides = 16;

/// The figures of `path` as polylines: curves as short lines, a closed figure ending where it began.
std::vector<std::vector<fz_point>> Polylines(const Path& path, std::vector<bool>& closed) {
  std::vector<std::vector<fz_point>> lines;
  const fz_point* p = path.points.data();
  for (const char op : path.ops) {
    if (op == 'm' || lines.empty()) lines.emplace_back(), closed.push_back(false);
    std::vector<fz_point>& line = lines.back();
    if (op == 'm' || op == 'l') {
      line.push_back(*p++);
    } else if (op == 'c') {
      const fz_point a = line.empty() ? p[0] : line.back();
      for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = float(i) / kCurveSteps, u = 1 - t;
        const float k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        line.push_back(
            {k0 * a.x + k1 * p[0].x + k2 * p[1].x + k3 * p[2].x, k0 * a.y + k1 * p[0].y + k2 * p[1].y + k3 * p[2].y});
      }
      p += 3;
    } else if (!line.empty()) {
      line.push_back(line.front());
      closed.back() = true;
      lines.emplace_back(std::vector<fz_point>{line.front()}), closed.push_back(false);
    }
  }
  return lines;
}

/// A figure of the outline, turned the same way as every other, so that the non-zero rule fills them all.
void AddFigure(Path& out, std::initializer_list<fz_point> corners) {
  std::vector<fz_point> points(corners);
  double area = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const fz_point a = points[i], b = points[(i + 1) % points.size()];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  if (area < 0) std::reverse(points.begin(), points.end());
  out.MoveTo(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) out.LineTo(points[i]);
  out.Close();
}

void AddDisc(Path& out, fz_point c, float r) {
  // Rising angles turn the way that AddFigure turns its figures: the signed area is positive.
  out.MoveTo({c.x + r, c.y});
  for (int i = 1; i < kDiscSides; ++i) {
    const double a = 2 * std::numbers::pi * i / kDiscSides;
    out.LineTo({static_cast<float>(c.x + r * std::cos(a)), static_cast<float>(c.y + r * std::sin(a))});
  }
  out.Close();
}

}  // namespace

Path OutlineOf(const Path& path, const Line& line) {
  Path out;
  const float half = line.width / 2;
  std::vector<bool> closed;
  const auto lines = Polylines(path, closed);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::vector<fz_point>& points = lines[n];
    if (points.size() < 2) continue;  // a figure of one point draws nothing
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      fz_point a = points[i], b = points[i + 1];
      const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
      if (!(length > 0)) continue;
      const float ux = dx / length, uy = dy / length;
      if (line.cap == FZ_LINECAP_SQUARE && !closed[n]) {
        if (i == 0) a = {a.x - ux * half, a.y - uy * half};
        if (i + 2 == points.size()) b = {b.x + ux * half, b.y + uy * half};
      }
      const float nx = -uy * half, ny = ux * half;
      AddFigure(out, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
      const bool end = i + 2 == points.size();
      if (line.join != FZ_LINEJOIN_BEVEL && (!end || closed[n])) AddDisc(out, points[i + 1], half);
    }
    if (line.cap == FZ_LINECAP_ROUND && !closed[n]) {
      AddDisc(out, points.front(), half);
      AddDisc(out, points.back(), half);
    }
  }
  return out;
}

}  // namespace quire::engine::emf
