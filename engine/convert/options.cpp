#include "engine/convert/options.h"

#include <string>

#include "engine/documents/model.h"

namespace quire::engine {
namespace {

/// Calls `take(key, value)` for each entry of the dictionary; `take` answers whether it knows the key.
template <typename Take>
void ForEach(VEZ_Obj options, const char* format, Take take) {
  pdf_obj* dict = ObjOf(options);
  if (!dict) return;
  const int count = Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, dict) ? pdf_dict_len(ctx, dict) : -1; });
  if (count < 0) throw Failure(std::string("the options of ") + format + " are no dictionary");
  for (int i = 0; i < count; ++i) {
    pdf_obj* value = nullptr;
    const std::string key = Mu([&](fz_context* ctx) {
      value = pdf_dict_get_val(ctx, dict, i);
      return pdf_to_name(ctx, pdf_dict_get_key(ctx, dict, i));  // Copied out of MuPDF's frame.
    });
    if (!take(key, value)) throw Failure(std::string(format) + " output has no option '" + key + "'");
  }
}

/// An option's value as a number: a boolean is 1 or 0, a string is read as a number; anything else fails.
double OptionNumber(const std::string& key, pdf_obj* value) {
  return Mu([&](fz_context* ctx) -> double {
    if (pdf_is_bool(ctx, value)) return pdf_to_bool(ctx, value) ? 1.0 : 0.0;
    if (pdf_is_number(ctx, value)) return pdf_to_real(ctx, value);
    if (pdf_is_string(ctx, value)) return fz_atof(pdf_to_str_buf(ctx, value));
    fz_throw(ctx, FZ_ERROR_GENERIC, "the option '%s' is no number", key.c_str());
  });
}

}  // namespace

SvgOptions ReadSvgOptions(VEZ_Obj options) {
  SvgOptions read;
  ForEach(options, "SVG", [&](const std::string& key, pdf_obj* value) {
    if (key != "TextAsText") return false;
    read.text_as_text = OptionNumber(key, value) != 0;
    return true;
  });
  return read;
}

XpsOptions ReadXpsOptions(VEZ_Obj options) {
  XpsOptions read;
  ForEach(options, "XPS", [&](const std::string& key, pdf_obj* value) {
    if (key != "DPI") return false;
    const double dpi = OptionNumber(key, value);
    if (!(dpi >= 36 && dpi <= 1200)) throw Failure("the option 'DPI' must be from 36 to 1200");
    read.dpi = dpi;
    return true;
  });
  return read;
}

}  // namespace quire::engine
