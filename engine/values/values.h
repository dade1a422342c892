// The value records as the rest of the engine meets them: from and to MuPDF's own values and a document's objects.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/context.h"
#include "vez/values.h"

namespace quire::engine {

inline VEZ_Rect RectOf(const fz_rect& rect) { return {rect.x0, rect.y0, rect.x1, rect.y1, {}, 0}; }
inline fz_rect FzRect(const VEZ_Rect& rect) {
  return fz_make_rect(static_cast<float>(rect.x1), static_cast<float>(rect.y1), static_cast<float>(rect.x2),
                      static_cast<float>(rect.y2));
}

inline VEZ_Matrix2D MatrixOf(const fz_matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }
inline fz_matrix FzMatrix(const VEZ_Matrix2D& m) {
  return fz_make_matrix(static_cast<float>(m.a), static_cast<float>(m.b), static_cast<float>(m.c),
                        static_cast<float>(m.d), static_cast<float>(m.h), static_cast<float>(m.v));
}

/// The numbers of an array object, each exactly as the file gives it; none when it is no array or holds more than
/// numbers, for a reader that falls back on a default.
std::vector<double> NumbersIn(pdf_obj* array);
/// As `NumbersIn`, for a caller that must say why not: fails for anything but an array of numbers.
std::vector<double> NumbersOf(pdf_obj* array);
/// Makes `array` hold `numbers` and nothing else; whole numbers are written as integers.
void WriteNumbers(pdf_obj* array, std::span<const double> numbers);

/// A colour of these colorants; more than four take an entity of their own, which `VEZ_ColorPtDestroy` releases.
VEZ_ColorPt ColorOf(std::span<const double> colorants);
std::vector<double> ColorantsOf(const VEZ_ColorPt& color);

/// Reads "D:YYYYMMDDHHmmSSOHH'mm'", of which everything after the year may be missing, and so may "D:". Missing
/// components are those of the start of the year, in an unknown relation to UT. Fails for what is no date.
VEZ_Date DateOf(std::string_view text);
/// The date in that form, all of it; a date of unknown relation to UT ends with the seconds. Fails for a date that
/// is not valid.
std::string DateText(const VEZ_Date& date);
bool IsValid(const VEZ_Date& date);

}  // namespace quire::engine
