// An FDF document: form data apart from its PDF file. The object holds a pair {document, owner flag}; a new one
// holds a new empty document that it owns. The flag moves and is never copied: `SetData` and `New` take it from
// the pair that they are given, and only the pair that holds it closes the document.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/filter_family.h"

namespace quire::plugins {

namespace {

using namespace frame;

struct Pair {
  VEZ_FDFDoc doc;
  bool owner;
  /// The cell that `SDFDoc` objects made of this pair read, if any: it outlives the pair, and holds the null
  /// document once the pair names another or has gone, so that those objects see a closed document.
  VEZ_SDFDoc* view;
};
static_assert(offsetof(Pair, doc) == 0, "other classes read the handle as the first word of the pair");

VEZ_FDFDoc This(const Call& call) { return call.wrapped<Pair>().doc; }

/// Lets the pair's document go: closed if the pair owns it; the pair's views see it closed.
void Release(Pair& pair) {
  if (pair.owner && pair.doc.id) VEZ_FDFDocDestroy(pair.doc);
  if (pair.view) *pair.view = {};
  pair = {};
}

/// Hands the pair to a new object; a document that no object took is closed here.
void HandOver(const Call& call, Pair pair) {
  call.Hand(ids::kFDFDoc, &pair);
  Release(pair);
}

/// The hand-over contract: `SetData` takes the handle and the giver's flag.
constexpr Contract HandOverContract() {
  return {
      .construct =
          [](ScriptObject& object) {
            Pair* pair = new (std::nothrow) Pair{};
            if (!pair) return;
            if (VEZ_FDFDocCreate(&pair->doc) == 0) pair->owner = true;
            object.wrapped = pair;
          },
      .destroy =
          [](ScriptObject& object) {
            if (!object.wrapped) return;
            Pair* pair = static_cast<Pair*>(object.wrapped);
            Release(*pair);
            delete pair;
            object.wrapped = nullptr;
          },
      .set_data =
          [](ScriptObject& object, void* data) {
            Pair& given = *static_cast<Pair*>(data);
            Pair* pair = new (std::nothrow) Pair{given.doc, std::exchange(given.owner, false), nullptr};
            if (!pair) return moa::kOutOfMemory;
            if (object.wrapped) {
              Release(*static_cast<Pair*>(object.wrapped));
              delete static_cast<Pair*>(object.wrapped);
            }
            object.wrapped = pair;
            return moa::kOk;
          },
  };
}

/// The forms, by argument 1: a path, a low-level or PDF document (which the new one takes), a library handle
/// with an optional owner flag, another `FDFDoc` (whose flag moves), a `Filter` (which the library takes).
void New(Call& call) {
  if (call.Is(1, moa::ValueType::kString)) {
    const vez::UString path(call.Wide(1));
    return HandOver(call, {vez::Ask(VEZ_FDFDocCreateFromUFilePath, path.get()), true, nullptr});
  }
  if (call.IsA(1, ids::kSDFDoc) || call.IsA(1, ids::kPDFDoc)) {
    auto& held = *static_cast<VEZ_SDFDoc*>(call.Pointer(1));
    const VEZ_FDFDoc doc = vez::Ask(VEZ_FDFDocCreateFromSDFDoc, held);
    held = {};
    return HandOver(call, {doc, true, nullptr});
  }
  if (call.IsA(1, ids::kVEZ_FDFDoc)) {
    const VEZ_FDFDoc given = call.HandleAt<VEZ_FDFDoc>(1);
    if (!given.id) return HandOver(call, {vez::Ask(VEZ_FDFDocCreate), true, nullptr});  // Made here: owned here.
    return HandOver(call, {given, call.Flag(2, true), nullptr});
  }
  if (call.IsA(1, ids::kFDFDoc)) {
    Pair& other = *static_cast<Pair*>(call.Pointer(1));
    return HandOver(call, {other.doc, std::exchange(other.owner, false), nullptr});
  }
  if (call.IsA(1, ids::kFilter)) {
    const filters::Pair taken = filters::HandOverFrom(*static_cast<filters::Pair*>(call.Pointer(1)));
    return HandOver(call, {vez::Ask(VEZ_FDFDocCreateFromStream, taken.filter), true, nullptr});
  }
  Call::Refuse();
}

void CreateFromXFDF(Call& call) {
  const vez::UString path(call.Wide(1));
  HandOver(call, {vez::Ask(VEZ_FDFDocCreateFromXFDF, path.get()), true, nullptr});
}

/// Closes the document if this object owns it; else nothing changes.
void Close(Call& call) {
  Pair& pair = call.wrapped<Pair>();
  if (pair.owner) Release(pair);
}

/// Without an argument from the first field, else from the field of that name.
void GetFieldIterator(Call& call) {
  const vez::UString name(call.Wide(1));
  const VEZ_Iterator fields = call.count() == 0 ? vez::Ask(VEZ_FDFDocGetFieldIteratorBegin, This(call))
                                                : vez::Ask(VEZ_FDFDocGetFieldIterator, This(call), name.get());
  HandCopy<VEZ_IteratorDestroy>(call, ids::kFDFFieldIterator, fields);
}

/// With a value of text, or of an `SDFObj`; without one, or with another kind, the field has none.
void FieldCreate(Call& call) {
  const vez::UString name(call.Wide(1));
  const std::int32_t type = call.Integer(2);
  if (call.Is(3, moa::ValueType::kString)) {
    const vez::UString value(call.Wide(3));
    const VEZ_FDFField field = vez::Ask(VEZ_FDFDocFieldCreateFromString, This(call), name.get(), type, value.get());
    return call.Hand(ids::kFDFField, &field);
  }
  const VEZ_Obj value = call.OptionalHandleAt<VEZ_Obj>(3);
  const VEZ_FDFField field = vez::Ask(VEZ_FDFDocFieldCreate, This(call), name.get(), type, value);
  call.Hand(ids::kFDFField, &field);
}

/// An `SDFDoc` over this document. It reads a cell that lives as long as the plug-in, so it stays safe after this
/// object has gone, or has closed or changed its document: it then sees a closed document.
void GetSDFDoc(Call& call) {
  static std::vector<std::unique_ptr<VEZ_SDFDoc>> views;
  Pair& pair = call.wrapped<Pair>();
  if (!pair.view) {
    views.push_back(std::make_unique<VEZ_SDFDoc>());
    pair.view = views.back().get();
  }
  *pair.view = VEZ_SDFDoc{pair.doc.id};
  call.Hand(ids::kSDFDoc, pair.view);
}

constexpr const char* kInterface[] = {
    "FDFDoc",
    "New(sdfdoc:SDFDoc):FDFDoc",
    "New(sdfdoc:PDFDoc):FDFDoc",
    "New(filepath:STRING):FDFDoc",
    "New(impl:VEZ_FDFDoc, owner:bool=true):FDFDoc",
    "New(stream:Filter):FDFDoc",
    "New(doc:FDFDoc):FDFDoc",
    "CreateFromXFDF(path:STRING):FDFDoc",
    "Close():void",
    "Save(path:STRING):void",
    "SaveAsXFDF(path:STRING):void",
    "GetField(field_name:STRING):FDFField",
    "FieldCreate(field_name:STRING, type:enum Type,field_value:SDFObj=NULL ):FDFField",
    "FieldCreate(field_name:STRING, type:enum Type,field_value:STRING ):FDFField",
    "-FieldIterator:FDFFieldIterator",
    "-FieldIterator[field_name:STRING]:FDFFieldIterator",
    "-IsModified:bool",
    "-Trailer:SDFObj",
    "-Root:SDFObj",
    "-FDF:SDFObj",
    "+ID:SDFObj",
    "+PDFFileName:STRING",
    "-SDFDoc:SDFDoc",
    "-e_button:enum Type",
    "-e_check:enum Type",
    "-e_radio:enum Type",
    "-e_text:enum Type",
    "-e_choice:enum Type",
    "-e_signature:enum Type",
    "-e_null:enum Type",
};

constexpr Property kProperties[] = {
    {"FieldIterator", ViaHandler("GetFieldIterator")},
    {"IsModified", Get<VEZ_FDFDocIsModified>},
    {"Trailer", Get<VEZ_FDFDocGetTrailer>},
    {"Root", Get<VEZ_FDFDocGetRoot>},
    {"FDF", Get<VEZ_FDFDocGetFDF>},
    {"ID", Get<VEZ_FDFDocGetID>},
    {"SDFDoc", GetSDFDoc},
    {"PDFFileName", Get<VEZ_FDFDocGetPDFFileName>},
    {"e_button", Constant(VEZ_e_field_button)},
    {"e_check", Constant(VEZ_e_field_check)},
    {"e_radio", Constant(VEZ_e_field_radio)},
    {"e_text", Constant(VEZ_e_field_text)},
    {"e_choice", Constant(VEZ_e_field_choice)},
    {"e_signature", Constant(VEZ_e_field_signature)},
    {"e_null", Constant(VEZ_e_field_null)},
};

constexpr Assignment kAssignments[] = {
    {"PDFFileName", "SetPDFFileName"},
    {"ID", "SetID"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"CreateFromXFDF", CreateFromXFDF},
    {"Close", Close},
    {"Save", Forward<VEZ_FDFDocSave>},
    {"SaveAsXFDF", Forward<VEZ_FDFDocSaveAsXFDF>},
    {"SetPDFFileName", Forward<VEZ_FDFDocSetPDFFileName>},
    {"SetID", Forward<VEZ_FDFDocSetID>},
    {"GetFieldIterator", GetFieldIterator},
    {"GetField", Forward<VEZ_FDFDocGetField>},
    {"FieldCreate", FieldCreate},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FDFDoc",
    .id = ids::kFDFDoc,
    .registration_id = "49A7E83E-F1F1-4A9F-A1E6-4B484F02D9D4",
    .contract = HandOverContract(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
