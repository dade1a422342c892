// The appearances that MuPDF does not make: a link's border, a pop-up's note, a movie's frame. Each is a form over
// the annotation's rectangle, from its corner, in /AP /N.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

/// The operator that sets a colour of 1, 3 or 4 colorants, for filling or (upper case) stroking; empty for none.
std::string ColorOp(const std::vector<double>& color, bool stroke) {
  static const char* const kOps[2][5] = {{"", "g", "", "rg", "k"}, {"", "G", "", "RG", "K"}};
  if (color.size() != 1 && color.size() != 3 && color.size() != 4) return {};
  std::string text;
  for (const double c : color) text += ContentNumber(std::clamp(c, 0.0, 1.0)) + " ";
  return text + kOps[stroke][color.size()] + "\n";
}

std::vector<double> ColorEntry(pdf_obj* dict, pdf_obj* key) {
  return NumbersIn(Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, dict, key); }));
}

std::string LinkContent(pdf_obj* dict, double w, double h) {
  const Border border = BorderOf(dict);
  const std::string color = ColorOp(ColorEntry(dict, PDF_NAME(C)), true);
  if (border.width <= 0 || color.empty()) return {};  // An invisible border draws nothing.
  const double b = border.width;
  std::string text = color + ContentNumber(b) + " w\n";
  if (border.style == VEZ_e_dashed) {
    text += "[";
    for (const double d : border.dash) text += ContentNumber(d) + " ";
    text += "] 0 d\n";
  }
  if (border.style == VEZ_e_underline)
    return text + "0 " + ContentNumber(b / 2) + " m " + ContentNumber(w) + " " + ContentNumber(b / 2) + " l S\n";
  return text + ContentNumber(b / 2) + " " + ContentNumber(b / 2) + " " + ContentNumber(std::max(w - b, 0.0)) + " " +
         ContentNumber(std::max(h - b, 0.0)) + " re S\n";
}

std::string PopupContent(pdf_obj* dict, double w, double h) {
  // The note takes its parent's colour, as readers show it; a pale yellow without one.
  pdf_obj* parent = Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, dict, PDF_NAME(Parent)); });
  std::string fill = ColorOp(ColorEntry(parent, PDF_NAME(C)), false);
  if (fill.empty()) fill = "1 1 0.75 rg\n";
  const double bar = std::min(h, 14.0);
  return fill + "0 0 " + ContentNumber(w) + " " + ContentNumber(h) + " re f\n" +  // the note
         "0 g 0 " + ContentNumber(h - bar) + " " + ContentNumber(w) + " " + ContentNumber(bar) +
         " re f\n" +  // its title bar
         "0 G 1 w 0.5 0.5 " + ContentNumber(std::max(w - 1, 0.0)) + " " + ContentNumber(std::max(h - 1, 0.0)) +
         " re S\n";
}

std::string MovieContent(double w, double h) {
  // A dark frame with a light triangle: something to play.
  const double s = std::min(w, h) / 4;
  const double cx = w / 2, cy = h / 2;
  return "0.2 g 0 0 " + ContentNumber(w) + " " + ContentNumber(h) + " re f\n0.9 g " + ContentNumber(cx - s / 2) + " " +
         ContentNumber(cy - s) + " m " + ContentNumber(cx - s / 2) + " " + ContentNumber(cy + s) + " l " +
         ContentNumber(cx + s) + " " + ContentNumber(cy) + " l f\n";
}

}  // namespace

bool DrawnHere(std::int32_t type) { return type == VEZ_e_Link || type == VEZ_e_Popup || type == VEZ_e_Movie; }

void DrawHere(Annotation& annotation, std::int32_t type) {
  pdf_obj* dict = annotation.Dict();
  const VEZ_Rect rect = RectOfAnnot(dict);
  const double w = rect.x2 - rect.x1, h = rect.y2 - rect.y1;
  const std::string content = type == VEZ_e_Link    ? LinkContent(dict, w, h)
                              : type == VEZ_e_Popup ? PopupContent(dict, w, h)
                                                    : MovieContent(w, h);
  pdf_document* pdf = annotation.document.pdf;
  Mu([&](fz_context* ctx) {
    fz_buffer* buffer =
        fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content.data()), content.size());
    pdf_obj* form = nullptr;
    fz_var(form);
    fz_try(ctx) {
      form = pdf_new_xobject(ctx, pdf, fz_make_rect(0, 0, static_cast<float>(w), static_cast<float>(h)), fz_identity,
                             nullptr, buffer);
      pdf_obj* appearances = pdf_dict_put_dict(ctx, dict, PDF_NAME(AP), 1);
      pdf_dict_put(ctx, appearances, PDF_NAME(N), form);
      pdf_dict_del(ctx, dict, PDF_NAME(AS));
    }
    fz_always(ctx) {
      fz_drop_buffer(ctx, buffer);
      pdf_drop_obj(ctx, form);
    }
    fz_catch(ctx) fz_rethrow(ctx);
  });
}

}  // namespace quire::engine
