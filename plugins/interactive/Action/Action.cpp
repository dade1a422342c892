// An action of a document: what a link or a bookmark does. Its cell holds an action handle, which `SetData` copies;
// `new` holds none. The `Create` handlers answer new objects and leave this one as it is.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {

namespace {

using namespace frame;

VEZ_Action This(const Call& call) { return call.wrapped<VEZ_Action>(); }

/// A string first gives the named form (key, destination); anything else the destination, the null one when it
/// is missing.
void CreateGoto(Call& call) {
  if (call.Is(1, moa::ValueType::kString)) {
    const std::string key = call.Narrow(1);
    const auto dest = call.HandleAt<VEZ_Destination>(2);
    const VEZ_Action made = vez::Ask(VEZ_ActionCreateGotoWithKey, key.c_str(), static_cast<std::int32_t>(key.size()),
                                     vez::Ask(VEZ_DestinationCopy, dest));
    return call.Hand(ids::kAction, &made);
  }
  const auto dest = call.OptionalHandleAt<VEZ_Destination>(1);
  const VEZ_Action made = vez::Ask(VEZ_ActionCreateGoto, vez::Ask(VEZ_DestinationCopy, dest));
  call.Hand(ids::kAction, &made);
}

/// This object holds `action` from now on, in a cell of its own.
void Hold(Call& call, VEZ_Action action) { kThisClass.contract.set_data(call.object(), &action); }

void AttachSDFObj(Call& call) { Hold(call, vez::Ask(VEZ_ActionCreate, call.HandleAt<VEZ_Obj>(1))); }

void AttachAction(Call& call) { Hold(call, vez::Ask(VEZ_ActionCopy, call.HandleAt<VEZ_Action>(1))); }

/// A new `SDFObj`, or VOID when there is no next action.
void GetNext(Call& call) {
  const VEZ_Obj next = vez::Ask(VEZ_ActionGetNext, This(call));
  if (next.id) call.Hand(ids::kSDFObj, &next);
}

constexpr const char* kInterface[] = {
    "Action",
    "CreateGotoRemote(file:FileSpec, page_num:int, new_window:bool=false):Action",
    "CreateJavaScript(doc:SDFDoc, script:STRING):Action",
    "CreateResetForm(doc:SDFDoc):Action",
    "CreateImportData(doc:SDFDoc, path:STRING):Action",
    "CreateLaunch(doc:SDFDoc, path:STRING):Action",
    "CreateSubmitForm(url:FileSpec):Action",
    "CreateURI(doc:SDFDoc, uri:STRING):Action",
    "CreateGoto(dest:Destination):Action",
    "CreateGoto(key:STRING,dest:Destination):Action",
    "Execute():void",
    "AttachSDFObj(obj:PDF_Obj):void",
    "AttachAction(action:Action):void",
    "GetNext():SDFObj",
    "-IsValid:BOOL",
    "-Type:enum Type",
    "-FormActionFlag[flag:enum FormActionFlag]:BOOL",
    "-Next:SDFObj",
    "-SDFObj:SDFObj",
    "-Dest:Destination",
    "-e_GoTo:enum Type",
    "-e_GoToR:enum Type",
    "-e_GoToE:enum Type",
    "-e_Launch:enum Type",
    "-e_Thread:enum Type",
    "-e_URI:enum Type",
    "-e_Sound:enum Type",
    "-e_Movie:enum Type",
    "-e_Hide:enum Type",
    "-e_Named:enum Type",
    "-e_SubmitForm:enum Type",
    "-e_ResetForm:enum Type",
    "-e_ImportData:enum Type",
    "-e_JavaScript:enum Type",
    "-e_SetOCGState:enum Type",
    "-e_Rendition:enum Type",
    "-e_Trans:enum Type",
    "-e_GoTo3DView:enum Type",
    "-e_RichMediaExecute:enum Type",
    "-e_Unknown:enum Type",
    "-e_exclude:enum FormActionFlag",
    "-e_include_no_value_fields:enum FormActionFlag",
    "-e_export_format:enum FormActionFlag",
    "-e_get_method:enum FormActionFlag",
    "-e_submit_coordinates:enum FormActionFlag",
    "-e_xfdf:enum FormActionFlag",
    "-e_include_append_saves:enum FormActionFlag",
    "-e_include_annotations:enum FormActionFlag",
    "-e_submit_pdf:enum FormActionFlag",
    "-e_canonical_format:enum FormActionFlag",
    "-e_excl_non_user_annots:enum FormActionFlag",
    "-e_excl_F_key:enum FormActionFlag",
    "-e_embed_form:enum FormActionFlag",
};

constexpr Property kProperties[] = {
    {"FormActionFlag", ViaHandler("GetFormActionFlag")},
    {"Next", ViaHandler("GetNext")},
    {"IsValid", Get<VEZ_ActionIsValid>},
    {"Type", Get<VEZ_ActionGetType>},
    {"SDFObj", Get<VEZ_ActionGetSDFObj>},
    {"Dest", Get<VEZ_ActionGetDest>},
    {"e_GoTo", Constant(VEZ_Action_e_GoTo)},
    {"e_GoToR", Constant(VEZ_Action_e_GoToR)},
    {"e_GoToE", Constant(VEZ_Action_e_GoToE)},
    {"e_Launch", Constant(VEZ_Action_e_Launch)},
    {"e_Thread", Constant(VEZ_Action_e_Thread)},
    {"e_URI", Constant(VEZ_Action_e_URI)},
    {"e_Sound", Constant(VEZ_Action_e_Sound)},
    {"e_Movie", Constant(VEZ_Action_e_Movie)},
    {"e_Hide", Constant(VEZ_Action_e_Hide)},
    {"e_Named", Constant(VEZ_Action_e_Named)},
    {"e_SubmitForm", Constant(VEZ_Action_e_SubmitForm)},
    {"e_ResetForm", Constant(VEZ_Action_e_ResetForm)},
    {"e_ImportData", Constant(VEZ_Action_e_ImportData)},
    {"e_JavaScript", Constant(VEZ_Action_e_JavaScript)},
    {"e_SetOCGState", Constant(VEZ_Action_e_SetOCGState)},
    {"e_Rendition", Constant(VEZ_Action_e_Rendition)},
    {"e_Trans", Constant(VEZ_Action_e_Trans)},
    {"e_GoTo3DView", Constant(VEZ_Action_e_GoTo3DView)},
    {"e_RichMediaExecute", Constant(VEZ_Action_e_RichMediaExecute)},
    {"e_Unknown", Constant(VEZ_Action_e_Unknown)},
    {"e_exclude", Constant(VEZ_e_exclude)},
    {"e_include_no_value_fields", Constant(VEZ_e_include_no_value_fields)},
    {"e_export_format", Constant(VEZ_e_export_format)},
    {"e_get_method", Constant(VEZ_e_get_method)},
    {"e_submit_coordinates", Constant(VEZ_e_submit_coordinates)},
    {"e_xfdf", Constant(VEZ_e_xfdf)},
    {"e_include_append_saves", Constant(VEZ_e_include_append_saves)},
    {"e_include_annotations", Constant(VEZ_e_include_annotations)},
    {"e_submit_pdf", Constant(VEZ_e_submit_pdf)},
    {"e_canonical_format", Constant(VEZ_e_canonical_format)},
    {"e_excl_non_user_annots", Constant(VEZ_e_excl_non_user_annots)},
    {"e_excl_F_key", Constant(VEZ_e_excl_F_key)},
    {"e_embed_form", Constant(VEZ_e_embed_form)},
};

constexpr Assignment kAssignments[] = {{"FormActionFlag", "SetFormActionFlag"}};

constexpr Handler kHandlers[] = {
    {"CreateGotoRemote", Library<VEZ_ActionCreateGotoRemoteSetNewWindow>},
    {"CreateJavaScript", Library<VEZ_ActionCreateJavaScript>},
    {"CreateResetForm", Library<VEZ_ActionCreateResetForm>},
    {"CreateImportData", Library<VEZ_ActionCreateImportData>},
    {"CreateLaunch", Library<VEZ_ActionCreateLaunch>},
    {"CreateSubmitForm", Library<VEZ_ActionCreateSubmitForm>},
    {"CreateURI", Library<VEZ_ActionCreateURI>},
    {"CreateGoto", CreateGoto},
    {"AttachSDFObj", AttachSDFObj},
    {"AttachAction", AttachAction},
    {"Execute", Forward<VEZ_Action_Execute>},
    {"GetFormActionFlag", Forward<VEZ_Action_GetFormActionFlag>},
    {"SetFormActionFlag", Forward<VEZ_Action_SetFormActionFlag>},
    {"GetNext", GetNext},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "Action",
    .id = ids::kAction,
    .registration_id = "6B72B4C4-1FE4-4C51-9254-13DE67A50CD0",
    .contract = WithoutCell(Copy<VEZ_Action, nullptr, VEZ_ActionCopy>()),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
