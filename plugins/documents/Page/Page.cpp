// A page of a document: its boxes, rotation, scale and user unit, its dictionaries, inherited attributes and
// annotations. Its cell holds a page handle, which `SetData` copies; `new` gives the page over no dictionary.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeNull(VEZ_Page& page) { vez::Do(VEZ_PageCreate, VEZ_Obj{}, &page); }

VEZ_Page This(const Call& call) { return call.wrapped<VEZ_Page>(); }

/// A new `SDFObj`, unless the page has no such attribute.
void FindInheritedAttribute(Call& call) {
  const VEZ_Obj found = vez::Ask(VEZ_PageFindInheritedAttribute, This(call), call.Narrow(1).c_str());
  if (!vez::Ask(VEZ_ObjIsNull, found)) call.Hand(ids::kSDFObj, &found);
}

/// Flattens a copy of the field; the script's `Field` stays as it was.
void FlattenField(Call& call) {
  const VEZ_Field& given = Record<VEZ_Field>(call, 1);
  VEZ_Field field{};
  vez::Do(VEZ_FieldAssign, &field, &given);
  const VEZ_Status status = VEZ_PageFlattenField(This(call), &field);
  VEZ_FieldDestroy(&field);
  vez::Check(status);
}

/// By index (an integer) or the annotation itself (an object).
void AnnotRemove(Call& call) {
  if (call.Is(1, moa::ValueType::kInteger)) return vez::Do(VEZ_PageAnnotRemoveByIndex, This(call), call.Integer(1));
  if (!call.IsObject(1)) Call::Refuse();
  vez::Do(VEZ_PageAnnotRemove, This(call), call.HandleAt<VEZ_Annot>(1));
}

/// A new `Annot`, or VOID past the last one.
void GetAnnot(Call& call) {
  const VEZ_Annot annot = vez::Ask(VEZ_PageGetAnnot, This(call), call.Integer(1));
  if (vez::Ask(VEZ_AnnotIsValid, annot)) call.Hand(ids::kAnnot, &annot);
}

constexpr const char* kInterface[] = {
    "Page",
    "AnnotInsert(pos:uint, annote:Annote):void",
    "AnnotPushBack(annote:Annot):void",
    "AnnotPushFront(annote:Annot):void",
    "AnnotRemove( index:uint | annote:Annot):void",
    "FlattenField(field:Field):void",
    "-HasTransition:bool",
    "-ResourceDict:SDFObj",
    "-Contents:SDFObj",
    "-InheritedAttribute[atrr:STRING]:SDFObj",
    "-Thumb:SDFObj",
    "-SDFObj:SDFObj",
    "-IsValid:BOOL",
    "-Index:INT",
    "+UserUnitSize:FLOAT",
    "#Scale:FLOAT",
    "-Annot[index:int]:Annot",
    "-NumAnnots:uint",
    "-Annots:SDFObj",
    "-PageWidth[box_type:enum Box=e_crop]:FLOAT",
    "-PageHeight[box_type:enum Box=e_crop]:FLOAT",
    "+Rotation:enum Rotate",
    "-BoundingBox:PDFRect",
    "+MediaBox:PDFRect",
    "+CropBox:PDFRect",
    "+Box[type:enum Box]:PDFRect",
    "-e_0:enum Rotate",
    "-e_90:enum Rotate",
    "-e_180:enum Rotate",
    "-e_270:enum Rotate",
    "-e_media:enum Box",
    "-e_crop:enum Box",
    "-e_bleed:enum Box",
    "-e_trim:enum Box",
    "-e_art:enum Box",
};

constexpr Property kProperties[] = {
    {"UserUnitSize", Get<VEZ_PageGetUserUnitSize>},
    {"IsValid", Get<VEZ_PageIsValid>},
    {"Index", Get<VEZ_PageGetIndex>},
    {"HasTransition", Get<VEZ_PageHasTransition>},
    {"NumAnnots", Get<VEZ_PageGetNumAnnots>},
    {"Rotation", Get<VEZ_PageGetRotation>},
    {"Thumb", Get<VEZ_PageGetThumb>},
    {"SDFObj", Get<VEZ_PageGetSDFObj>},
    {"Contents", Get<VEZ_PageGetContents>},
    {"ResourceDict", Get<VEZ_PageGetResourceDict>},
    {"Annots", Get<VEZ_PageGetAnnots>},
    {"BoundingBox", Get<VEZ_PageGetBoundingBox>},
    {"MediaBox", Get<VEZ_PageGetMediaBox>},
    {"CropBox", Get<VEZ_PageGetCropBox>},
    {"InheritedAttribute", ViaHandler("FindInheritedAttribute")},
    {"Annot", ViaHandler("GetAnnot")},
    {"PageHeight", ViaHandler("GetPageHeight")},
    {"PageWidth", ViaHandler("GetPageWidth")},
    {"Box", ViaHandler("GetBox")},
    {"e_0", Constant(VEZ_e_0)},
    {"e_90", Constant(VEZ_e_90)},
    {"e_180", Constant(VEZ_e_180)},
    {"e_270", Constant(VEZ_e_270)},
    {"e_media", Constant(VEZ_e_media)},
    {"e_crop", Constant(VEZ_e_crop)},
    {"e_bleed", Constant(VEZ_e_bleed)},
    {"e_trim", Constant(VEZ_e_trim)},
    {"e_art", Constant(VEZ_e_art)},
};

constexpr Assignment kAssignments[] = {
    {"UserUnitSize", "SetUserUnitSize"}, {"Scale", "Scale"},        {"Rotation", "SetRotation"},
    {"MediaBox", "SetMediaBox"},         {"CropBox", "SetCropBox"}, {"Box", "SetBox"},
};

constexpr Handler kHandlers[] = {
    {"FindInheritedAttribute", FindInheritedAttribute},
    {"SetUserUnitSize", Forward<VEZ_PageSetUserUnitSize>},
    {"Scale", Forward<VEZ_PageScale>},
    {"FlattenField", FlattenField},
    {"AnnotRemove", AnnotRemove},
    {"AnnotPushFront", Forward<VEZ_PageAnnotPushFront>},
    {"AnnotPushBack", Forward<VEZ_PageAnnotPushBack>},
    {"AnnotInsert", Forward<VEZ_PageAnnotInsert>},
    {"GetAnnot", GetAnnot},
    {"GetPageHeight", Forward<VEZ_PageGetPageHeight, VEZ_e_crop>},
    {"GetPageWidth", Forward<VEZ_PageGetPageWidth, VEZ_e_crop>},
    {"SetRotation", Forward<VEZ_PageSetRotation>},
    {"SetMediaBox", Forward<VEZ_PageSetMediaBox>},
    {"SetCropBox", Forward<VEZ_PageSetCropBox>},
    {"SetBox", Forward<VEZ_PageSetBox, VEZ_e_crop>},
    {"GetBox", Forward<VEZ_PageGetBox, VEZ_e_crop>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "Page",
    .id = ids::kPage,
    .registration_id = "6E8A2BBF-217F-40FF-8AF8-3BAA01F77E73",
    .contract = Copy<VEZ_Page, MakeNull, VEZ_PageCopy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
