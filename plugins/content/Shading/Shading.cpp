// A shading: over a shading dictionary, copied from another, or handed over by an element or a pattern. Its cell
// holds a shading handle that it owns; `SetData` copies, and a new object holds the shading over no object.
#include "frame/contracts.h"
#include "plugins/content/colors.h"

namespace quire::plugins {
namespace {

using namespace frame;

VEZ_Shading This(const Call& call) { return call.wrapped<VEZ_Shading>(); }

/// Over a dictionary, a copy of another shading, or the shading over no object for anything else.
void New(Call& call) {
  // The order of the tests doesn't matter, but the fall-through does: unlike `PDFImage`, an
  // argument of another kind is not refused and quietly gives the shading over no object.
  if (call.IsA(1, ids::kSDFObj)) {
    // The handle made here is owned, so `HandCopy` is given `VEZ_ShadingDestroy` along with it.
    // The next form uses plain `Hand`, because that cell belongs to the other object and must not
    // be ended here.
    return HandCopy<VEZ_ShadingDestroy>(call, ids::kShading, vez::Ask(VEZ_ShadingCreate, call.HandleAt<VEZ_Obj>(1)));
  }
  if (call.IsA(1, ids::kShading)) return call.Hand(ids::kShading, call.Pointer(1));
  call.HandNew(ids::kShading);
}

// Given a dictionary, the answer comes from that dictionary alone and the object's own shading is
// not consulted, so the call also works on an object that holds no real shading. An argument of
// another kind is ignored.
void GetType(Call& call) {
  if (call.IsA(1, ids::kSDFObj)) return call.Answer(vez::Ask(VEZ_ShadingGetTypeFromObj, call.HandleAt<VEZ_Obj>(1)));
  call.Answer(vez::Ask(VEZ_ShadingGetType, This(call)));
}

/// At t along an axial, radial or mesh shading, or at (t1, t2) of a function shading.
void GetColor(Call& call) {
  // Only the number of arguments chooses the call; the type of the shading is not compared with it
  // here. (0.5) goes to the first, (0.5, 0.25) to the second, and none or three are refused.
  if (call.count() == 1) return Forward<VEZ_ShadingGetColor>(call);
  if (call.count() == 2) return Forward<VEZ_ShadingGetColorForFunction>(call);
  Call::Refuse();
}

// The library writes through the four pointers. The array starts at zero, so a place that the call
// leaves alone reads as 0, and the list has four numbers whatever the shading type.
void GetDomain(Call& call) {
  double t[4] = {};
  vez::Do(VEZ_ShadingGetDomain, This(call), &t[0], &t[1], &t[2], &t[3]);
  colors::AnswerFloats(call, {t[0], t[1], t[2], t[3]});
}

// The list keeps the order in which the library takes its output pointers. The result is replaced
// only after the call, so the numbers are complete before the list is made.
void GetCoordsAxial(Call& call) {
  double c[4] = {};
  vez::Do(VEZ_ShadingGetCoords, This(call), &c[0], &c[1], &c[2], &c[3]);
  colors::AnswerFloats(call, {c[0], c[1], c[2], c[3]});
}

// Needs its own call and a longer array than the axial form: an axis is two points, four numbers,
// while two circles need a centre and a radius each, six numbers.
void GetCoordsRadial(Call& call) {
  double c[6] = {};
  vez::Do(VEZ_ShadingGetCoordsRadial, This(call), &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]);
  colors::AnswerFloats(call, {c[0], c[1], c[2], c[3], c[4], c[5]});
}

constexpr const char* kInterface[] = {
    "Shading",
    "New():Shading",
    "New(shading_dict:SDFObj):Shading",
    "New(c:Shading):Shading",
    "GetType():enum Type",
    "GetType(shading_dict:SDFObj):enum Type",
    "GetColor(t:FLOAT):ColorPt",
    "GeetColor(t1:FLOAT, t2:FLOAT):ColorPt",
    "Destroy():void",
    "GetCoordsAxial():LIST<FLOAT>",
    "GetCoordsRadial():LIST<FLOAT>",
    "GetDomain():LIST<FLOAT>",
    "-SDFObj:SDFObj",
    "-BaseColorSpace:PDFColorSpace",
    "-HasBBox:bool",
    "-BBox:PDFRect",
    "-HasBackground:bool",
    "-Background:ColorPt",
    "-Antialias:bool",
    "-ParamStart:FLOAT",
    "-GetParamEnd:FLOAT",
    "-IsExtendStart:bool",
    "-IsExtendEnd:bool",
    "-Matrix:PDFMatrix2D",
    "-e_function_shading:enum Type",
    "-e_axial_shading:enum Type",
    "-e_radial_shading:enum Type",
    "-e_free_gouraud_shading:enum Type",
    "-e_lattice_gouraud_shading:enum Type",
    "-e_coons_shading:enum Type",
    "-e_tensor_shading:enum Type",
    "-e_null:enum Type",
};

// The constants take their values from the library's own enumerators, so they can't drift from
// what `GetType` answers. There is no table of assignments in this class: a shading's properties
// can be read but not set.
constexpr Property kProperties[] = {
    {"SDFObj", Get<VEZ_ShadingGetSDFObj>},
    {"BaseColorSpace", Get<VEZ_ShadingGetBaseColorSpace>},
    {"HasBBox", Get<VEZ_ShadingHasBBox>},
    {"BBox", Get<VEZ_ShadingGetBBox>},
    {"HasBackground", Get<VEZ_ShadingHasBackground>},
    {"Background", Get<VEZ_ShadingGetBackground>},
    {"Antialias", Get<VEZ_ShadingGetAntialias>},
    {"ParamStart", Get<VEZ_ShadingGetParamStart>},
    {"ParamEnd", Get<VEZ_ShadingGetParamEnd>},
    {"IsExtendStart", Get<VEZ_ShadingIsExtendStart>},
    {"IsExtendEnd", Get<VEZ_ShadingIsExtendEnd>},
    {"Matrix", Get<VEZ_ShadingGetMatrix>},
    {"e_function_shading", Constant(VEZ_e_function_shading)},
    {"e_axial_shading", Constant(VEZ_e_axial_shading)},
    {"e_radial_shading", Constant(VEZ_e_radial_shading)},
    {"e_free_gouraud_shading", Constant(VEZ_e_free_gouraud_shading)},
    {"e_lattice_gouraud_shading", Constant(VEZ_e_lattice_gouraud_shading)},
    {"e_coons_shading", Constant(VEZ_e_coons_shading)},
    {"e_tensor_shading", Constant(VEZ_e_tensor_shading)},
    {"e_null", Constant(VEZ_e_shading_null)},
};

// `Destroy` names the same library function as the contract below. The two have to agree, since
// either may be the one that ends the handle.
constexpr Handler kHandlers[] = {
    {"New", New},
    {"GetType", GetType},
    {"GetColor", GetColor},
    {"Destroy", DestroyHeld<VEZ_Shading, VEZ_ShadingDestroy>},
    {"GetDomain", GetDomain},
    {"GetCoordsRadial", GetCoordsRadial},
    {"GetCoordsAxial", GetCoordsAxial},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

// `CopyOwned` copies in two steps, a new handle over no object and then an assignment. If the
// assignment fails, the new handle is destroyed and the target cleared, so a failed copy leaves
// nothing behind.
const Class kThisClass = {
    .name = "Shading",
    .id = ids::kShading,
    .registration_id = "BC15A370-91AB-4C03-862E-9781EF5E5E06",
    .contract = colors::CopyOwned<VEZ_Shading, VEZ_ShadingCreate, VEZ_ShadingAssign, VEZ_ShadingDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
