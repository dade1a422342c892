// What the nine annotation classes share: the cell of their annotation, `New` and the pieces of `Create`, and the
// base members as pieces that a class's tables are joined from, in the order that they are compared. A class of the
// base members alone takes the whole tables (`kBaseProperties`, `kBaseAssignments`, and `kBaseHandlers` after its
// `New` and `Create`); one that adds members joins its own between the pieces where its order puts them:
//
//   constexpr auto kProperties = Join(kFlag, kContents, kTitle, kScalars, kOwnScalars, kObjects, kOwnObjects,
//                                     kAppearanceState, kPointers, kConstants, kOwnConstants);
//   constexpr auto kInterface = Join(kOpening, kHandlerLines, kOwnHandlerLines, kPropertyLines, kConstantLines);
//
// Each cell holds an annotation handle, which belongs to its document: nothing here destroys one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "frame/class.h"
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins::annotations {

using frame::Assignment;
using frame::Handler;
using frame::Property;

// The annotation of a class, made by the calls of its class: each is given the same dictionary and writes the same
// handle, and the last one stands.

template <auto... calls>
VEZ_Annot OverDictionary(VEZ_Obj dict) {
  VEZ_Annot annot{};
  (vez::Do(calls, dict, &annot), ...);
  return annot;
}

/// The same over the dictionary of another annotation.
template <auto... calls>
VEZ_Annot OverDictionaryOf(VEZ_Annot other) {
  return OverDictionary<calls...>(vez::Ask(VEZ_AnnotGetSDFObj, other));
}

/// Another handle of the same annotation.
VEZ_Annot CopyOf(VEZ_Annot other);

/// The null annotation of a class: its calls given the null dictionary.
template <auto... calls>
void MakeNull(VEZ_Annot& annot) {
  annot = OverDictionary<calls...>(VEZ_Obj{});
}

/// The copy contract of an annotation's cell: a new object holds the null annotation that `calls` make of the null
/// dictionary; `SetData` copies the handle that it is given.
template <auto... calls>
constexpr frame::Contract Wrapped() {
  return frame::Copy<VEZ_Annot, MakeNull<calls...>, VEZ_AnnotCopy>();
}

/// `New`: a new object of the class `self` over the dictionary of an `SDFObj`, or over that of an `Annot` (that
/// class alone); the object that it is called on keeps its own annotation.
template <const moa::Id& self, VEZ_Annot (*from_dictionary)(VEZ_Obj), VEZ_Annot (*from_annot)(VEZ_Annot)>
void New(Call& call) {
  VEZ_Annot made{};
  if (call.IsA(1, ids::kSDFObj)) {
    made = from_dictionary(call.HandleAt<VEZ_Obj>(1));
  } else if (call.IsA(1, ids::kAnnot)) {
    made = from_annot(call.HandleAt<VEZ_Annot>(1));
  } else {
    Call::Refuse();
  }
  call.Hand(self, &made);
}

/// The document of `Create`, argument 1: an `SDFDoc` or a `PDFDoc`, whose handle stands first at its `Pointer`.
VEZ_SDFDoc DocumentArgument(const Call& call);

/// The rectangle that the number of arguments from argument `first` on chooses: a rectangle object, (x2, y2) from
/// (0, 0), or (x1, y1, x2, y2); any other count leaves (0, 0, 0, 0).
VEZ_Rect RectangleForm(const Call& call, int first);

/// Makes this object hold `annot`, as its `SetData` does: the cell that it had goes, the annotation stays.
void Hold(Call& call, VEZ_Annot annot);

// The base handlers that are more than one call.
void SetRect(Call& call);
void Resize(Call& call);
void Flatten(Call& call);
void SetUniqueID(Call& call);

// The base properties, in pieces: the classes that add their own put them between.

inline constexpr std::array kFlag = {Property{"Flag", frame::ViaHandler("GetFlag")}};
inline constexpr std::array kContents = {Property{"Contents", Get<VEZ_AnnotGetContents>}};
inline constexpr std::array kScalars = {
    Property{"IsValid", Get<VEZ_AnnotIsValid>},
    Property{"Type", Get<VEZ_AnnotGetType>},
    Property{"IsMarkup", Get<VEZ_AnnotIsMarkup>},
    Property{"StructParent", Get<VEZ_AnnotGetStructParent>},
    Property{"ColorCompNum", Get<VEZ_AnnotGetColorCompNum>},
};
/// Those that answer new objects, each made before the library is asked.
inline constexpr std::array kObjects = {
    Property{"SDFObj", Get<VEZ_AnnotGetSDFObj>},
    Property{"Rect", Get<VEZ_AnnotGetRect>},
    Property{"Page", Get<VEZ_AnnotGetPage>},
    Property{"UniqueID", Get<VEZ_AnnotGetUniqueID>},
    Property{"Date", Get<VEZ_AnnotGetDate>},
    Property{"OptionalContent", Get<VEZ_AnnotGetOptionalContent>},
    Property{"ColorAsGray", Get<VEZ_AnnotGetColorAsGray>},
    Property{"ColorAsCMYK", Get<VEZ_AnnotGetColorAsCMYK>},
    Property{"ColorAsRGB", Get<VEZ_AnnotGetColorAsRGB>},
    Property{"BorderStyle", Get<VEZ_AnnotGetBorderStyle>},
};
inline constexpr std::array kAppearanceState = {
    Property{"ActiveAppearanceState", Get<VEZ_AnnotGetActiveAppearanceState>}};
/// The common `Pointer` and `Ppointer`, which the annotation classes compare after the base properties.
inline constexpr std::array kPointers = {Property{"Pointer", frame::Pointer}, Property{"Ppointer", frame::Ppointer}};

/// An enum constant: its name, its value and its line of `Interface`.
struct EnumConstant {
  const char* name;
  std::int32_t value;
  const char* line;
};

// clang-format off
inline constexpr std::array<EnumConstant, 42> kEnumConstants = {{
    {"e_Text", VEZ_e_Text, "-e_Text:enum Type"},
    {"e_Link", VEZ_e_Link, "-e_Link:enum Type"},
    {"e_FreeText", VEZ_e_FreeText, "-e_FreeText:enum Type"},
    {"e_Line", VEZ_e_Line, "-e_Line:enum Type"},
    {"e_Square", VEZ_e_Square, "-e_Square:enum Type"},
    {"e_Circle", VEZ_e_Circle, "-e_Circle:enum Type"},
    {"e_Polygon", VEZ_e_Polygon, "-e_Polygon:enum Type"},
    {"e_Polyline", VEZ_e_Polyline, "-e_Polyline:enum Type"},
    {"e_Highlight", VEZ_e_Highlight, "-e_Highlight:enum Type"},
    {"e_Underline", VEZ_e_Underline, "-e_Underline:enum Type"},
    {"e_Squiggly", VEZ_e_Squiggly, "-e_Squiggly:enum Type"},
    {"e_StrikeOut", VEZ_e_StrikeOut, "-e_StrikeOut:enum Type"},
    {"e_Stamp", VEZ_e_Stamp, "-e_Stamp:enum Type"},
    {"e_Caret", VEZ_e_Caret, "-e_Caret:enum Type"},
    {"e_Ink", VEZ_e_Ink, "-e_Ink:enum Type"},
    {"e_Popup", VEZ_e_Popup, "-e_Popup:enum Type"},
    {"e_FileAttachment", VEZ_e_FileAttachment, "-e_FileAttachment:enum Type"},
    {"e_Sound", VEZ_e_Sound, "-e_Sound:enum Type"},
    {"e_Movie", VEZ_e_Movie, "-e_Movie:enum Type"},
    {"e_Widget", VEZ_e_Widget, "-e_Widget:enum Type"},
    {"e_Screen", VEZ_e_Screen, "-e_Screen:enum Type"},
    {"e_PrinterMark", VEZ_e_PrinterMark, "-e_PrinterMark:enum Type"},
    {"e_TrapNet", VEZ_e_TrapNet, "-e_TrapNet:enum Type"},
    {"e_Watermark", VEZ_e_Watermark, "-e_Watermark:enum Type"},
    {"e_3D", VEZ_e_3D, "-e_3D:enum Type"},
    {"e_Redact", VEZ_e_Redact, "-e_Redact:enum Type"},
    {"e_Projection", VEZ_e_Projection, "-e_Projection:enum Type"},
    {"e_RichMedia", VEZ_e_RichMedia, "-e_RichMedia:enum Type"},
    {"e_Unknown", VEZ_e_Unknown, "-e_Unknown:enum Type"},
    // The flags of the PDF standard, bit 1 to bit 10, counted from 0.
    {"e_invisible", 0, "-e_invisible:enum Flag"},
    {"e_hidden", 1, "-e_hidden:enum Flag"},
    {"e_print", 2, "-e_print:enum Flag"},
    {"e_no_zoom", 3, "-e_no_zoomenum :Flag"},
    {"e_no_rotate", 4, "-e_no_rotate:enum Flag"},
    {"e_no_view", 5, "-e_no_view:enum Flag"},
    {"e_read_only", 6, "-e_read_only:enum Flag"},
    {"e_locked", 7, "-e_locked:enum Flag"},
    {"e_toggle_no_view", 8, "-e_toggle_no_view:enum Flag"},
    {"e_locked_contents", 9, "-e_locked_contents:enum Flag"},
    {"e_normal", VEZ_e_normal, "-e_normal:enum AnnotationState"},
    {"e_rollover", VEZ_e_rollover, "-e_rollover:enum AnnotationState"},
    {"e_down", VEZ_e_down, "-e_down:enum AnnotationState"},
}};
// clang-format on

inline constexpr auto kConstants = [] {
  return [&]<std::size_t... i>(std::index_sequence<i...>) {
    return std::array{Property{kEnumConstants[i].name, frame::Constant(kEnumConstants[i].value)}...};
  }
  (std::make_index_sequence<kEnumConstants.size()>());
}();

inline constexpr auto kBaseProperties =
    Join(kFlag, kContents, kScalars, kObjects, kAppearanceState, kPointers, kConstants);

/// The settable base properties, in the order that they are compared: each goes to its handler.
inline constexpr std::array kBaseAssignments = {
    Assignment{"Page", "SetPage"},
    Assignment{"UniqueID", "SetUniqueID"},
    Assignment{"Date", "SetDate"},
    Assignment{"Flag", "SetFlag"},
    Assignment{"Contents", "SetContents"},
    Assignment{"OptionalContent", "SetOptionalContent"},
    Assignment{"StructParent", "SetStructParent"},
    Assignment{"ActiveAppearanceState", "SetActiveAppearanceState"},
};

/// The base handlers, after a class's `New` and `Create`.
inline constexpr std::array kBaseHandlers = {
    Handler{"SetRect", SetRect},
    Handler{"Flatten", Flatten},
    Handler{"SetPage", Forward<VEZ_AnnotSetPage>},
    Handler{"SetUniqueID", SetUniqueID},
    Handler{"SetBorderStyle", Forward<VEZ_AnnotSetBorderStyle>},
    Handler{"GetAppearance", Forward<VEZ_AnnotGetAppearance>},
    Handler{"SetAppearance", Forward<VEZ_AnnotSetAppearance>},
    Handler{"RemoveAppearance", Forward<VEZ_AnnotRemoveAppearance>},
    Handler{"SetColor", Forward<VEZ_AnnotSetColor, 0, 3>},  // Three components unless told.
    Handler{"SetDate", Forward<VEZ_AnnotSetDate>},
    Handler{"SetOptionalContent", Forward<VEZ_AnnotSetOptionalContent>},
    Handler{"GetFlag", Forward<VEZ_AnnotGetFlag>},
    Handler{"SetFlag", Forward<VEZ_AnnotSetFlag>},
    Handler{"Resize", Resize},
    Handler{"RefreshAppearance", Forward<VEZ_AnnotRefreshAppearance>},
    Handler{"SetContents", Forward<VEZ_AnnotSetContents>},
    Handler{"SetStructParent", Forward<VEZ_AnnotSetStructParent>},
    Handler{"SetActiveAppearanceState", Forward<VEZ_AnnotSetActiveAppearanceState>},
};

// The base lines of `Interface`, in three groups, after a class's name and its `New` and `Create` lines.

inline constexpr std::array kHandlerLines = {
    "RefreshAppearance():void",
    "Flatten(page:Page):void",
    "SetRect(rect:PDFRect):void",
    "SetRect(x2:FLOAT, y2:FLOAT):void",
    "SetRect(x1:FLOAT, y1:FLOAT,x2:FLOAT, y2:FLOAT):void",
    "Resize(rect:PDFRect):void",
    "Resize(x2:FLOAT, y2:FLOAT):void",
    "Resize(x1:FLOAT, y1:FLOAT,x2:FLOAT, y2:FLOAT):void",
    "SetColor(c:ColorPt, comp_num:int=3):void",
    "GetAppearance(annot_state:enum AnnotationState=e_normal, app_state:STRING):SDFObj",
    "SetAppearance(app_stream:SDFObj, annot_state:enum AnnotationState=e_normal, app_state:STRING):void",
    "RemoveAppearance(annot_state:enum AnnotationState=e_normal, app_state:STRING):void",
};

inline constexpr std::array kPropertyLines = {
    "-IsValid:BOOL",        "-IsMarkup:BOOL",
    "-SDFObj:SDFObj",       "-ColorAsGray:ColorPt",
    "-ColorAsCMYK:ColorPt", "-ColorAsRGB:ColorPt",
    "-Type:Type",           "+Page:Page",
    "-UniqueID:SDFObj",     "#UniqueID:STRING",
    "-Date:PDFDate",        "+Flag[flag:Flag]:BOOL",
    "+Contents:STRING",     "+OptionalContent:SDFObj",
    "+StructParent:INT",    "+ActiveAppearanceState:STRING",
    "-ColorCompNum:int",    "-BorderStyle:PDFBorderStyle",
};

inline constexpr auto kConstantLines = [] {
  return [&]<std::size_t... i>(std::index_sequence<i...>) { return std::array{kEnumConstants[i].line...}; }
  (std::make_index_sequence<kEnumConstants.size()>());
}();

}  // namespace quire::plugins::annotations
