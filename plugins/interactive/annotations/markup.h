// The markup members: what the markup classes (AnnotMarkup, AnnotCircle, AnnotSquare, AnnotTextMarkup) answer on
// top of the base members, in pieces that a class's tables are joined from, in the order that they are compared:
//
//   constexpr auto kProperties = Join(kFlag, kContents, kMarkupTexts, kScalars, kMarkupScalars, kObjects,
//                                     kMarkupObjects, kAppearanceState, kPointers, kConstants, kMarkupConstants);
#pragma once

#include "plugins/interactive/annotations/base.h"

namespace quire::plugins::annotations {

/// The pop-up, as an `AnnotPopup` made before the library is asked; over the null annotation when there is none.
void Popup(Call& call);
/// `SetPadding`: a rectangle object, or one number for all four margins.
void SetPadding(Call& call);

inline constexpr std::array kMarkupTexts = {
    Property{"Title", Get<VEZ_MarkupAnnotGetTitle>},
    Property{"Subject", Get<VEZ_MarkupAnnotGetSubject>},
};
inline constexpr std::array kMarkupScalars = {
    Property{"Opacity", Get<VEZ_MarkupAnnotGetOpacity>},
    Property{"BorderEffect", Get<VEZ_MarkupAnnotGetBorderEffect>},
    Property{"BorderEffectIntensity", Get<VEZ_MarkupAnnotGetBorderEffectIntensity>},
    Property{"InteriorColorCompNum", Get<VEZ_MarkupAnnotGetInteriorColorCompNum>},
};
inline constexpr std::array kMarkupObjects = {
    Property{"Popup", Popup},
    Property{"CreationDates", Get<VEZ_MarkupAnnotGetCreationDates>},
    Property{"InteriorColor", Get<VEZ_MarkupAnnotGetInteriorColor>},
    Property{"ContentRect", Get<VEZ_MarkupAnnotGetContentRect>},
    Property{"Padding", Get<VEZ_MarkupAnnotGetPadding>},
};
inline constexpr std::array kMarkupConstants = {
    Property{"e_None", frame::Constant(VEZ_e_None)},
    Property{"e_Cloudy", frame::Constant(VEZ_e_Cloudy)},
};

inline constexpr auto kMarkupProperties =
    Join(kFlag, kContents, kMarkupTexts, kScalars, kMarkupScalars, kObjects, kMarkupObjects, kAppearanceState,
         kPointers, kConstants, kMarkupConstants);

/// After the base assignments.
inline constexpr std::array kMarkupOwnAssignments = {
    Assignment{"Title", "SetTitle"},
    Assignment{"Popup", "SetPopup"},
    Assignment{"Opacity", "SetOpacity"},
    Assignment{"Subject", "SetSubject"},
    Assignment{"CreationDates", "SetCreationDates"},
    Assignment{"BorderEffect", "SetBorderEffect"},
    Assignment{"BorderEffectIntensity", "SetBorderEffectIntensity"},
    Assignment{"ContentRect", "SetContentRect"},
};
inline constexpr auto kMarkupAssignments = Join(kBaseAssignments, kMarkupOwnAssignments);

/// After the base handlers.
inline constexpr std::array kMarkupHandlers = {
    Handler{"SetTitle", Forward<VEZ_MarkupAnnotSetTitleUString>},
    Handler{"SetPopup", Forward<VEZ_MarkupAnnotSetPopup>},
    Handler{"SetOpacity", Forward<VEZ_MarkupAnnotSetOpacity>},
    Handler{"SetSubject", Forward<VEZ_MarkupAnnotSetSubject>},
    Handler{"SetCreationDates", Forward<VEZ_MarkupAnnotSetCreationDates>},
    Handler{"SetBorderEffect", Forward<VEZ_MarkupAnnotSetBorderEffect>},
    Handler{"SetBorderEffectIntensity", Forward<VEZ_MarkupAnnotSetBorderEffectIntensity>},
    Handler{"SetInteriorColor", Forward<VEZ_MarkupAnnotSetInteriorColor>},  // No components unless told.
    Handler{"SetContentRect", Forward<VEZ_MarkupAnnotSetContentRect>},
    Handler{"SetPadding", SetPadding},
};

// The lines of `Interface` that the markup classes add: after the base handler lines, after the base property
// lines, and after the constant lines.
inline constexpr std::array kMarkupHandlerLines = {
    "SetInteriorColor(c:ColorPt, compnum:int):void",
    "SetPadding( d:PDFRect):void",
    "SetPadding( d:FLOAT):void",
};
inline constexpr std::array kMarkupPropertyLines = {
    "+Title:STRING",
    "+Popup:AnnotPopup",
    "+Opacity:FLOAT",
    "+Subject:STRING",
    "+CreationDates:PDFDate",
    "+BorderEffect:enum BorderEffect",
    "+BorderEffectIntensity:FLOAT",
    "-InteriorColor:ColorPt",
    "-InteriorColorCompNum:int",
    "+ContentRect:PDFRect",
    "-Padding:PDFRect",
};
inline constexpr std::array kMarkupConstantLines = {"-e_None:enum BorderEffect", "-e_Cloudy:enum BorderEffect"};

}  // namespace quire::plugins::annotations
