// Small reads of MuPDF objects, each one call inside its own `Mu`, for code that holds strings and lists of its own
// between them: nothing with a destructor may live where MuPDF can fail.
#pragma once

#include "engine/core/context.h"

namespace quire::engine {

/// The item of `key` in a dictionary; null when there is none, or `dict` is no dictionary.
inline pdf_obj* Get(pdf_obj* dict, pdf_obj* key) {
  return Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, dict, key); });
}
inline pdf_obj* Get(pdf_obj* dict, const char* key) {
  return Mu([&](fz_context* ctx) { return pdf_dict_gets(ctx, dict, key); });
}
/// The length of an array; 0 for what is no array.
inline int Length(pdf_obj* array) {
  return Mu([&](fz_context* ctx) { return pdf_array_len(ctx, array); });
}
/// Item `index` of an array; null past its end.
inline pdf_obj* At(pdf_obj* array, int index) {
  return Mu([&](fz_context* ctx) { return pdf_array_get(ctx, array, index); });
}
inline bool IsDict(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, obj) != 0; });
}
inline bool IsArray(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_array(ctx, obj) != 0; });
}

}  // namespace quire::engine
