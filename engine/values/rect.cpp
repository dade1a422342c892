// Rectangles, kept in doubles, and the arrays of a document that they are read from and written back to.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/trap.h"
#include "engine/documents/model.h"
#include "engine/documents/support.h"
#include "engine/values/values.h"

namespace quire::engine {

// Reads a rectangle from a document's number array, does plain geometry on it and writes it back
// on request. Corners are kept as given, in either order, and the functions that compare them sort
// each axis for themselves. Attaching only remembers the array: later changes stay in the record
// until the update call writes them out. The entry points run their bodies inside Trap, which
// gives the status they return. The record must stay at 40 bytes: 32 for the four doubles, 8 for
// the attached handle and the reserved field.
static_assert(sizeof(VEZ_Rect) == 40);

std::vector<double> NumbersIn(pdf_obj* array) {
  const int count = Mu([&](fz_context* ctx) {
    // One item that is no number makes the whole count 0, so a mixed array such as [1 2 /X] yields
    // nothing rather than its first two numbers.
    for (int i = 0, n = pdf_array_len(ctx, array); i < n; ++i) {
      if (!pdf_is_number(ctx, pdf_array_get(ctx, array, i))) return 0;
    }
    return pdf_array_len(ctx, array);
  });
  // The vector is made between the two calls because MuPDF reports errors by longjmp, which would
  // skip the destructor of anything created inside a callback.
  std::vector<double> numbers(count);
  Mu([&](fz_context* ctx) {
    for (int i = 0; i < count; ++i) numbers[i] = NumberOf(ctx, pdf_array_get(ctx, array, i));
  });
  return numbers;
}

std::vector<double> NumbersOf(pdf_obj* array) {
  if (!Mu([&](fz_context* ctx) { return pdf_is_array(ctx, array); })) throw Failure("the object is no array");
  std::vector<double> numbers = NumbersIn(array);
  // An empty result is ambiguous, so the length is asked again: an array with items was turned
  // down for its contents, while a truly empty one passes and gives an empty vector.
  if (numbers.empty() && Mu([&](fz_context* ctx) { return pdf_array_len(ctx, array); }) > 0) {
    throw Failure("the array holds more than numbers");
  }
  return numbers;
}

void WriteNumbers(pdf_obj* array, std::span<const double> numbers) {
  if (!Mu([&](fz_context* ctx) { return pdf_is_array(ctx, array); })) throw Failure("the object is no array");
  // Every number is checked before the first change, so one that is turned down here leaves the
  // array as it was.
  for (const double number : numbers) Storable(number);
  Mu([&](fz_context* ctx) {
    // Surplus items go from the end, so the remaining ones keep their indices. With four numbers,
    // an array of six loses two and has four replaced; an array of two has two replaced and two
    // appended.
    while (pdf_array_len(ctx, array) > static_cast<int>(numbers.size())) {
      pdf_array_delete(ctx, array, pdf_array_len(ctx, array) - 1);
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      pdf_obj* item = NewNumber(ctx, numbers[i]);
      if (static_cast<int>(i) < pdf_array_len(ctx, array)) {
        // Both calls that end in _drop take over the reference to the new item, so it must not be
        // dropped again here.
        pdf_array_put_drop(ctx, array, static_cast<int>(i), item);
      } else {
        pdf_array_push_drop(ctx, array, item);
      }
    }
  });
}

namespace {

/// The corners in order, whichever way they were given.
struct Span {
  double low, high;
};
Span Ordered(double a, double b) { return a <= b ? Span{a, b} : Span{b, a}; }

}  // namespace

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_RectInit(double x1, double y1, double x2, double y2, VEZ_Rect* out) {
  return Trap(__func__, [&] { Need(out, "rectangle") = {x1, y1, x2, y2, {}, 0}; });
}

// Copies the attachment along with the corners, so both records then write to the same array.
VEZ_Status VEZ_RectAssign(VEZ_Rect* to, const VEZ_Rect* from) {
  return Trap(__func__, [&] { Need(to, "rectangle") = Need(from, "rectangle"); });
}

VEZ_Status VEZ_RectAttach(VEZ_Rect* rect, VEZ_Obj array) {
  return Trap(__func__, [&] {
    VEZ_Rect& attached = Need(rect, "rectangle");
    if (!array.id) throw Failure("there is no array to attach to");
    const std::vector<double> numbers = NumbersOf(ObjOf(array));
    // Checked before the record is touched: a failure leaves both its corners and its earlier
    // attachment in place.
    if (numbers.size() != 4) {
      throw Failure("a rectangle is an array of four numbers, not " + std::to_string(numbers.size()));
    }
    attached = {numbers[0], numbers[1], numbers[2], numbers[3], array, 0};
  });
}

VEZ_Status VEZ_RectUpdate(VEZ_Rect* rect, VEZ_Obj array, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const VEZ_Rect& written = Need(rect, "rectangle");
    // An array passed in wins over the attached one for this call only and does not become the
    // attachment. With neither, nothing is written and the call still succeeds, answering false.
    const VEZ_Obj target = array.id ? array : written.attached;
    if (target.id) WriteNumbers(ObjOf(target), std::array{written.x1, written.y1, written.x2, written.y2});
    *out = target.id != 0;
  });
}

VEZ_Status VEZ_RectSet(VEZ_Rect* rect, double x1, double y1, double x2, double y2) {
  return Trap(__func__, [&] {
    VEZ_Rect& set = Need(rect, "rectangle");
    // The attachment and the reserved field are carried over, so a later update still reaches the
    // same array.
    set = {x1, y1, x2, y2, set.attached, set.reserved};
  });
}

VEZ_Status VEZ_RectGetX1(const VEZ_Rect* rect, double* out) {
  return Trap(__func__, [&] { *out = Need(rect, "rectangle").x1; });
}

VEZ_Status VEZ_RectGetY1(const VEZ_Rect* rect, double* out) {
  return Trap(__func__, [&] { *out = Need(rect, "rectangle").y1; });
}

VEZ_Status VEZ_RectGetX2(const VEZ_Rect* rect, double* out) {
  return Trap(__func__, [&] { *out = Need(rect, "rectangle").x2; });
}

VEZ_Status VEZ_RectGetY2(const VEZ_Rect* rect, double* out) {
  return Trap(__func__, [&] { *out = Need(rect, "rectangle").y2; });
}

VEZ_Status VEZ_RectSetX1(VEZ_Rect* rect, double x1) {
  return Trap(__func__, [&] { Need(rect, "rectangle").x1 = x1; });
}

VEZ_Status VEZ_RectSetY1(VEZ_Rect* rect, double y1) {
  return Trap(__func__, [&] { Need(rect, "rectangle").y1 = y1; });
}

VEZ_Status VEZ_RectSetX2(VEZ_Rect* rect, double x2) {
  return Trap(__func__, [&] { Need(rect, "rectangle").x2 = x2; });
}

VEZ_Status VEZ_RectSetY2(VEZ_Rect* rect, double y2) {
  return Trap(__func__, [&] { Need(rect, "rectangle").y2 = y2; });
}

VEZ_Status VEZ_RectWidth(const VEZ_Rect* rect, double* out) {
  return Trap(__func__, [&] {
    const VEZ_Rect& measured = Need(rect, "rectangle");
    *out = std::abs(measured.x2 - measured.x1);
  });
}

VEZ_Status VEZ_RectHeight(const VEZ_Rect* rect, double* out) {
  return Trap(__func__, [&] {
    const VEZ_Rect& measured = Need(rect, "rectangle");
    *out = std::abs(measured.y2 - measured.y1);
  });
}

VEZ_Status VEZ_RectNormalize(VEZ_Rect* rect) {
  return Trap(__func__, [&] {
    VEZ_Rect& normal = Need(rect, "rectangle");
    // Each axis is swapped on its own: corners (10, 0) and (0, 5) become (0, 0) and (10, 5).
    if (normal.x1 > normal.x2) std::swap(normal.x1, normal.x2);
    if (normal.y1 > normal.y2) std::swap(normal.y1, normal.y2);
  });
}

VEZ_Status VEZ_RectIntersectRect(VEZ_Rect* rect, const VEZ_Rect* a, const VEZ_Rect* b, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    VEZ_Rect& common = Need(rect, "rectangle");
    const VEZ_Rect &first = Need(a, "rectangle"), &second = Need(b, "rectangle");
    // The spans are copies taken before the result is written, so the result may be the same
    // record as either operand.
    const Span ax = Ordered(first.x1, first.x2), ay = Ordered(first.y1, first.y2);
    const Span bx = Ordered(second.x1, second.x2), by = Ordered(second.y1, second.y2);
    // The overlap runs from the larger low to the smaller high: 0 to 10 and 20 to 5 give max(0, 5)
    // = 5 and min(10, 20) = 10.
    const Span x{std::max(ax.low, bx.low), std::min(ax.high, bx.high)};
    const Span y{std::max(ay.low, by.low), std::min(ay.high, by.high)};
    // Strict comparison: rectangles that merely share an edge, such as 0 to 10 and 10 to 20, do
    // not intersect, and the result is zeroed but keeps its attachment.
    const bool some = x.low < x.high && y.low < y.high;
    if (some) {
      common = {x.low, y.low, x.high, y.high, common.attached, common.reserved};
    } else {
      common = {0, 0, 0, 0, common.attached, common.reserved};
    }
    *out = some;
  });
}

VEZ_Status VEZ_RectContains(const VEZ_Rect* rect, double x, double y, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    const VEZ_Rect& area = Need(rect, "rectangle");
    // Points on an edge count as inside, unlike the strict test for an intersection.
    const Span across = Ordered(area.x1, area.x2), up = Ordered(area.y1, area.y2);
    *out = across.low <= x && x <= across.high && up.low <= y && y <= up.high;
  });
}

VEZ_Status VEZ_RectInflate2(VEZ_Rect* rect, double x, double y) {
  return Trap(__func__, [&] {
    VEZ_Rect& grown = Need(rect, "rectangle");
    // The lower side of each pair moves down, the upper one up, whichever corner holds it.
    const auto grow = [](double& first, double& second, double by) {
      // For corners 10 and 4 grown by 2 the direction is -1, giving 12 and 2, so the order of the
      // corners survives. Equal corners count as ascending.
      const double direction = first <= second ? 1 : -1;
      first -= direction * by;
      second += direction * by;
    };
    grow(grown.x1, grown.x2, x);
    grow(grown.y1, grown.y2, y);
  });
}

}  // extern "C"
