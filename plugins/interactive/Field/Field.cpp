// A form field of a document. A new object holds no field until something hands it one; `SetData` copies the
// field record it is given. `Destroy` releases the record early and keeps the holder, which then holds a field
// that is no longer valid: the destructor releases nothing twice.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

const VEZ_Field* This(const Call& call) { return &call.wrapped<VEZ_Field>(); }

/// A field over an SDF dictionary, or a copy of another field.
void New(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) {
    return HandCopy<VEZ_FieldDestroy>(call, ids::kField, vez::Ask(VEZ_FieldCreate, call.HandleAt<VEZ_Obj>(1)));
  }
  if (call.IsA(1, ids::kField)) return call.Hand(ids::kField, call.Pointer(1));
  Call::Refuse();
}

/// From a string (the field's text or state), an `SDFObj`, or an integer (on or off).
void SetValue(Call& call) {
  if (call.Is(1, moa::ValueType::kString)) {
    const vez::UString value(call.Wide(1));
    return vez::Do(VEZ_FieldSetValueAsString, This(call), value.get());
  }
  if (call.IsA(1, ids::kSDFObj)) return vez::Do(VEZ_FieldSetValue, This(call), call.HandleAt<VEZ_Obj>(1));
  if (call.Is(1, moa::ValueType::kInteger)) {
    return vez::Do(VEZ_FieldSetValueAsBool, This(call), static_cast<VEZ_Bool>(call.Integer(1) != 0));
  }
  Call::Refuse();
}

/// 1 when renamed; 0 when the name cannot be given, which is no failure of the call.
void Rename(Call& call) {
  const vez::UString name(call.Wide(1));
  call.Answer(VEZ_FieldRename(This(call), name.get()) == 0 ? 1 : 0);
}

/// Onto the page in the first word at the argument's `Pointer`.
void Flatten(Call& call) {
  const VEZ_Page page = vez::Ask(VEZ_PageCopy, call.HandleAt<VEZ_Page>(1));
  vez::Do(VEZ_FieldFlatten, This(call), page);
}

/// A new `GState` of the field's default appearance.
void DefaultAppearance(Call& call) {
  HandCopy<VEZ_GStateDestroy>(call, ids::kGState, vez::Ask(VEZ_FieldGetDefaultAppearance, This(call)));
}

void Destroy(Call& call) { VEZ_FieldDestroy(&call.wrapped<VEZ_Field>()); }

constexpr const char* kInterface[] = {
    "Field",
    "New(field_dict:SDFObj):Field",
    "New(field_dict:Field):Field",
    "Destroy():void",
    "FindInheritedAttribute(attr:STRING):SDFObj",
    "Flatten(page:Page):void",
    "Rename(field_name:STRING):bool",
    "RefreshAppearance():void",
    "EraseAppearance():void",
    "SetValue(value:STRING):void",
    "SetValue(value:SDFObj):void",
    "SetValue(value:bool):void",
    "-IsValid:bool",
    "-Type:enum TYPE",
    "-Value:SDFObj",
    "-SDFObj:SDFObj",
    "-ValueAsString:STRING",
    "-ValueAsBool:bool",
    "-UpdateRect:PDFRect",
    "-DefaultAppearance:GState",
    "+MaxLen:int",
    "+Justification:enum TextJustification",
    "+Flag[value:enum Flag]:bool",
    "-IsAnnot:bool",
    "-PartialName:STRING",
    "-Name:STRING",
    "-DefaultValue:SDFObj",
    "-e_button: enum Type",
    "-e_check: enum Type",
    "-e_radio: enum Type",
    "-e_text: enum Type",
    "-e_choice: enum Type",
    "-e_signature: enum Type",
    "-e_null: enum Type",
    "-e_left_justified:enum TextJustification",
    "-e_centered:enum TextJustification",
    "-e_right_justified:enum TextJustification",
    "-e_read_only:enum Flag",
    "-e_required:enum Flag",
    "-e_no_export:enum Flag",
    "-e_pushbutton_flag:enum Flag",
    "-e_radio_flag:enum Flag",
    "-e_toggle_to_off:enum Flag",
    "-e_radios_in_unison:enum Flag",
    "-e_multiline:enum Flag",
    "-e_password:enum Flag",
    "-e_file_select:enum Flag",
    "-e_no_spellcheck:enum Flag",
    "-e_no_scroll:enum Flag",
    "-e_comb:enum Flag",
    "-e_rich_text:enum Flag",
    "-e_combo:enum Flag",
    "-e_edit:enum Flag",
    "-e_sort:enum Flag",
    "-e_multiselect:enum Flag",
    "-e_commit_on_sel_change:enum Flag",
};

constexpr Property kProperties[] = {
    {"IsValid", Get<VEZ_FieldIsValid>},
    {"Type", Get<VEZ_FieldGetType>},
    {"ValueAsBool", Get<VEZ_FieldGetValueAsBool>},
    {"Value", Get<VEZ_FieldGetValue>},
    {"ValueAsString", Get<VEZ_FieldGetValueAsString>},
    {"SDFObj", Get<VEZ_FieldGetSDFObj>},
    {"UpdateRect", Get<VEZ_FieldGetUpdateRect>},
    {"DefaultAppearance", DefaultAppearance},
    {"MaxLen", Get<VEZ_FieldGetMaxLen>},
    {"Justification", Get<VEZ_FieldGetJustification>},
    {"Flag", ViaHandler("GetFlag")},
    {"IsAnnot", Get<VEZ_FieldIsAnnot>},
    {"Name", Get<VEZ_FieldGetName>},
    {"PartialName", Get<VEZ_FieldGetPartialName>},
    {"DefaultValue", Get<VEZ_FieldGetDefaultValue>},
    {"e_button", Constant(VEZ_e_field_button)},
    {"e_check", Constant(VEZ_e_field_check)},
    {"e_radio", Constant(VEZ_e_field_radio)},
    {"e_text", Constant(VEZ_e_field_text)},
    {"e_choice", Constant(VEZ_e_field_choice)},
    {"e_signature", Constant(VEZ_e_field_signature)},
    {"e_null", Constant(VEZ_e_field_null)},
    {"e_left_justified", Constant(VEZ_e_left_justified)},
    {"e_centered", Constant(VEZ_e_centered)},
    {"e_right_justified", Constant(VEZ_e_right_justified)},
    {"e_read_only", Constant(VEZ_e_read_only)},
    {"e_required", Constant(VEZ_e_required)},
    {"e_no_export", Constant(VEZ_e_no_export)},
    {"e_pushbutton_flag", Constant(VEZ_e_pushbutton_flag)},
    {"e_radio_flag", Constant(VEZ_e_radio_flag)},
    {"e_toggle_to_off", Constant(VEZ_e_toggle_to_off)},
    {"e_radios_in_unison", Constant(VEZ_e_radios_in_unison)},
    {"e_multiline", Constant(VEZ_e_multiline)},
    {"e_password", Constant(VEZ_e_password)},
    {"e_file_select", Constant(VEZ_e_file_select)},
    {"e_no_spellcheck", Constant(VEZ_e_no_spellcheck)},
    {"e_no_scroll", Constant(VEZ_e_no_scroll)},
    {"e_comb", Constant(VEZ_e_comb)},
    {"e_rich_text", Constant(VEZ_e_rich_text)},
    {"e_combo", Constant(VEZ_e_combo)},
    {"e_edit", Constant(VEZ_e_edit)},
    {"e_sort", Constant(VEZ_e_sort)},
    {"e_multiselect", Constant(VEZ_e_multiselect)},
    {"e_commit_on_sel_change", Constant(VEZ_e_commit_on_sel_change)},
};

constexpr Assignment kAssignments[] = {
    {"MaxLen", "SetMaxLen"},
    {"Justification", "SetJustification"},
    {"Flag", "SetFlag"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"SetValue", SetValue},
    {"SetJustification", Forward<VEZ_FieldSetJustification>},
    {"Rename", Rename},
    {"SetFlag", Forward<VEZ_FieldSetFlag>},
    {"GetFlag", Forward<VEZ_FieldGetFlag>},
    {"SetMaxLen", Forward<VEZ_FieldSetMaxLen>},
    {"RefreshAppearance", Forward<VEZ_FieldRefreshAppearance>},
    {"EraseAppearance", Forward<VEZ_FieldEraseAppearance>},
    {"Destroy", Destroy},
    {"FindInheritedAttribute", Forward<VEZ_FieldFindInheritedAttribute>},
    {"Flatten", Flatten},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "Field",
    .id = ids::kField,
    .registration_id = "04577815-823F-4E36-8233-C65D920FD4CC",
    .contract = WithoutCell(Copy<VEZ_Field, nullptr, VEZ_FieldAssign, VEZ_FieldDestroy>()),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
