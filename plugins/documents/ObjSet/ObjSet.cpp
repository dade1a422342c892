// A set of low-level objects that belong to no document. Its cell holds the set, which it owns: `SetData` takes
// over the set that it is given.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// A new object with a set of its own.
void New(Call& call) { call.HandNew(ids::kObjSet); }

constexpr const char* kInterface[] = {
    "ObjSet",
    "New():ObjSet",
    "CreateName(name:STRING):ObjSet",
    "CreateArray():ObjSet",
    "CreateBool(value:bool):ObjSet",
    "CreateDict():ObjSet",
    "CreateNull():ObjSet",
    "CreateNumber(value:FLOAT):ObjSet",
    "CreateString(value:STRING):ObjSet",
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"CreateName", Forward<VEZ_ObjSetCreateName>},
    {"CreateArray", Forward<VEZ_ObjSetCreateArray>},
    {"CreateBool", Forward<VEZ_ObjSetCreateBool, 1>},
    {"CreateDict", Forward<VEZ_ObjSetCreateDict>},
    {"CreateNull", Forward<VEZ_ObjSetCreateNull>},
    {"CreateNumber", Forward<VEZ_ObjSetCreateNumber>},
    {"CreateString", Forward<VEZ_ObjSetCreateString>},
    {"Destroy", DestroyHeld<VEZ_ObjSet, VEZ_ObjSetDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "ObjSet",
    .id = ids::kObjSet,
    .registration_id = "BB5282D7-DD04-4BAD-B9F6-842A1D483C07",
    .contract = TakeOver<VEZ_ObjSet, VEZ_ObjSetCreate, VEZ_ObjSetDestroy>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
