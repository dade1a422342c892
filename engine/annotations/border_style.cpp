// Border styles: what /BS says of a border (style, width, dashes), with the corner radii of the older /Border array,
// which alone has them.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/core/trap.h"
#include "engine/documents/reads.h"
#include "engine/documents/support.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

/// A border style that its caller owns.
class BorderStyle final : public Entity {
 public:
  // Takes the border by value and moves it in, so the entity holds its own copy and keeps no tie
  // to the dictionary that the border was read from.
  explicit BorderStyle(Border border) : border(std::move(border)) {}
  const Border border;
};

}  // namespace

// Stands outside the unnamed namespace, as a specialization must be in a namespace that encloses
// its template, and ahead of `New`, the first to use it.
template <>
struct HandleTraits<VEZ_BorderStyle> {
  using Entity = BorderStyle;
  static constexpr Kind kKind = Kind::kBorderStyle;
  static constexpr const char* kName = "border style";
};

namespace {

// The /S of each style, in the order of the style numbers.
constexpr std::array kStyleNames = {"S", "D", "B", "I", "U"};

VEZ_BorderStyle New(Border border) {
  return Register<VEZ_BorderStyle>(std::make_unique<BorderStyle>(std::move(border)));
}

/// Fails for a style that /BS cannot say.
void Validate(const Border& style) {
  // `Write` uses the style as an index into `kStyleNames`, so this test also keeps that access in
  // range: 0 to 4 pass, -1 and 5 fail.
  if (style.style < 0 || style.style >= static_cast<std::int32_t>(kStyleNames.size())) {
    throw Failure("there is no border style " + std::to_string(style.style));
  }
  // Written as `!(x >= 0)` rather than `x < 0` so that a NaN, for which every comparison is false,
  // is refused too.
  if (!(style.width >= 0) || !(style.h_radius >= 0) || !(style.v_radius >= 0)) {
    throw Failure("a border's width and corner radii are numbers of at least 0");
  }
}

/// A number of the file, or `fallback` where there is none.
double NumberOr(pdf_obj* number, double fallback) {
  // An entry of the wrong type counts as a missing one, so a malformed border is still read.
  return Mu([&](fz_context* ctx) { return pdf_is_number(ctx, number) ? NumberOf(ctx, number) : fallback; });
}

}  // namespace

// Numbers are taken as the file has them, without `Validate`: a negative width can be read, but
// `Write` refuses it. For example, /Border [4 4 3] with a /BS that holds only /S /D gives radii of
// 4, width 1, and dashes of the default 3.
Border BorderOf(pdf_obj* dict) {
  Border style;
  // [h_radius v_radius width [dash]]: PDF 1.0's border, which /BS overrides but for the corners.
  if (pdf_obj* border = Get(dict, PDF_NAME(Border)); IsArray(border)) {
    style.h_radius = NumberOr(At(border, 0), 0);
    style.v_radius = NumberOr(At(border, 1), 0);
    style.width = NumberOr(At(border, 2), 1);
    // The array names no style: a dash array in fourth place is what makes the border dashed.
    if (pdf_obj* dash = At(border, 3); IsArray(dash)) {
      style.style = VEZ_e_dashed;
      style.dash = NumbersIn(dash);
    }
  }
  if (pdf_obj* bs = Get(dict, PDF_NAME(BS)); IsDict(bs)) {
    // Once there is a /BS, a missing /W means 1, not the width that /Border gave.
    style.width = NumberOr(Get(bs, PDF_NAME(W)), 1);
    const std::string name = Mu([&](fz_context* ctx) { return pdf_dict_get_name(ctx, bs, PDF_NAME(S)); });
    // Drops a dashed style taken from /Border; a missing or unknown /S leaves the border solid.
    style.style = VEZ_e_solid;
    for (std::size_t i = 0; i < kStyleNames.size(); ++i) {
      if (name == kStyleNames[i]) style.style = static_cast<std::int32_t>(i);
    }
    if (pdf_obj* dash = Get(bs, PDF_NAME(D)); IsArray(dash)) style.dash = NumbersIn(dash);
  }
  return style;
}

namespace {

void Write(pdf_obj* dict, const Border& style, bool old_style_array) {
  // Comes before any change, so a refused border leaves the dictionary as it was.
  Validate(style);
  const bool dashed = style.style == VEZ_e_dashed;
  if (old_style_array) {
    pdf_obj* border = Mu([&](fz_context* ctx) {
      pdf_dict_del(ctx, dict, PDF_NAME(BS));  // It would override the array.
      return pdf_dict_put_array(ctx, dict, PDF_NAME(Border), 4);
    });
    // Radii first, then width: a dashed border of width 2 without rounding becomes [0 0 2 [3]].
    // Styles other than dashed leave no trace in the array and read back as solid.
    WriteNumbers(border, std::array{style.h_radius, style.v_radius, style.width});
    if (dashed) WriteNumbers(Mu([&](fz_context* ctx) { return pdf_array_push_array(ctx, border, 2); }), style.dash);
    return;
  }
  pdf_obj* dash = Mu([&](fz_context* ctx) -> pdf_obj* {
    // A new dictionary replaces any earlier /BS, so no old /D outlives a change to a solid border.
    pdf_obj* bs = pdf_dict_put_dict(ctx, dict, PDF_NAME(BS), 4);
    pdf_dict_put(ctx, bs, PDF_NAME(Type), PDF_NAME(Border));
    pdf_dict_put_drop(ctx, bs, PDF_NAME(W), NewNumber(ctx, style.width));
    pdf_dict_put_name(ctx, bs, PDF_NAME(S), kStyleNames[style.style]);
    return dashed ? pdf_dict_put_array(ctx, bs, PDF_NAME(D), 2) : nullptr;
  });
  if (dash) WriteNumbers(dash, style.dash);
}

}  // namespace
}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_AnnotGetBorderStyle(VEZ_Annot annot, VEZ_BorderStyle* out) {
  // The handle is a snapshot: later changes to the annotation do not show in it.
  return Trap(__func__, [&] { *out = New(BorderOf(Lookup(annot).Dict())); });
}

VEZ_Status VEZ_AnnotSetBorderStyle(VEZ_Annot annot, VEZ_BorderStyle style, VEZ_Bool old_style_array) {
  return Trap(__func__, [&] { Write(Lookup(annot).Dict(), Lookup(style).border, old_style_array != 0); });
}

VEZ_Status VEZ_AnnotBorderStyleCreate(int32_t style, double width, double h_radius, double v_radius,
                                      VEZ_BorderStyle* out) {
  return Trap(__func__, [&] {
    // The dashes are not named here and keep their default, {3}.
    Border made{.style = style, .width = width, .h_radius = h_radius, .v_radius = v_radius};
    Validate(made);
    *out = New(std::move(made));
  });
}

VEZ_Status VEZ_AnnotBorderStyleCopy(VEZ_BorderStyle from, VEZ_BorderStyle* to) {
  // A null style copies to a null one; any other gets an entity of its own, to be destroyed
  // separately.
  return Trap(__func__, [&] { *to = from.id ? New(Lookup(from).border) : VEZ_BorderStyle{}; });
}

VEZ_Status VEZ_AnnotBorderStyleGetWidth(VEZ_BorderStyle style, double* out) {
  return Trap(__func__, [&] { *out = Lookup(style).border.width; });
}

VEZ_Status VEZ_AnnotBorderStyleDestroy(VEZ_BorderStyle style) {
  return Trap(__func__, [&] { Unregister(style); });
}
}  // extern "C"
