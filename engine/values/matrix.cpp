// Matrices, kept in doubles and concatenated as a page's content does it.
#include <cmath>

#include "engine/core/trap.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// Builds, multiplies and inverts matrices of six numbers that take a point (x, y) to (a x + c y +
// h, b x + d y + v). The calls that concatenate, translate and scale share Concat, which changes
// the caller's matrix in place; the others set or copy a matrix, or write a new one to `out`.
static_assert(sizeof(VEZ_Matrix2D) == 48);

/// First `n`, then `m`: the matrix that `n m cm` leaves in a graphics state whose matrix was `m`.
VEZ_Matrix2D Product(const VEZ_Matrix2D& n, const VEZ_Matrix2D& m) {
  return {
      n.a * m.a + n.b * m.c, n.a * m.b + n.b * m.d,       n.c * m.a + n.d * m.c,
      n.c * m.b + n.d * m.d, n.h * m.a + n.v * m.c + m.h, n.h * m.b + n.v * m.d + m.v,
  };
}

// The new step acts before what the matrix already does. After a scale by 2, a translation by 10
// moves by 10 * 2 = 20; in the other order it moves by 10. Product returns a fresh value, so the
// matrix can be read and replaced at once.
void Concat(VEZ_Matrix2D* m, const VEZ_Matrix2D& n) {
  VEZ_Matrix2D& changed = Need(m, "matrix");
  changed = Product(n, changed);
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_Matrix2DSet(VEZ_Matrix2D* m, double a, double b, double c, double d, double h, double v) {
  return Trap(__func__, [&] { Need(m, "matrix") = {a, b, c, d, h, v}; });
}

VEZ_Status VEZ_Matrix2DCopy(const VEZ_Matrix2D* from, VEZ_Matrix2D* to) {
  return Trap(__func__, [&] { Need(to, "matrix") = Need(from, "matrix"); });
}

VEZ_Status VEZ_Matrix2DConcat(VEZ_Matrix2D* m, double a, double b, double c, double d, double h, double v) {
  return Trap(__func__, [&] { Concat(m, {a, b, c, d, h, v}); });
}

VEZ_Status VEZ_Matrix2DTranslate(VEZ_Matrix2D* m, double h, double v) {
  return Trap(__func__, [&] { Concat(m, {1, 0, 0, 1, h, v}); });
}

VEZ_Status VEZ_Matrix2DScale(VEZ_Matrix2D* m, double h, double v) {
  return Trap(__func__, [&] { Concat(m, {h, 0, 0, v, 0, 0}); });
}

VEZ_Status VEZ_Matrix2DInverse(const VEZ_Matrix2D* m, VEZ_Matrix2D* out) {
  return Trap(__func__, [&] {
    const VEZ_Matrix2D& given = Need(m, "matrix");
    const double determinant = given.a * given.d - given.b * given.c;
    // Besides 0, this turns away a determinant that overflowed or is not a number.
    if (determinant == 0 || !std::isfinite(determinant)) throw Failure("the matrix is singular: it has no inverse");
    // For {2, 0, 0, 4, 10, 20} the determinant is 8 and the inverse {0.5, 0, 0, 0.25, -5, -5}: the
    // point (10, 20) goes back to (0, 0).
    const VEZ_Matrix2D inverse{
        given.d / determinant,
        -given.b / determinant,
        -given.c / determinant,
        given.a / determinant,
        (given.c * given.v - given.d * given.h) / determinant,
        (given.b * given.h - given.a * given.v) / determinant,
    };
    // A determinant so small that the inverse overflows leaves none either.
    for (const double k : {inverse.a, inverse.b, inverse.c, inverse.d, inverse.h, inverse.v}) {
      if (!std::isfinite(k)) throw Failure("the matrix is too close to singular to have an inverse");
    }
    // Written last, so `out` may be the matrix `m` itself, and a failure leaves it unchanged.
    Need(out, "matrix") = inverse;
  });
}

VEZ_Status VEZ_Matrix2DCreateZeroMatrix(VEZ_Matrix2D* out) {
  return Trap(__func__, [&] { Need(out, "matrix") = {0, 0, 0, 0, 0, 0}; });
}

VEZ_Status VEZ_Matrix2DCreateIdentityMatrix(VEZ_Matrix2D* out) {
  return Trap(__func__, [&] { Need(out, "matrix") = {1, 0, 0, 1, 0, 0}; });
}

// The angle is in radians. A quarter turn takes (1, 0) to (0, 1), up to rounding: counterclockwise
// where y points up.
VEZ_Status VEZ_Matrix2DCreateRotationMatrix(double angle, VEZ_Matrix2D* out) {
  return Trap(__func__, [&] {
    const double cosine = std::cos(angle), sine = std::sin(angle);
    Need(out, "matrix") = {cosine, sine, -sine, cosine, 0, 0};
  });
}

}  // extern "C"
