// Annotations made and named: over a dictionary, new in a document, and what kind each is.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/annotations/annotation.h"
#include "engine/core/trap.h"
#include "engine/documents/support.h"
#include "engine/forms/fields.h"
#include "engine/values/values.h"

namespace quire::engine {
namespace {

// The /Subtype of each type, in the order of the type numbers.
constexpr std::array<const char*, VEZ_e_Unknown> kSubtypes = {
    "Text",        "Link",      "FreeText",       "Line",     "Square",    "Circle",     "Polygon",
    "PolyLine",    "Highlight", "Underline",      "Squiggly", "StrikeOut", "Stamp",      "Caret",
    "Ink",         "Popup",     "FileAttachment", "Sound",    "Movie",     "Widget",     "Screen",
    "PrinterMark", "TrapNet",   "Watermark",      "3D",       "Redact",    "Projection", "RichMedia",
};

// The markup annotations: those that a reader may reply to, with a title, a pop-up and a creation date.
constexpr std::array kMarkup = {VEZ_e_Text,      VEZ_e_FreeText, VEZ_e_Line,      VEZ_e_Square,    VEZ_e_Circle,
                                VEZ_e_Polygon,   VEZ_e_Polyline, VEZ_e_Highlight, VEZ_e_Underline, VEZ_e_Squiggly,
                                VEZ_e_StrikeOut, VEZ_e_Stamp,    VEZ_e_Caret,     VEZ_e_Ink,       VEZ_e_FileAttachment,
                                VEZ_e_Sound,     VEZ_e_Redact,   VEZ_e_Projection};

void PutColor(fz_context* ctx, pdf_obj* dict, float r, float g, float b) {
  pdf_obj* color = pdf_dict_put_array(ctx, dict, PDF_NAME(C), 3);
  for (const float c : {r, g, b}) pdf_array_push_real(ctx, color, c);
}

void PutNumbers(fz_context* ctx, pdf_obj* array, std::initializer_list<double> numbers) {
  for (const double number : numbers) pdf_array_push_drop(ctx, array, NewNumber(ctx, number));
}

/// An empty sound stream of the document, with the one entry that readers need besides: its rate.
pdf_obj* NewSound(fz_context* ctx, pdf_document* pdf) {
  fz_buffer* none = fz_new_buffer(ctx, 1);
  pdf_obj* sound = nullptr;
  fz_var(sound);
  fz_try(ctx) {
    sound = pdf_add_stream(ctx, pdf, none, nullptr, 0);
    pdf_dict_put(ctx, sound, PDF_NAME(Type), PDF_NAME(Sound));
    pdf_dict_put_int(ctx, sound, PDF_NAME(R), 8000);
  }
  fz_always(ctx) fz_drop_buffer(ctx, none);
  fz_catch(ctx) {
    pdf_drop_obj(ctx, sound);
    fz_rethrow(ctx);
  }
  return sound;
}

/// A new annotation dictionary of a type, with what MuPDF draws it by besides its rectangle: the points of its
/// lines and marks run through the rectangle, and its colour is the one that MuPDF gives new ones.
pdf_obj* NewDictionary(fz_context* ctx, pdf_document* pdf, std::int32_t type, const VEZ_Rect& rect) {
  pdf_obj* dict = pdf_new_dict(ctx, pdf, 8);
  fz_try(ctx) {
    const double x1 = std::min(rect.x1, rect.x2), x2 = std::max(rect.x1, rect.x2);
    const double y1 = std::min(rect.y1, rect.y2), y2 = std::max(rect.y1, rect.y2);
    pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Annot));
    pdf_dict_put_name(ctx, dict, PDF_NAME(Subtype), kSubtypes[type]);
    PutNumbers(ctx, pdf_dict_put_array(ctx, dict, PDF_NAME(Rect), 4), {x1, y1, x2, y2});
    if (type != VEZ_e_Popup) pdf_dict_put_int(ctx, dict, PDF_NAME(F), 1 << 2);  // Printed, as it is shown.
    switch (type) {
      case VEZ_e_Text:
        pdf_dict_put_name(ctx, dict, PDF_NAME(Name), "Note");
        PutColor(ctx, dict, 1, 1, 0);
        break;
      case VEZ_e_FreeText: pdf_dict_put_string(ctx, dict, PDF_NAME(DA), "/Helv 12 Tf 0 g", 15); break;
      case VEZ_e_Line:
        PutNumbers(ctx, pdf_dict_put_array(ctx, dict, PDF_NAME(L), 4), {x1, y1, x2, y2});
        PutColor(ctx, dict, 1, 0, 0);
        break;
      case VEZ_e_Polygon:
        PutNumbers(ctx, pdf_dict_put_array(ctx, dict, PDF_NAME(Vertices), 8), {x1, y1, x2, y1, x2, y2, x1, y2});
        PutColor(ctx, dict, 1, 0, 0);
        break;
      case VEZ_e_Polyline:
        PutNumbers(ctx, pdf_dict_put_array(ctx, dict, PDF_NAME(Vertices), 4), {x1, y1, x2, y2});
        PutColor(ctx, dict, 1, 0, 0);
        break;
      case VEZ_e_Ink:
        PutNumbers(ctx, pdf_array_push_array(ctx, pdf_dict_put_array(ctx, dict, PDF_NAME(InkList), 1), 4),
                   {x1, y1, x2, y2});
        PutColor(ctx, dict, 1, 0, 0);
        break;
      case VEZ_e_Highlight:
      case VEZ_e_Underline:
      case VEZ_e_Squiggly:
      case VEZ_e_StrikeOut:
        // One quadrilateral, the rectangle, from its upper left corner round as readers expect.
        PutNumbers(ctx, pdf_dict_put_array(ctx, dict, PDF_NAME(QuadPoints), 8), {x1, y2, x2, y2, x1, y1, x2, y1});
        if (type == VEZ_e_Highlight) PutColor(ctx, dict, 1, 1, 0);
        if (type == VEZ_e_Underline) PutColor(ctx, dict, 0, 1, 0);
        if (type == VEZ_e_Squiggly) PutColor(ctx, dict, 1, 0, 1);
        if (type == VEZ_e_StrikeOut) PutColor(ctx, dict, 1, 0, 0);
        break;
      case VEZ_e_Square:
      case VEZ_e_Circle: PutColor(ctx, dict, 1, 0, 0); break;
      case VEZ_e_Stamp:
        pdf_dict_put_name(ctx, dict, PDF_NAME(Name), "Draft");
        PutColor(ctx, dict, 1, 0, 0);
        break;
      case VEZ_e_Caret: PutColor(ctx, dict, 0, 0, 1); break;
      case VEZ_e_FileAttachment: {
        pdf_dict_put_name(ctx, dict, PDF_NAME(Name), "PushPin");
        // Readers want the file that it holds: a specification of no name stands until one is given.
        pdf_obj* file = pdf_dict_put_dict(ctx, dict, PDF_NAME(FS), 3);
        pdf_dict_put(ctx, file, PDF_NAME(Type), PDF_NAME(Filespec));
        pdf_dict_put_string(ctx, file, PDF_NAME(F), "", 0);
        pdf_dict_put_string(ctx, file, PDF_NAME(UF), "", 0);
        break;
      }
      case VEZ_e_Sound:
        // Readers want the sound that it plays: one of no samples, at the lowest common rate, stands until then.
        pdf_dict_put_drop(ctx, dict, PDF_NAME(Sound), NewSound(ctx, pdf));
        break;
      case VEZ_e_Movie:
        // Readers want a movie dictionary with a file: the one of no name stands until one is given.
        pdf_dict_put_string(ctx, pdf_dict_put_dict(ctx, dict, PDF_NAME(Movie), 1), PDF_NAME(F), "", 0);
        break;
      case VEZ_e_Widget:
        // A widget is a field's: a push button, which holds no value, stands until the script makes it another.
        pdf_dict_put(ctx, dict, PDF_NAME(FT), PDF_NAME(Btn));
        pdf_dict_put_int(ctx, dict, PDF_NAME(Ff), 1 << 16);
        break;
      case VEZ_e_Link:
        // A solid border of width 1, in the blue that readers know links by.
        PutNumbers(ctx, pdf_dict_put_array(ctx, dict, PDF_NAME(Border), 3), {0, 0, 1});
        PutColor(ctx, dict, 0, 0, 1);
        break;
      default: break;
    }
  }
  fz_catch(ctx) {
    pdf_drop_obj(ctx, dict);
    fz_rethrow(ctx);
  }
  pdf_obj* made = pdf_add_object_drop(ctx, pdf, dict);
  if (type == VEZ_e_Widget) {  // The form lists its fields.
    fz_try(ctx) pdf_array_push(ctx, FormFields(ctx, pdf, true), made);
    fz_catch(ctx) {
      pdf_drop_obj(ctx, made);
      fz_rethrow(ctx);
    }
  }
  return made;
}

}  // namespace

VEZ_Annot CreateAnnot(VEZ_SDFDoc doc, std::int32_t type, const VEZ_Rect* rect) {
  Document& document = OpenDocument(doc);
  const VEZ_Rect& where = Need(rect, "rectangle");
  if (!SubtypeName(type)) throw Failure("there is no annotation type " + std::to_string(type) + " to make");
  const HeldObj made(Mu([&](fz_context* ctx) { return NewDictionary(ctx, document.pdf, type, where); }));
  const VEZ_Annot annot = AnnotHandleOf(document, made.get());
  Lookup(annot).unlisted = true;
  return annot;
}

namespace {

/// The annotation over a dictionary, which is not tested for its kind.
VEZ_Annot OverDictionary(VEZ_Obj dict) {
  if (!dict.id) return {};
  pdf_obj* obj = ObjOf(dict);
  const bool usable = Mu([&](fz_context* ctx) { return pdf_is_indirect(ctx, obj) || pdf_is_dict(ctx, obj); });
  if (!usable) throw Failure("an annotation needs a dictionary");
  Document& document = DocumentOf(dict);
  const VEZ_Annot annot = AnnotHandleOf(document, obj);
  // A direct one that a page lists must not be lost when MuPDF copies the page.
  if (Mu([&](fz_context* ctx) { return !pdf_is_indirect(ctx, obj) && PageListing(ctx, document.pdf, obj); })) {
    Anchor(annot);
  }
  return annot;
}

}  // namespace

std::uintptr_t AnnotKey(pdf_obj* dict) {
  const int number = Mu([&](fz_context* ctx) { return pdf_is_indirect(ctx, dict) ? pdf_to_num(ctx, dict) : 0; });
  return number > 0 ? static_cast<std::uintptr_t>(number) : reinterpret_cast<std::uintptr_t>(dict);
}

VEZ_Annot AnnotHandleOf(Document& document, pdf_obj* dict) {
  if (!dict) return {};
  if (!Mu([&](fz_context* ctx) { return pdf_is_indirect(ctx, dict) || pdf_is_dict(ctx, dict); })) return {};
  const std::uintptr_t key = AnnotKey(dict);
  if (const auto kept = document.annots.find(key); kept != document.annots.end()) {
    if (TheHandles().Contains(kept->second, Kind::kAnnot)) return {kept->second};
  }
  const auto handle = Register<VEZ_Annot>(std::make_unique<Annotation>(document, HandleOf(document, dict)));
  document.annots[key] = handle.id;
  return handle;
}

const char* SubtypeName(std::int32_t type) {
  return type >= 0 && type < static_cast<std::int32_t>(kSubtypes.size()) ? kSubtypes[type] : nullptr;
}

std::int32_t TypeOf(fz_context* ctx, pdf_obj* dict) {
  const std::string_view subtype = pdf_dict_get_name(ctx, dict, PDF_NAME(Subtype));
  for (std::size_t type = 0; type < kSubtypes.size(); ++type) {
    if (subtype == kSubtypes[type]) return static_cast<std::int32_t>(type);
  }
  return VEZ_e_Unknown;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_AnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = OverDictionary(dict); });
}

VEZ_Status VEZ_LineAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = OverDictionary(dict); });
}

VEZ_Status VEZ_InkAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = OverDictionary(dict); });
}

VEZ_Status VEZ_CircleAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = OverDictionary(dict); });
}

VEZ_Status VEZ_SquareAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = OverDictionary(dict); });
}

VEZ_Status VEZ_MovieAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = OverDictionary(dict); });
}

VEZ_Status VEZ_PopupAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = OverDictionary(dict); });
}

VEZ_Status VEZ_WatermarkAnnotCreateFromObj(VEZ_Obj dict, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = OverDictionary(dict); });
}

VEZ_Status VEZ_AnnotCreate(VEZ_SDFDoc doc, int32_t type, const VEZ_Rect* rect, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = CreateAnnot(doc, type, rect); });
}

VEZ_Status VEZ_WatermarkAnnotCreate(VEZ_SDFDoc doc, const VEZ_Rect* rect, VEZ_Annot* out) {
  return Trap(__func__, [&] { *out = CreateAnnot(doc, VEZ_e_Watermark, rect); });
}

VEZ_Status VEZ_AnnotCopy(VEZ_Annot from, VEZ_Annot* to) {
  return Trap(__func__, [&] {
    if (from.id) Lookup(from);  // An annotation that has gone is none to copy.
    *to = from;
  });
}

VEZ_Status VEZ_AnnotIsValid(VEZ_Annot annot, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* dict = annot.id ? Lookup(annot).Dict() : nullptr;
    *out = dict && Mu([&](fz_context* ctx) { return pdf_is_dict(ctx, dict); });
  });
}

VEZ_Status VEZ_AnnotGetType(VEZ_Annot annot, int32_t* out) {
  return Trap(__func__, [&] {
    pdf_obj* dict = Lookup(annot).Dict();
    *out = Mu([&](fz_context* ctx) { return TypeOf(ctx, dict); });
  });
}

VEZ_Status VEZ_AnnotIsMarkup(VEZ_Annot annot, VEZ_Bool* out) {
  return Trap(__func__, [&] {
    pdf_obj* dict = Lookup(annot).Dict();
    const int32_t type = Mu([&](fz_context* ctx) { return TypeOf(ctx, dict); });
    *out = std::find(kMarkup.begin(), kMarkup.end(), type) != kMarkup.end();
  });
}

VEZ_Status VEZ_AnnotGetSDFObj(VEZ_Annot annot, VEZ_Obj* out) {
  return Trap(__func__, [&] { *out = Lookup(annot).dict; });
}
}  // extern "C"
