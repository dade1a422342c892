// A field of an FDF document: a record of its field dictionary and of the FDF dictionary that holds it, which
// `SetData` copies. Nothing of the document is released with it.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeNull(VEZ_FDFField& field) { vez::Do(VEZ_FDFFieldCreate, VEZ_Obj{}, VEZ_Obj{}, &field); }

/// A copy of another `FDFField`, or a field over a field dictionary and an FDF dictionary, each optional.
void New(Call& call) {
  if (call.IsA(1, ids::kFDFField)) return call.Hand(ids::kFDFField, call.Pointer(1));
  const VEZ_FDFField field =
      vez::Ask(VEZ_FDFFieldCreate, call.OptionalHandleAt<VEZ_Obj>(1), call.OptionalHandleAt<VEZ_Obj>(2));
  call.Hand(ids::kFDFField, &field);
}

constexpr const char* kInterface[] = {
    "FDFField",
    "New(field_dict:SDFObj=NULL, fdf_dict:SDFObj=NULL):FDFField",
    "New(p:FDFField):FDFField",
    "+Value:SDFObj",
    "-SDFObj:SDFObj",
    "-Name:STRING",
    "-PartialName:STRING",
    "-Attribute[attr:STRING]:SDFObj",
};

constexpr Property kProperties[] = {
    {"Value", Get<VEZ_FDFFieldGetValue>},       {"SDFObj", Get<VEZ_FDFFieldGetSDFObj>},
    {"Name", Get<VEZ_FDFFieldGetName>},         {"PartialName", Get<VEZ_FDFFieldGetPartialName>},
    {"Attribute", ViaHandler("FindAttribute")},
};

constexpr Assignment kAssignments[] = {
    {"Value", "SetValue"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"SetValue", Forward<VEZ_FDFFieldSetValue>},
    {"FindAttribute", Forward<VEZ_FDFFieldFindAttribute>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FDFField",
    .id = ids::kFDFField,
    .registration_id = "23D6EEAC-D4CC-4342-A499-6D5BC2E1F7DA",
    .contract = Copy<VEZ_FDFField, MakeNull, VEZ_FDFFieldAssign>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
