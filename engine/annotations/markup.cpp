// Markup annotations: title and subject, opacity, pop-up, creation date, border effect, interior colour and the
// margins of /RD; and the new circles and squares.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/annotations/annotation.h"
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/values/values.h"

namespace quire::engine {

namespace {

// Refuses a value outside low to high, both ends allowed. The test is written as a negated
// "inside" so that NaN, for which each comparison is false, is refused too; "value < low || value
// > high" would let it through.
void NeedRange(double value, double low, double high, const char* what) {
  if (!(value >= low && value <= high)) {
    // A longer message is cut to the buffer's size, not written past it.
    char text[160];
    std::snprintf(text, sizeof text, "%s runs from %g to %g, not %g", what, low, high, value);
    throw Failure(text);
  }
}

/// The margins of /RD: left, top, right and bottom, each 0 when missing.
std::array<double, 4> Margins(VEZ_Annot annot) {
  const std::vector<double> given = NumbersIn(EntryOf(annot, "RD"));
  // An /RD of any other length counts as none at all, rather than being filled up or cut.
  if (given.size() != 4) return {0, 0, 0, 0};
  return {given[0], given[1], given[2], given[3]};
}

// Writes /RD from left, top, right and bottom. All the checks come before the dictionary is
// touched, so refused margins leave the old /RD standing. The rectangle itself stays as it is.
void PutMargins(VEZ_Annot annot, const std::array<double, 4>& margins) {
  for (const double margin : margins) NeedRange(margin, 0, 1e6, "a margin");
  const VEZ_Rect rect = RectOfAnnot(Lookup(annot).Dict());
  // Opposite margins share one side of the rectangle, so it is their sum that must fit. In a
  // rectangle 100 wide, 30 and 70 pass and leave a content of no width; 30 and 80 make 110 and are
  // refused.
  if (margins[0] + margins[2] > rect.x2 - rect.x1 || margins[1] + margins[3] > rect.y2 - rect.y1) {
    throw Failure("the margins are wider than the annotation's rectangle");
  }
  pdf_obj* dict = Lookup(annot).Dict();
  pdf_obj* array = Mu([&](fz_context* ctx) {
    pdf_obj* made = pdf_new_array(ctx, pdf_get_bound_document(ctx, dict), 4);
    // The dictionary takes over the only reference to the new array. The pointer that is returned
    // is borrowed from it, and stays good while /RD holds the array.
    pdf_dict_puts_drop(ctx, dict, "RD", made);  // MuPDF has no name of its own for it.
    return made;
  });
  WriteNumbers(array, margins);
}

}  // namespace

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_MarkupAnnotGetTitle(VEZ_Annot annot, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(TextEntry(annot, "T")); });
}

VEZ_Status VEZ_MarkupAnnotSetTitleUString(VEZ_Annot annot, VEZ_UString title) {
  return Trap(__func__, [&] { PutText(annot, "T", title); });
}

VEZ_Status VEZ_MarkupAnnotGetSubject(VEZ_Annot annot, VEZ_UString* out) {
  return Trap(__func__, [&] { *out = NewString(TextEntry(annot, "Subj")); });
}

VEZ_Status VEZ_MarkupAnnotSetSubject(VEZ_Annot annot, VEZ_UString subject) {
  return Trap(__func__, [&] { PutText(annot, "Subj", subject); });
}

VEZ_Status VEZ_MarkupAnnotGetOpacity(VEZ_Annot annot, double* out) {
  return Trap(__func__, [&] {
    // An annotation without a numeric /CA is fully opaque, hence the 1.0.
    pdf_obj* opacity = EntryOf(annot, "CA");
    *out = Mu([&](fz_context* ctx) { return pdf_is_number(ctx, opacity) ? NumberOf(ctx, opacity) : 1.0; });
  });
}

VEZ_Status VEZ_MarkupAnnotSetOpacity(VEZ_Annot annot, double opacity) {
  return Trap(__func__, [&] {
    NeedRange(opacity, 0, 1, "opacity");
    pdf_obj* dict = Lookup(annot).Dict();
    Mu([&](fz_context* ctx) { pdf_dict_put_drop(ctx, dict, PDF_NAME(CA), NewNumber(ctx, opacity)); });
  });
}

VEZ_Status VEZ_MarkupAnnotGetPopup(VEZ_Annot annot, VEZ_Annot* out) {
  return Trap(__func__, [&] {
    Annotation& annotation = Lookup(annot);
    *out = AnnotHandleOf(annotation.document, EntryOf(annot, "Popup"));
  });
}

VEZ_Status VEZ_MarkupAnnotSetPopup(VEZ_Annot annot, VEZ_Annot popup) {
  return Trap(__func__, [&] { LinkPopup(annot, popup); });
}

VEZ_Status VEZ_MarkupAnnotGetCreationDates(VEZ_Annot annot, VEZ_Date* out) {
  return Trap(__func__, [&] { *out = DateEntry(annot, "CreationDate"); });
}

VEZ_Status VEZ_MarkupAnnotSetCreationDates(VEZ_Annot annot, const VEZ_Date* date) {
  return Trap(__func__, [&] {
    // The text is made before the annotation is looked up or changed, so a date that fails here
    // leaves the old one in place.
    const std::string text = DateText(Need(date, "date"));
    pdf_obj* dict = Lookup(annot).Dict();
    Mu([&](fz_context* ctx) { pdf_dict_put_string(ctx, dict, PDF_NAME(CreationDate), text.c_str(), text.size()); });
  });
}

VEZ_Status VEZ_MarkupAnnotGetBorderEffect(VEZ_Annot annot, int32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* effect = EntryOf(annot, "BE");
    *out = Mu([&](fz_context* ctx) {
      // Only a style of /C counts as cloudy. A missing /BE, a missing /S and any other style all
      // answer none.
      return pdf_name_eq(ctx, pdf_dict_get(ctx, effect, PDF_NAME(S)), PDF_NAME(C)) ? VEZ_e_Cloudy : VEZ_e_None;
    });
  });
}

VEZ_Status VEZ_MarkupAnnotSetBorderEffect(VEZ_Annot annot, int32_t effect) {
  return Trap(__func__, [&] {
    if (effect != VEZ_e_None && effect != VEZ_e_Cloudy) {
      throw Failure("a border effect is none (0) or cloudy (1), not " + std::to_string(effect));
    }
    pdf_obj* dict = Lookup(annot).Dict();
    Mu([&](fz_context* ctx) {
      pdf_obj* be = pdf_dict_get(ctx, dict, PDF_NAME(BE));
      // An existing /BE is changed in place, so an intensity set earlier outlives a change of
      // style, even a change to none and back.
      if (!pdf_is_dict(ctx, be)) be = pdf_dict_put_dict(ctx, dict, PDF_NAME(BE), 2);
      // /S is both the key of the style and, as a value, the name of the style without an effect.
      pdf_dict_put(ctx, be, PDF_NAME(S), effect == VEZ_e_Cloudy ? PDF_NAME(C) : PDF_NAME(S));
    });
  });
}

VEZ_Status VEZ_MarkupAnnotGetBorderEffectIntensity(VEZ_Annot annot, double* out) {
  return Trap(__func__, [&] {
    pdf_obj* effect = EntryOf(annot, "BE");
    *out = Mu([&](fz_context* ctx) {
      pdf_obj* intensity = pdf_dict_get(ctx, effect, PDF_NAME(I));
      // An /I that is missing or no number reads as 0.
      return pdf_is_number(ctx, intensity) ? NumberOf(ctx, intensity) : 0.0;
    });
  });
}

VEZ_Status VEZ_MarkupAnnotSetBorderEffectIntensity(VEZ_Annot annot, double intensity) {
  return Trap(__func__, [&] {
    NeedRange(intensity, 0, 2, "a border effect's intensity");
    pdf_obj* dict = Lookup(annot).Dict();
    Mu([&](fz_context* ctx) {
      pdf_obj* be = pdf_dict_get(ctx, dict, PDF_NAME(BE));
      if (!pdf_is_dict(ctx, be)) {
        be = pdf_dict_put_dict(ctx, dict, PDF_NAME(BE), 2);
        // A new /BE begins with the style of no effect, so setting an intensity does not make the
        // border cloudy by itself. An effect that is there already keeps its style.
        pdf_dict_put(ctx, be, PDF_NAME(S), PDF_NAME(S));
      }
      pdf_dict_put_drop(ctx, be, PDF_NAME(I), NewNumber(ctx, intensity));
    });
  });
}

VEZ_Status VEZ_MarkupAnnotGetInteriorColorCompNum(VEZ_Annot annot, int32_t* out) {
  // The count is that of the numbers in /IC, so an annotation without an interior colour answers
  // 0, where GetInteriorColor fails.
  return Trap(__func__, [&] { *out = static_cast<int32_t>(NumbersIn(EntryOf(annot, "IC")).size()); });
}

VEZ_Status VEZ_MarkupAnnotGetInteriorColor(VEZ_Annot annot, VEZ_ColorPt* out) {
  return Trap(__func__, [&] {
    const std::vector<double> given = NumbersIn(EntryOf(annot, "IC"));
    if (given.empty()) throw Failure("the annotation has no interior colour");
    *out = ColorOf(given);
  });
}

VEZ_Status VEZ_MarkupAnnotSetInteriorColor(VEZ_Annot annot, const VEZ_ColorPt* color, int32_t components) {
  return Trap(__func__, [&] { PutColorEntry(annot, PDF_NAME(IC), color, components); });
}

VEZ_Status VEZ_MarkupAnnotGetContentRect(VEZ_Annot annot, VEZ_Rect* out) {
  return Trap(__func__, [&] {
    const VEZ_Rect rect = RectOfAnnot(Lookup(annot).Dict());
    // The y axis points up, so the bottom margin raises y1 and the top margin lowers y2. A
    // rectangle of 10, 10, 110, 60 with margins of 5, 2, 5, 3 (left, top, right, bottom) has a
    // content of 15, 13, 105, 58.
    const auto [left, top, right, bottom] = Margins(annot);
    *out = {rect.x1 + left, rect.y1 + bottom, rect.x2 - right, rect.y2 - top, {}, 0};
  });
}

VEZ_Status VEZ_MarkupAnnotSetContentRect(VEZ_Annot annot, const VEZ_Rect* rect) {
  return Trap(__func__, [&] {
    // The corners are put in order first; the comparisons below and the margins made from them
    // rely on x1 <= x2 and y1 <= y2.
    const VEZ_Rect inner = Normalized(Need(rect, "rectangle"));
    const VEZ_Rect outer = RectOfAnnot(Lookup(annot).Dict());
    if (inner.x1 < outer.x1 || inner.y1 < outer.y1 || inner.x2 > outer.x2 || inner.y2 > outer.y2) {
      throw Failure("the content rectangle lies outside the annotation's rectangle");
    }
    // The inverse of GetContentRect: 15, 13, 105, 58 within 10, 10, 110, 60 gives 5, 2, 5, 3. The
    // check above keeps each difference from being negative.
    PutMargins(annot, {inner.x1 - outer.x1, outer.y2 - inner.y2, outer.x2 - inner.x2, inner.y1 - outer.y1});
  });
}

VEZ_Status VEZ_MarkupAnnotGetPadding(VEZ_Annot annot, VEZ_Rect* out) {
  return Trap(__func__, [&] {
    Lookup(annot);
    // The rectangle that is answered holds four distances, not two corners: x1 is the left margin,
    // y1 the bottom, x2 the right and y2 the top. Margins of 5, 2, 5, 3 in /RD's order come out as
    // 5, 3, 5, 2.
    const auto [left, top, right, bottom] = Margins(annot);
    *out = {left, bottom, right, top, {}, 0};
  });
}

VEZ_Status VEZ_MarkupAnnotSetPadding(VEZ_Annot annot, const VEZ_Rect* padding) {
  return Trap(__func__, [&] {
    // These are margins and not corners, so they are not normalized: a left of 8 with a right of 3
    // is valid, and ordering them would swap the two sides.
    const VEZ_Rect& margins = Need(padding, "padding");
    PutMargins(annot, {margins.x1, margins.y2, margins.x2, margins.y1});
  });
}

VEZ_Status VEZ_CircleAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = CreateAnnot(doc, VEZ_e_Circle, rect); });
}

VEZ_Status VEZ_SquareAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = CreateAnnot(doc, VEZ_e_Square, rect); });
}
}  // extern "C"
