// A low-level object of a document. Its cell holds the object's handle, which `SetData` copies; the document owns
// the object, so nothing is released. A new one holds the null object.
#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/filter_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

VEZ_Obj This(const Call& call) { return call.wrapped<VEZ_Obj>(); }

constexpr const char* kKinds[] = {"null", "bool", "number", "name", "string", "array", "dict", "stream"};

void Kind(Call& call) { call.AnswerNarrow(kKinds[vez::Ask(VEZ_ObjGetType, This(call))]); }

/// A number as a float, a boolean as 1 or 0, a name or a string as text; the null object as VOID.
void Value(Call& call) {
  const VEZ_Obj obj = This(call);
  switch (vez::Ask(VEZ_ObjGetType, obj)) {
    case VEZ_e_null: return;
    case VEZ_e_bool: return call.AnswerBool(vez::Ask(VEZ_ObjGetBool, obj));
    case VEZ_e_number: return call.Answer(vez::Ask(VEZ_ObjGetNumber, obj));
    case VEZ_e_name: return call.AnswerWide(vez::UString::Adopt(vez::Ask(VEZ_ObjGetName, obj)).view());
    case VEZ_e_string: return call.AnswerWide(vez::UString::Adopt(vez::Ask(VEZ_ObjGetAsPDFText, obj)).view());
    default: vez::Fail("an array, a dictionary or a stream has no single value", "Value");
  }
}

/// The entry of a key (VOID when there is none), or the item at an index from 0.
void GetItem(Call& call) {
  VEZ_Obj found{};
  if (call.Is(1, moa::ValueType::kString)) {
    found = vez::Ask(VEZ_ObjFindObj, This(call), call.Narrow(1).c_str());
    if (!found.id) return;
  } else if (call.Is(1, moa::ValueType::kInteger)) {
    found = vez::Ask(VEZ_ObjGetAt, This(call), call.Integer(1));
  } else {
    Call::Refuse();
  }
  call.Hand(ids::kSDFObj, &found);
}

/// The text of a symbol argument, which names a name object.
std::string NameOf(const Call& call, int n) {
  moa::Symbol symbol = 0;
  char name[256];
  call.utils().ValueToSymbol(call.argument(n), &symbol);
  call.utils().SymbolToString(symbol, name, sizeof name);
  return name;
}

/// Puts or appends a value that the script gives: a number, a text, a symbol for a name, or an `SDFObj`.
template <auto number, auto text, auto name, auto object, typename... Key>
void Place(const Call& call, int n, Key... key) {
  const VEZ_Obj self = This(call);
  if (call.Is(n, moa::ValueType::kSymbol)) {
    vez::Ask(name, self, key..., NameOf(call, n).c_str());
  } else if (call.Is(n, moa::ValueType::kInteger) || call.Is(n, moa::ValueType::kFloat)) {
    vez::Ask(number, self, key..., call.Number(n));
  } else if (call.Is(n, moa::ValueType::kString)) {
    vez::Ask(text, self, key..., vez::UString(call.Wide(n)).get());
  } else if (call.IsA(n, ids::kSDFObj)) {
    vez::Do(object, self, key..., call.HandleAt<VEZ_Obj>(n));
  } else {
    Call::Refuse();
  }
}

void Put(Call& call) {
  if (!call.Is(1, moa::ValueType::kString)) Call::Refuse();
  const std::string key = call.Narrow(1);
  Place<VEZ_ObjPutNumber, VEZ_ObjPutText, VEZ_ObjPutName, VEZ_ObjPut>(call, 2, key.c_str());
}

void Append(Call& call) {
  Place<VEZ_ObjPushBackNumber, VEZ_ObjPushBackText, VEZ_ObjPushBackName, VEZ_ObjPushBack>(call, 1);
}

/// The decoded data of a stream, as a new `Filter` that owns its filter.
void Data(Call& call) { filters::HandFilter(call, vez::Ask(VEZ_ObjGetDecodedStream, This(call)), true); }

constexpr const char* kInterface[] = {
    "SDFObj",
    "Get(key:STRING | index:INT):SDFObj",
    "Put(key:STRING, value:FLOAT | STRING | SYMBOL | SDFObj):void",
    "Append(value:FLOAT | STRING | SYMBOL | SDFObj):void",
    "-Kind:STRING",
    "-Value:FLOAT | STRING",
    "-ObjNum:INT",
    "-Count:INT",
    "-Data:Filter",
};

constexpr Property kProperties[] = {
    {"Kind", Kind}, {"Value", Value}, {"ObjNum", Get<VEZ_ObjGetObjNum>}, {"Count", Get<VEZ_ObjSize>}, {"Data", Data},
};

constexpr Handler kHandlers[] = {
    {"Get", GetItem},
    {"Put", Put},
    {"Append", Append},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "SDFObj",
    .id = ids::kSDFObj,
    .registration_id = "F2BEE2A6-E16F-4D16-87DA-67B335A15610",
    .contract = Copy<VEZ_Obj>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
