// Flattening: an annotation's normal appearance painted into its page's content, as a form placed where the
// annotation stood, and the annotation taken off the page.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

constexpr int kHidden = 1 << 1;

/// The normal appearance, in the state that /AS chooses; null when there is none.
pdf_obj* NormalAppearance(fz_context* ctx, pdf_obj* dict) {
  pdf_obj* normal = pdf_dict_getp(ctx, dict, "AP/N");
  if (pdf_is_stream(ctx, normal)) return normal;
  pdf_obj* chosen = pdf_dict_get(ctx, normal, pdf_dict_get(ctx, dict, PDF_NAME(AS)));
  return pdf_is_stream(ctx, chosen) ? chosen : nullptr;
}

/// Whether viewers make the appearance anew rather than show it: a field's, when its form says so.
bool Outdated(fz_context* ctx, pdf_document* pdf, pdf_obj* dict) {
  return pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Subtype)), PDF_NAME(Widget)) &&
         pdf_to_bool(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/AcroForm/NeedAppearances"));
}

/// The matrix that paints a form into a rectangle: the form's box, as its own matrix moves it, onto the rectangle.
std::array<double, 6> Placement(pdf_obj* form, const VEZ_Rect& rect) {
  const std::vector<double> box =
      NumbersIn(Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, form, PDF_NAME(BBox)); }));
  if (box.size() != 4) throw Failure("the appearance has no box of four numbers");
  std::vector<double> m = NumbersIn(Mu([&](fz_context* ctx) { return pdf_dict_get(ctx, form, PDF_NAME(Matrix)); }));
  if (m.size() != 6) m = {1, 0, 0, 1, 0, 0};
  const std::array<std::array<double, 2>, 4> corners = {
      {{box[0], box[1]}, {box[2], box[1]}, {box[0], box[3]}, {box[2], box[3]}}};
  double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
  for (const auto& [x, y] : corners) {
    const double mx = m[0] * x + m[2] * y + m[4], my = m[1] * x + m[3] * y + m[5];
    x1 = std::min(x1, mx), y1 = std::min(y1, my), x2 = std::max(x2, mx), y2 = std::max(y2, my);
  }
  const double sx = x2 > x1 ? (rect.x2 - rect.x1) / (x2 - x1) : 1;
  const double sy = y2 > y1 ? (rect.y2 - rect.y1) / (y2 - y1) : 1;
  return {sx, 0, 0, sy, rect.x1 - x1 * sx, rect.y1 - y1 * sy};
}

/// A new content stream of the document.
pdf_obj* NewContent(fz_context* ctx, pdf_document* pdf, const char* text) {
  fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(text), strlen(text));
  pdf_obj* stream = nullptr;
  fz_try(ctx) stream = pdf_add_stream(ctx, pdf, buffer, nullptr, 0);
  fz_always(ctx) fz_drop_buffer(ctx, buffer);
  fz_catch(ctx) fz_rethrow(ctx);
  return stream;
}

/// Whether a content stream holds exactly `text`.
bool Holds(fz_context* ctx, pdf_obj* stream, const char* text) {
  if (!pdf_is_stream(ctx, stream) || pdf_dict_get_int(ctx, stream, PDF_NAME(Length)) != static_cast<int>(strlen(text)))
    return false;
  fz_buffer* buffer = pdf_load_stream(ctx, stream);
  unsigned char* data = nullptr;
  const std::size_t length = fz_buffer_storage(ctx, buffer, &data);
  const bool same = length == strlen(text) && memcmp(data, text, length) == 0;
  fz_drop_buffer(ctx, buffer);
  return same;
}

constexpr const char* kSave = "q\n";
constexpr const char* kRestore = "Q\n";

/// Whether the page's content is already put between q and Q, by an earlier flattening.
bool Enclosed(fz_context* ctx, pdf_obj* contents) {
  if (!pdf_is_array(ctx, contents) || !Holds(ctx, pdf_array_get(ctx, contents, 0), kSave)) return false;
  for (int i = 1, n = pdf_array_len(ctx, contents); i < n; ++i) {
    if (Holds(ctx, pdf_array_get(ctx, contents, i), kRestore)) return true;
  }
  return false;
}

/// Adds `text` to the end of the page's content, where the graphics state is the page's own again: what was there
/// goes between q and Q, once.
void Append(fz_context* ctx, pdf_document* pdf, pdf_obj* page, const char* text) {
  pdf_obj* old = pdf_dict_get(ctx, page, PDF_NAME(Contents));
  pdf_obj* contents = pdf_new_array(ctx, pdf, 4);
  fz_try(ctx) {
    const bool enclose = old && !Enclosed(ctx, old);
    if (enclose) pdf_array_push_drop(ctx, contents, NewContent(ctx, pdf, kSave));
    if (pdf_is_array(ctx, old)) {
      for (int i = 0, n = pdf_array_len(ctx, old); i < n; ++i)
        pdf_array_push(ctx, contents, pdf_array_get(ctx, old, i));
    } else if (old) {
      pdf_array_push(ctx, contents, old);
    }
    if (enclose) pdf_array_push_drop(ctx, contents, NewContent(ctx, pdf, kRestore));
    pdf_array_push_drop(ctx, contents, NewContent(ctx, pdf, text));
    pdf_dict_put(ctx, page, PDF_NAME(Contents), contents);
  }
  fz_always(ctx) pdf_drop_obj(ctx, contents);
  fz_catch(ctx) fz_rethrow(ctx);
}

/// The page's own resources, made from those that it inherits when it has none.
pdf_obj* OwnResources(fz_context* ctx, pdf_obj* page) {
  pdf_obj* resources = pdf_dict_get(ctx, page, PDF_NAME(Resources));
  if (pdf_is_dict(ctx, resources)) return resources;
  pdf_obj* inherited = InheritedEntry(ctx, page, PDF_NAME(Resources));
  if (pdf_is_dict(ctx, inherited)) {
    pdf_dict_put_drop(ctx, page, PDF_NAME(Resources), pdf_copy_dict(ctx, inherited));
  } else {
    pdf_dict_put_dict(ctx, page, PDF_NAME(Resources), 2);
  }
  return pdf_dict_get(ctx, page, PDF_NAME(Resources));
}

/// Names `value` in the page's resources of a kind, by a name of `prefix` that is not taken yet; answers the name.
void AddResource(fz_context* ctx, pdf_obj* page, pdf_obj* kind, const char* prefix, pdf_obj* value, char* name,
                 std::size_t size) {
  pdf_obj* resources = OwnResources(ctx, page);
  pdf_obj* named = pdf_dict_get(ctx, resources, kind);
  if (!pdf_is_dict(ctx, named)) named = pdf_dict_put_dict(ctx, resources, kind, 1);
  for (int i = 0;; ++i) {
    std::snprintf(name, size, "%s%d", prefix, i);
    if (!pdf_dict_gets(ctx, named, name)) break;
  }
  pdf_dict_puts(ctx, named, name, value);
}

/// Paints the form into the page by the matrix, in the annotation's optional content if it has one.
void Paint(pdf_document* pdf, pdf_obj* page, pdf_obj* dict, pdf_obj* form, const std::array<double, 6>& m) {
  char form_name[32] = "", group_name[32] = "";
  Mu([&](fz_context* ctx) {
    pdf_dict_put(ctx, form, PDF_NAME(Subtype), PDF_NAME(Form));
    AddResource(ctx, page, PDF_NAME(XObject), "Annot", form, form_name, sizeof form_name);
    if (pdf_obj* group = pdf_dict_get(ctx, dict, PDF_NAME(OC))) {
      AddResource(ctx, page, PDF_NAME(Properties), "AnnotOC", group, group_name, sizeof group_name);
    }
  });
  std::string text;
  if (*group_name) text.append("/OC /").append(group_name).append(" BDC\n");
  text.append("q");
  for (const double number : m) text.append(" ").append(ContentNumber(number));
  text.append(" cm /").append(form_name).append(" Do Q\n");
  if (*group_name) text.append("EMC\n");
  Mu([&](fz_context* ctx) { Append(ctx, pdf, page, text.c_str()); });
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_AnnotFlatten(VEZ_Annot annot, VEZ_Page page) {
  return Trap(__func__, [&] {
    const Annotation& annotation = Lookup(annot);
    const Page& target = Lookup(page);
    SameDocument(annotation, target);
    pdf_document* pdf = target.document.pdf;
    pdf_obj* dict = annotation.Dict();
    const bool hidden = Mu([&](fz_context* ctx) { return (pdf_dict_get_int(ctx, dict, PDF_NAME(F)) & kHidden) != 0; });
    if (!hidden) {
      if (!Mu([&](fz_context* ctx) { return NormalAppearance(ctx, dict) && !Outdated(ctx, pdf, dict); })) {
        Synthesise(annot);
      }
      dict = annotation.Dict();  // Drawing it may have made it an object of its own.
      pdf_obj* form = Mu([&](fz_context* ctx) { return NormalAppearance(ctx, dict); });
      if (!form) throw Failure("the annotation has no normal appearance to paint");
      const std::array<double, 6> placement = Placement(form, RectOfAnnot(dict));
      Paint(pdf, target.dict, dict, form, placement);
    }
    Mu([&](fz_context* ctx) { Unlist(ctx, target.dict, dict); });
  });
}
}  // extern "C"
