// Where a stamp goes: its size, its turn about its centre, and its place on the page as the reader sees it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/stamper/stamper.h"

namespace quire::engine {
namespace {

struct Size {
  double width;
  double height;
};

/// The stamp's size on the page, before it turns. `natural` is its size at scale 1 (at font size 1 for text).
Size SizeOf(const StampSettings& settings, Size natural, Size page) {
  const double a = settings.a;
  const double b = settings.b;
  const auto keeping_proportions = [&](double width, double height) -> Size {
    if (width > 0) return {width, natural.height * width / natural.width};
    if (height > 0) return {natural.width * height / natural.height, height};
    throw Failure("the stamp's size is 0: give it a width or a height");
  };
  switch (settings.size_type) {
    case VEZ_e_stamp_font_size:
      if (a <= 0) throw Failure("the stamp's font size or scale must be above 0");
      return {natural.width * a, natural.height * a};
    case VEZ_e_stamp_absolute_size:
      if (a > 0 && b > 0) return {a, b};
      return keeping_proportions(a, b);
    case VEZ_e_stamp_relative_scale:
      if (a > 0 && b > 0) {
        const double scale = std::min(a * page.width / natural.width, b * page.height / natural.height);
        return {natural.width * scale, natural.height * scale};
      }
      return keeping_proportions(a * page.width, b * page.height);
    default: throw Failure("the stamper's size type is unknown");
  }
}

/// Where a box of `extent` starts along a page of `length`: at the low edge, centred or at the high edge, moved by
/// `distance` inwards (rightwards or upwards from the centre).
double Start(int alignment, double extent, double length, double distance) {
  if (alignment < 0) return distance;
  if (alignment > 0) return length - extent - distance;
  return (length - extent) / 2 + distance;
}

}  // namespace

fz_matrix PlaceStamp(const StampSettings& settings, const StampForm& form, fz_rect page_box, int quarter_turns) {
  // The page as it is seen: turned by /Rotate, with its lower left corner at the origin.
  fz_matrix view = fz_rotate(-90.f * static_cast<float>(quarter_turns));
  const fz_rect seen = fz_transform_rect(page_box, view);
  view = fz_concat(view, fz_translate(-seen.x0, -seen.y0));
  const Size page{seen.x1 - seen.x0, seen.y1 - seen.y0};
  if (page.width <= 0 || page.height <= 0) throw Failure("the page has no size to stamp on");

  const Size box{form.box.x1 - form.box.x0, form.box.y1 - form.box.y0};
  const Size size = SizeOf(settings, {box.width * form.unit, box.height * form.unit}, page);
  if (!(size.width > 0 && size.height > 0) || !std::isfinite(size.width) || !std::isfinite(size.height)) {
    throw Failure("the stamp would have no size");
  }

  const double turn = settings.rotation * std::numbers::pi / 180;
  const double cos = std::abs(std::cos(turn));
  const double sin = std::abs(std::sin(turn));
  const Size bounds{size.width * cos + size.height * sin, size.width * sin + size.height * cos};
  const double dx = settings.fractions ? settings.horizontal * page.width : settings.horizontal;
  const double dy = settings.fractions ? settings.vertical * page.height : settings.vertical;
  const double cx = Start(settings.horizontal_alignment, bounds.width, page.width, dx) + bounds.width / 2;
  const double cy = Start(settings.vertical_alignment, bounds.height, page.height, dy) + bounds.height / 2;

  fz_matrix place = fz_translate(-form.box.x0, -form.box.y0);
  place = fz_concat(place,
                    fz_scale(static_cast<float>(size.width / box.width), static_cast<float>(size.height / box.height)));
  place = fz_concat(place, fz_translate(static_cast<float>(-size.width / 2), static_cast<float>(-size.height / 2)));
  place = fz_concat(place, fz_rotate(static_cast<float>(settings.rotation)));
  place = fz_concat(place, fz_translate(static_cast<float>(cx), static_cast<float>(cy)));
  return fz_concat(place, fz_invert_matrix(view));
}

}  // namespace quire::engine
