/*
 * Converts numbers from and to text with from_chars and to_chars, which ignore the locale, so
 * scripts read and write a decimal point everywhere.
 */
#include "host/script/numbers.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace quire::host {
namespace {

template <typename Number>
bool ParseWhole(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // The whole text must be used up: `12abc` stops after the 12 and is refused.
  return error == std::errc() && stop == end;
}

}  // namespace

Value ParseNumber(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return {};
  text = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);

  if (moa::Integer integer; ParseWhole(text, integer)) return Value::Integer(integer);
  // Integers out of range arrive here and become floats. from_chars also accepts "inf" and "nan",
  // which the test for finite numbers turns away.
  if (double number; ParseWhole(text, number) && std::isfinite(number)) return Value::Float(number);
  return {};
}

std::string FormatFloat(double number) {
  if (std::isnan(number)) return "nan";  // Its sign depends on the processor.
  // Room for the longest result: a sign, 309 digits, the point and four decimals make 315
  // characters, and the array has 316.
  char digits[std::numeric_limits<double>::max_exponent10 + sizeof "-0.0000"];
  const std::string text(digits, std::to_chars(digits, std::end(digits), number, std::chars_format::fixed, 4).ptr);
  // -0.00001 is rounded to "-0.0000" and loses its sign here.
  return text == "-0.0000" ? "0.0000" : text;
}

}  // namespace quire::host
