// A document at the level of its objects. An object attaches to a document cell and never owns it: the cell is
// either one that `New` made, whose document lives until a script closes it, or one that another class hands over
// through `SetData`. Destroying the object leaves the document and its cell as they are.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/documents/SecurityHandler/handler_record.h"
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;
using HandlerRecord = vez::SDF::SecurityHandler;

moa::Result Attach(ScriptObject& object, void* data) {
  object.wrapped = data;
  return moa::kOk;
}

VEZ_SDFDoc This(const Call& call) { return call.wrapped<VEZ_SDFDoc>(); }

/// A new cell for a document that `New` made. Cells live as long as the plug-in, since objects of other classes
/// may hold their addresses for as long as they please; the documents in them live until they are closed.
VEZ_SDFDoc* NewCell(VEZ_SDFDoc doc) {
  static std::vector<std::unique_ptr<VEZ_SDFDoc>> cells;
  cells.push_back(std::make_unique<VEZ_SDFDoc>(doc));
  return cells.back().get();
}

/// A path opens that file; a `Filter` is read as one, and the library takes it over (the `Filter` object owns it
/// no more); anything else makes an object over no document.
void New(Call& call) {
  if (call.Is(1, moa::ValueType::kString)) {
    const vez::UString path(call.Wide(1));
    return call.Hand(ids::kSDFDoc, NewCell(vez::Ask(VEZ_SDFDocCreateFromFileUString, path.get())));
  }
  if (call.IsA(1, ids::kFilter)) {
    const filters::Pair taken = filters::HandOverFrom(*static_cast<filters::Pair*>(call.Pointer(1)));
    return call.Hand(ids::kSDFDoc, NewCell(vez::Ask(VEZ_SDFDocCreateFromFilter, taken.filter)));
  }
  call.HandNew(ids::kSDFDoc);
}

/// A stream of the reader's bytes, encoded by the optional filter chain, which the library takes over.
void CreateIndirectStream(Call& call) {
  const VEZ_FilterReader reader = call.HandleAt<VEZ_FilterReader>(1);
  filters::Pair chain{};
  if (call.IsObject(2)) chain = filters::HandOverFrom(filters::PairAt(call, 2));
  const VEZ_Obj stream = vez::Ask(VEZ_SDFDocCreateIndirectStreamFromFilter, This(call), reader, chain.filter);
  call.Hand(ids::kSDFObj, &stream);
}

/// Destroys the document; every object attached to its cell sees it closed.
void Close(Call& call) {
  VEZ_SDFDoc& cell = call.wrapped<VEZ_SDFDoc>();
  if (!cell.id) return;
  const VEZ_SDFDoc doc = std::exchange(cell, VEZ_SDFDoc{});
  vez::Do(VEZ_SDFDocDestroy, doc);
}

/// The custom data is the address of an object argument, passed as it is.
void InitSecurityHandler(Call& call) {
  void* custom = call.OptionalPointer(1);
  call.AnswerBool(vez::Ask(VEZ_SDFDocInitSecurityHandler, This(call), custom));
}

void InitStdSecurityHandler(Call& call) {
  call.AnswerBool(vez::Ask(VEZ_SDFDocInitStdSecurityHandler, This(call), call.Narrow(1).c_str(), 0));
}

/// 1 when saved; 0, with the reason told, when not.
void Save(Call& call) {
  const vez::UString path(call.Wide(1));
  const std::string header = call.Narrow(3);
  const VEZ_Status status =
      VEZ_SDFDocSave(This(call), path.get(), static_cast<uint32_t>(call.Integer(2)), nullptr, header.c_str());
  call.Answer(status == 0 ? 1 : 0);
}

/// A copy of the document's handler: the new object clones the record that it is handed, which owns nothing.
void GetSecurityHandler(Call& call) {
  HandlerRecord temporary(VEZ_SecurityHandler{}, false, 0);
  call.HandMade(ids::kSecurityHandler, [&] {
    temporary.handle = vez::Ask(VEZ_SDFDocGetSecurityHandler, This(call));
    void* derived = nullptr;
    vez::Do(VEZ_SecurityHandlerGetDerived, temporary.handle, &derived, &temporary.mask);
    return &temporary;
  });
}

/// The document takes a clone of the argument's handler; the argument keeps its own.
void SetSecurityHandler(Call& call) {
  const auto& record = *static_cast<const HandlerRecord*>(call.Pointer(1, ids::kSecurityHandler));
  const VEZ_SDFDoc doc = This(call);
  const VEZ_SecurityHandler clone = vez::Ask(VEZ_SecurityHandlerClone, record.handle);
  if (const VEZ_Status status = VEZ_SDFDocSetSecurityHandler(doc, clone)) {
    VEZ_SecurityHandlerDestroy(clone);
    vez::Check(status);
  }
}

void GetHeader(Call& call) {
  const char* header = vez::Ask(VEZ_SDFDocGetHeader, This(call));
  call.AnswerNarrow(header ? header : "");
}

constexpr const char* kInterface[] = {
    "SDFDoc",
    "New(filepath:STRING):SDFDoc",
    "New(stream:Filter):SDFDoc",
    "CreateIndirectName(name:STRING):SDFObj",
    "CreateIndirectArray():SDFObj",
    "CreateIndirectBool(value:bool):SDFObj",
    "CreateIndirectDict():SDFObj",
    "CreateIndirectNull():SDFObj",
    "CreateIndirectNumber(value:FLOAT):SDFObj",
    "CreateIndirectString(str:STRING):SDFObj",
    "CreateIndirectStream(data:FilterReader, filter_chain:Filter):SDFObj",
    "Close():void",
    "InitSecurityHandler():bool",
    "InitSecurityHandler(custom_data:void*):bool",
    "InitStdSecurityHandler(password:STRING):bool",
    "GetObj(obj_num:uint):SDFObj",
    "ImportObj(obj:SDFObj, deep_copy:bool=true):SDFObj",
    "ClearMarks():void",
    "Save(path:STRINg, flags:int, header:STRING):bool",
    "RemoveSecurity():void",
    "Swap(obj_num1:uint, obj_num2:uint):void",
    "TryLock(milliseconds:int=0):bool",
    "Lock():void",
    "Unlock():void",
    "-IsEncrypted:bool",
    "-IsModified:bool",
    "-IsFullSaveRequired:bool",
    "-Trailer:SDFObj",
    "-XRefSize:int",
    "-Header:STRING",
    "+SecurityHandler:SecurityHandler",
    "#EnableDiskCaching:bool",
    "-LinearizationDict:SDFObj",
    "-HintStream:SDFObj",
    "-FileName:STRING",
    "-IsLocked:bool",
    "-IsLinearized:bool",
    "-e_incremental:enum SaveOptions",
    "-e_remove_unused:enum SaveOptions",
    "-e_hex_strings:enum SaveOptions",
    "-e_omit_xref:enum SaveOptions",
    "-e_linearized:enum SaveOptions",
    "-e_incremental:enum SaveOptions",
};

constexpr Property kProperties[] = {
    {"IsEncrypted", Get<VEZ_SDFDocIsEncrypted>},
    {"IsModified", Get<VEZ_SDFDocIsModified>},
    {"IsFullSaveRequired", Get<VEZ_SDFDocIsFullSaveRequired>},
    {"Trailer", Get<VEZ_SDFDocGetTrailer>},
    {"XRefSize", Get<VEZ_SDFDocXRefSize>},
    {"Header", GetHeader},
    {"SecurityHandler", GetSecurityHandler},
    {"FileName", Get<VEZ_SDFDocGetFileName>},
    {"IsLocked", Get<VEZ_SDFDocIsLocked>},
    {"IsLinearized", Get<VEZ_SDFDocIsLinearized>},
    {"LinearizationDict", Get<VEZ_SDFDocGetLinearizationDict>},
    {"HintStream", Get<VEZ_SDFDocGetHintStream>},
    {"e_incremental", Constant(VEZ_e_incremental)},
    {"e_remove_unused", Constant(VEZ_e_remove_unused)},
    {"e_hex_strings", Constant(VEZ_e_hex_strings)},
    {"e_omit_xref", Constant(VEZ_e_omit_xref)},
    {"e_linearized", Constant(VEZ_e_linearized)},
    {"e_compatibility", Constant(VEZ_e_compatibility)},
};

constexpr Assignment kAssignments[] = {
    {"SecurityHandler", "SetSecurityHandler"},
    {"EnableDiskCaching", "EnableDiskCaching"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"CreateIndirectStream", CreateIndirectStream},
    {"CreateIndirectName", Forward<VEZ_SDFDocCreateIndirectName>},
    {"CreateIndirectArray", Forward<VEZ_SDFDocCreateIndirectArray>},
    {"CreateIndirectBool", Forward<VEZ_SDFDocCreateIndirectBool>},
    {"CreateIndirectDict", Forward<VEZ_SDFDocCreateIndirectDict>},
    {"CreateIndirectNull", Forward<VEZ_SDFDocCreateIndirectNull>},
    {"CreateIndirectNumber", Forward<VEZ_SDFDocCreateIndirectNumber>},
    {"CreateIndirectString", Forward<VEZ_SDFDocCreateIndirectStringFromUString>},
    {"Close", Close},
    {"ClearMarks", Forward<VEZ_SDFDocClearMarks>},
    {"InitSecurityHandler", InitSecurityHandler},
    {"InitStdSecurityHandler", InitStdSecurityHandler},
    {"GetObj", Forward<VEZ_SDFDocGetObj>},
    {"ImportObj", Forward<VEZ_SDFDocImportObj, 0, 1>},
    {"Save", Save},
    {"SetSecurityHandler", SetSecurityHandler},
    {"RemoveSecurity", Forward<VEZ_SDFDocRemoveSecurity>},
    {"Swap", Forward<VEZ_SDFDocSwap>},
    {"EnableDiskCaching", Forward<VEZ_SDFDocEnableDiskCaching>},
    {"TryLock", Forward<VEZ_SDFDocTimedLock>},
    {"Unlock", Forward<VEZ_SDFDocUnlock>},
    {"Lock", Forward<VEZ_SDFDocLock>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "SDFDoc",
    .id = ids::kSDFDoc,
    .registration_id = "5A34C1BC-A761-4A25-A3D7-936A03971634",
    .contract = {.set_data = Attach},
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
