// Small reads of objects for the colour and image topics, each one MuPDF call made safe.
#pragma once

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"

namespace quire::engine::pdf {

using engine::At;
using engine::Get;
using engine::IsArray;
using engine::IsDict;
using engine::Length;

inline bool IsName(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_name(ctx, obj) != 0; });
}
inline bool IsNumber(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_number(ctx, obj) != 0; });
}
inline bool IsStream(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_stream(ctx, obj) != 0; });
}
inline bool Is(pdf_obj* obj, pdf_obj* name) {
  return Mu([&](fz_context* ctx) { return pdf_name_eq(ctx, obj, name) != 0; });
}
inline std::string Name(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_to_name(ctx, obj); });
}
inline double Real(pdf_obj* obj, double fallback = 0) {
  return Mu(
      [&](fz_context* ctx) { return pdf_is_number(ctx, obj) ? static_cast<double>(pdf_to_real(ctx, obj)) : fallback; });
}
inline int Int(pdf_obj* obj, int fallback = 0) {
  return Mu([&](fz_context* ctx) { return pdf_is_number(ctx, obj) ? pdf_to_int(ctx, obj) : fallback; });
}
inline bool Bool(pdf_obj* obj, bool fallback = false) {
  return Mu([&](fz_context* ctx) { return pdf_is_bool(ctx, obj) ? pdf_to_bool(ctx, obj) != 0 : fallback; });
}
/// The numbers of an array, or `fallback` when it is no array of `count` numbers (any count when 0).
inline std::vector<double> Numbers(pdf_obj* array, std::vector<double> fallback, std::size_t count = 0) {
  if (!IsArray(array)) return fallback;
  const int length = Length(array);
  if (count && static_cast<std::size_t>(length) != count) return fallback;
  std::vector<double> numbers;
  for (int i = 0; i < length; ++i) {
    pdf_obj* item = At(array, i);
    if (!IsNumber(item)) return fallback;
    numbers.push_back(Real(item));
  }
  return numbers;
}
/// The bytes of a MuPDF buffer, which it drops.
inline std::vector<unsigned char> TakeBytes(fz_buffer* buffer) {
  const HeldBuffer held(buffer);
  const auto bytes = held.bytes();
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

/// The bytes of a stream, decoded; of a string, as they are.
inline std::vector<unsigned char> Bytes(pdf_obj* obj) {
  return TakeBytes(Mu([&](fz_context* ctx) {
    if (pdf_is_string(ctx, obj)) {
      return fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(pdf_to_str_buf(ctx, obj)),
                                            pdf_to_str_len(ctx, obj));
    }
    return pdf_load_stream(ctx, obj);
  }));
}

}  // namespace quire::engine::pdf
