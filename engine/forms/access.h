// Reads of MuPDF objects, each one call inside its own trap, for code that holds strings and lists of its own:
// nothing with a destructor may live where MuPDF can fail.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/context.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"

namespace quire::engine::forms {

/// The number of an indirect object; 0 for a direct one.
inline int Number(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_indirect(ctx, obj) ? pdf_to_num(ctx, obj) : 0; });
}
inline bool IsName(pdf_obj* obj, pdf_obj* name) {
  return Mu([&](fz_context* ctx) { return pdf_name_eq(ctx, obj, name) != 0; });
}
/// A text string's text in UTF-8; empty for what is no string.
inline std::string Text(pdf_obj* obj) {
  return Mu([&](fz_context* ctx) { return pdf_is_string(ctx, obj) ? pdf_to_text_string(ctx, obj) : ""; });
}
/// A partial name: /T.
inline std::string PartOf(pdf_obj* node) { return Text(Get(node, PDF_NAME(T))); }
/// A value as text: a name's, a string's, a number's; empty for anything else.
inline std::string ValueText(pdf_obj* value) {
  char number[64] = "";
  const char* text = Mu([&](fz_context* ctx) -> const char* {
    if (pdf_is_name(ctx, value)) return pdf_to_name(ctx, value);
    if (pdf_is_string(ctx, value)) return pdf_to_text_string(ctx, value);
    if (pdf_is_int(ctx, value)) {
      std::snprintf(number, sizeof number, "%d", pdf_to_int(ctx, value));
    } else if (pdf_is_real(ctx, value)) {
      std::snprintf(number, sizeof number, "%g", NumberOf(ctx, value));
    }
    return number;
  });
  return text;
}

}  // namespace quire::engine::forms
