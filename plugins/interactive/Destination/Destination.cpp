// A destination: a page of a document and how to show it. Its cell holds a destination handle, which `SetData`
// copies; `new` holds the null one. The `Create` handlers answer new objects on the page that they are given, and
// read a missing coordinate as 0.0.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {

namespace {

using namespace frame;

constexpr const char* kInterface[] = {
    "Destination",
    "CreateXYZ(page:Page, left:FLOAT, top:FLOAT, zoom:FLOAT):Destination",
    "CreateFit(page:Page):Destination",
    "CreateFitH(page:Page, top:FLOAT):Destination",
    "CreateFitV(page:Page, left:FLOAT):Destination",
    "CreateFitR(page:Page, left:FLOAT, bottom:FLOAT, right:FLOAT, top:FLOAT):Destination",
    "CreateFitB(page:Page):Destination",
    "CreateFitBH(page:Page, top:FLOAT):Destination",
    "CreateFitBV(page:Page, top:FLOAT):Destination",
    "-SDFObj:SDFObj",
    "-ExplicitDestObj:SDFObj",
    "-IsValid:bool",
    "+Page:Page",
    "-FitType:enum FitType",
    "-e_XYZ:enum FitType",
    "-e_Fit:enum FitType",
    "-e_FitH:enum FitType",
    "-e_FitV:enum FitType",
    "-e_FitR:enum FitType",
    "-e_FitB:enum FitType",
    "-e_FitBH:enum FitType",
    "-e_FitBV:enum FitType",
};

constexpr Property kProperties[] = {
    {"IsValid", Get<VEZ_DestinationIsValid>},
    {"FitType", Get<VEZ_DestinationGetFitType>},
    {"SDFObj", Get<VEZ_DestinationGetSDFObj>},
    {"ExplicitDestObj", Get<VEZ_DestinationGetExplicitDestObj>},
    {"Page", Get<VEZ_DestinationGetPage>},
    {"e_XYZ", Constant(VEZ_e_XYZ)},
    {"e_Fit", Constant(VEZ_e_Fit)},
    {"e_FitH", Constant(VEZ_e_FitH)},
    {"e_FitV", Constant(VEZ_e_FitV)},
    {"e_FitR", Constant(VEZ_e_FitR)},
    {"e_FitB", Constant(VEZ_e_FitB)},
    {"e_FitBH", Constant(VEZ_e_FitBH)},
    {"e_FitBV", Constant(VEZ_e_FitBV)},
};

constexpr Assignment kAssignments[] = {{"Page", "SetPage"}};

constexpr Handler kHandlers[] = {
    {"CreateFitBV", Library<VEZ_DestinationCreateFitBV>}, {"CreateFitBH", Library<VEZ_DestinationCreateFitBH>},
    {"CreateFitB", Library<VEZ_DestinationCreateFitB>},   {"CreateFit", Library<VEZ_DestinationCreateFit>},
    {"CreateXYZ", Library<VEZ_DestinationCreateXYZ>},     {"CreateFitH", Library<VEZ_DestinationCreateFitH>},
    {"CreateFitV", Library<VEZ_DestinationCreateFitV>},   {"CreateFitR", Library<VEZ_DestinationCreateFitR>},
    {"SetPage", Forward<VEZ_DestinationSetPage>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "Destination",
    .id = ids::kDestination,
    .registration_id = "42A4A3B3-963A-495D-A23B-F1CC53A16E15",
    .contract = Copy<VEZ_Destination, nullptr, VEZ_DestinationCopy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
