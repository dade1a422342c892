#include "engine/documents/support.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quire::engine {

pdf_obj* InheritedEntry(fz_context* ctx, pdf_obj* node, pdf_obj* key) {
  constexpr int kDeepest = 256;  // Far deeper than any page tree that a writer makes.
  for (int depth = 0; node && depth < kDeepest; ++depth) {
    node = pdf_resolve_indirect_chain(ctx, node);  // Once for both entries: each lookup would resolve it anew.
    if (pdf_obj* value = pdf_dict_get(ctx, node, key)) return value;
    node = pdf_dict_get(ctx, node, PDF_NAME(Parent));
  }
  return nullptr;
}

std::string ContentNumber(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

double NumberOf(fz_context* ctx, pdf_obj* number) {
  if (pdf_is_int(ctx, number)) return static_cast<double>(pdf_to_int64(ctx, number));
  const float real = pdf_to_real(ctx, number);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text - 1, real);
  if (written.ec != std::errc()) return real;
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

pdf_obj* NewNumber(fz_context* ctx, double value) {
  if (std::floor(value) == value && std::fabs(value) < 1e15) return pdf_new_int(ctx, static_cast<int64_t>(value));
  return pdf_new_real(ctx, static_cast<float>(value));
}

}  // namespace quire::engine
