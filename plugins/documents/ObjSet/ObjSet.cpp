// A set of low-level objects that belong to no document. Its cell holds the set, which it owns: `SetData` takes
// over the set that it is given.
#include <new>

#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeSet(ScriptObject& object) {
  auto* cell = new (std::nothrow) VEZ_ObjSet{};
  if (!cell) return;
  VEZ_ObjSetCreate(cell);
  object.wrapped = cell;
}

void DestroyHeld(ScriptObject& object) {
  auto* cell = static_cast<VEZ_ObjSet*>(object.wrapped);
  if (!cell) return;
  VEZ_ObjSetDestroy(*cell);
  delete cell;
  object.wrapped = nullptr;
}

moa::Result TakeOver(ScriptObject& object, void* data) {
  auto* cell = new (std::nothrow) VEZ_ObjSet{*static_cast<const VEZ_ObjSet*>(data)};
  if (!cell) return moa::kOutOfMemory;
  DestroyHeld(object);
  object.wrapped = cell;
  return moa::kOk;
}

/// A new object with a set of its own.
void New(Call& call) { call.HandNew(ids::kObjSet); }

/// Ends the set; the object keeps its cell, which holds none from then on.
void Destroy(Call& call) {
  VEZ_ObjSet& cell = call.wrapped<VEZ_ObjSet>();
  VEZ_ObjSetDestroy(cell);
  cell = {};
}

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
    {"Destroy", Destroy},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "ObjSet",
    .id = ids::kObjSet,
    .registration_id = "BB5282D7-DD04-4BAD-B9F6-842A1D483C07",
    .contract = {.construct = MakeSet, .destroy = DestroyHeld, .set_data = TakeOver},
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
