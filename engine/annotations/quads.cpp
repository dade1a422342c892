// Quadrilaterals of /QuadPoints, of text markup and of links.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/core/trap.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Treats /QuadPoints as one flat list of numbers, eight to a quadrilateral, which Quads cuts to
// whole groups before it is counted or indexed. Text markup and links share the same helpers and
// differ in the type that their setters demand. The setters check that type first; PutQuad then
// rewrites the whole array and widens /Rect around the new points. The getters make no type check.
constexpr std::array<std::int32_t, 4> kTextMarkup = {VEZ_e_Highlight, VEZ_e_Underline, VEZ_e_Squiggly, VEZ_e_StrikeOut};
constexpr std::array<std::int32_t, 1> kLink = {VEZ_e_Link};
constexpr std::size_t kQuad = 8;  // Four points of two numbers.

std::vector<double> Quads(VEZ_Annot annot) {
  std::vector<double> numbers = NumbersIn(EntryOf(annot, "QuadPoints"));
  // Integer division drops the remainder: 19 numbers give 19 / 8 * 8 = 16, two quadrilaterals.
  numbers.resize(numbers.size() / kQuad * kQuad);  // A broken last one is none.
  return numbers;
}

std::int32_t QuadCount(VEZ_Annot annot) { return static_cast<std::int32_t>(Quads(annot).size() / kQuad); }

VEZ_QuadPoint QuadAt(VEZ_Annot annot, std::int32_t index) {
  const std::vector<double> numbers = Quads(annot);
  const auto count = static_cast<std::int32_t>(numbers.size() / kQuad);
  if (index < 0 || index >= count) {
    throw Failure("there is no quadrilateral " + std::to_string(index) + " of " + std::to_string(count) +
                  ", counted from 0");
  }
  const double* q = &numbers[index * kQuad];
  // The points keep the order in which the file stores them.
  return {{q[0], q[1]}, {q[2], q[3]}, {q[4], q[5]}, {q[6], q[7]}};
}

/// Replaces quadrilateral `index`, or appends one at the count; the rectangle grows to hold it.
void PutQuad(VEZ_Annot annot, std::int32_t index, const VEZ_QuadPoint* given) {
  const VEZ_QuadPoint& quad = Need(given, "quadrilateral");
  // Read whole, since the array is written anew below. A broken tail is lost with that: 19 stored
  // numbers count as 2, and index 2 then makes them 24.
  std::vector<double> numbers = Quads(annot);
  const auto count = static_cast<std::int32_t>(numbers.size() / kQuad);
  if (index < 0 || index > count) {
    throw Failure("quadrilateral " + std::to_string(index) + " is neither one of the " + std::to_string(count) +
                  " there are nor the next");
  }
  const std::array<double, kQuad> points = {quad.p1.x, quad.p1.y, quad.p2.x, quad.p2.y,
                                            quad.p3.x, quad.p3.y, quad.p4.x, quad.p4.y};
  if (index == count) numbers.resize(numbers.size() + kQuad);
  std::copy(points.begin(), points.end(), numbers.begin() + index * kQuad);
  pdf_obj* dict = Lookup(annot).Dict();
  // The 8 is just the initial capacity; the new array grows to take all the numbers.
  WriteNumbers(Mu([&](fz_context* ctx) { return pdf_dict_put_array(ctx, dict, PDF_NAME(QuadPoints), 8); }), numbers);
  // Readers clip to the rectangle, so it holds every point.
  VEZ_Rect rect{};
  bool has_rect = true;
  try {
    rect = RectOfAnnot(dict);
  } catch (const Failure&) {
    has_rect = false;
  }
  // Takes in the points of the given quadrilateral alone and never shrinks the rectangle: 0, 0,
  // 10, 10 with a point (12, 5) becomes 0, 0, 12, 10.
  for (std::size_t i = 0; i < kQuad; i += 2) {
    const double x = points[i], y = points[i + 1];
    if (!has_rect) {
      // Starts at the first point; starting from zeros would stretch the rectangle to the origin.
      rect = {x, y, x, y, {}, 0};
      has_rect = true;
    }
    rect = {std::min(rect.x1, x), std::min(rect.y1, y), std::max(rect.x2, x), std::max(rect.y2, y), {}, 0};
  }
  PutRect(dict, rect);
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_TextMarkupAnnotGetQuadPointCount(VEZ_Annot annot, int32_t* out) {
  return Trap(__func__, [&] { *out = QuadCount(annot); });
}

VEZ_Status VEZ_TextMarkupAnnotGetQuadPoint(VEZ_Annot annot, int32_t index, VEZ_QuadPoint* out) {
  return Trap(__func__, [&] { *out = QuadAt(annot, index); });
}

VEZ_Status VEZ_TextMarkupAnnotSetQuadPoint(VEZ_Annot annot, int32_t index, const VEZ_QuadPoint* quad) {
  return Trap(__func__, [&] {
    // Comes before PutQuad, so an annotation of another type is left unchanged.
    NeedType(annot, kTextMarkup, "text markup annotation");
    PutQuad(annot, index, quad);
  });
}

VEZ_Status VEZ_LinkAnnotGetQuadPointCount(VEZ_Annot annot, int32_t* out) {
  return Trap(__func__, [&] { *out = QuadCount(annot); });
}

VEZ_Status VEZ_LinkAnnotGetQuadPoint(VEZ_Annot annot, int32_t index, VEZ_QuadPoint* out) {
  return Trap(__func__, [&] { *out = QuadAt(annot, index); });
}

VEZ_Status VEZ_LinkAnnotSetQuadPoint(VEZ_Annot annot, int32_t index, const VEZ_QuadPoint* quad) {
  return Trap(__func__, [&] {
    NeedType(annot, kLink, "link");
    PutQuad(annot, index, quad);
  });
}
}  // extern "C"
