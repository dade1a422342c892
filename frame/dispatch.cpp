// Name matching and the common members. Each candidate's symbol is made at the moment that it is compared, and the
// first that matches wins: common members first, then the class's own, in the order of its tables.
#include <algorithm>
#include <cstring>
#include <string>

#include "frame/call.h"
#include "frame/ids.h"
#include "frame/interfaces.h"
#include "vez/vez.hpp"

namespace quire::frame {

// Answers the wrapped pointer itself as an integer, whereas Ppointer answers the address of the
// field that holds it. Both have external linkage, so a class's own table can name them when the
// common table leaves them out.
void Pointer(Call& call) { call.Answer(reinterpret_cast<std::intptr_t>(call.object().wrapped)); }
void Ppointer(Call& call) { call.Answer(reinterpret_cast<std::intptr_t>(&call.object().wrapped)); }

namespace {

// Sizes the fixed arrays in AskHandler and SetProp, so a negative or larger count must be turned
// away before any index is copied.
constexpr std::int32_t kMostIndexes = 2;

// Compares symbols, not text, so each candidate costs a call to the host's symbol table until one
// matches.
bool Matches(const ScriptObject& object, const char* candidate, moa::Symbol name) {
  return object.utils->Symbol(candidate) == name;
}

// Copies at most kCodeSize - 1 bytes and then the terminator, so a longer code is cut without an
// error. Were kCodeSize 16, a 20-byte code would keep its first 15 bytes.
void SetDirectorCode(ScriptObject& object, const std::string& code) {
  const std::size_t length = std::min(code.size(), ScriptObject::kCodeSize - 1);
  std::memcpy(object.director_code, code.data(), length);
  object.director_code[length] = '\0';
}

// Lines end in a carriage return alone. Only the first part gets a heading here: the class's first
// interface line lands right after the second marker and takes that place. Common line A and class
// lines C and D give marker, "common", A, then marker with C, then D.
std::string InterfaceText() {
  const std::string marker = InterfaceMarker();
  std::string text = marker + "common\r";
  for (const char* line : kThisClass.common_lines) text.append(line).append("\r");
  text += marker;
  for (const char* line : kThisClass.interface) text.append(line).append("\r");
  return text;
}

// The common properties.

void IID(Call& call) { call.Hand(ids::kGUID, &ClassId()); }
void IIDPointer(Call& call) { call.Answer(reinterpret_cast<std::intptr_t>(&ClassId())); }
void Interface(Call& call) { call.AnswerNarrow(InterfaceText()); }
void DirectorCode(Call& call) { call.AnswerNarrow(call.director_code()); }

// The order matters: GetProp takes the first four entries or all six, so Pointer and Ppointer must
// stay last, and a new entry changes both of its counts.
constexpr Property kCommonProperties[] = {
    {"IID", IID},         {"IID_ptr", IIDPointer}, {"Interface", Interface}, {"DirectorCode", DirectorCode},
    {"Pointer", Pointer}, {"Ppointer", Ppointer},
};

/// Runs an action, and turns what it throws into what the host is answered.
moa::Result Perform(Action action, Call& call) {
  // A refusal or a lack of memory becomes an error code. The library's exception and NothingHeld
  // count as a served call instead: control leaves the try block for the release below, and the
  // host is told kOk.
  try {
    action(call);
    return moa::kOk;
  } catch (const Refusal&) {
    return moa::kWrongArguments;
  } catch (const std::bad_alloc&) {
    return moa::kOutOfMemory;
  } catch (const vez::Common::Exception&) {  // The library has said why.
  } catch (const NothingHeld&) {
  }
  // The action may have filled the result before it threw, so whatever it holds is given up here.
  moa::Value& result = call.result();
  call.utils().ValueRelease(&result);
  return moa::kOk;
}

/// Has the handler `name` answer a read or an assignment: argument 0 empty, then `values`.
moa::Result AskHandler(moa::IMoaMmXValue& self, const ScriptObject& object, const char* name,
                       std::span<const moa::Value> values, moa::Value* out) {
  // Four slots: the empty argument 0, two indexes and an assigned value. The braces initialise
  // them all, so argument 0 needs no further setting.
  moa::Value arguments[1 + kMostIndexes + 1] = {};
  std::copy(values.begin(), values.end(), arguments + 1);
  moa::CallRecord call = {.selector = object.utils->Symbol(name),
                          .argument_count = static_cast<std::int32_t>(values.size() + 1),
                          .arguments = arguments};
  // Goes through the interface and not straight to the class's table, so the common handlers are
  // tried first here too.
  const moa::Result result = self.CallHandler(&call);
  // A read passes the result on to its caller. An assignment gives no place for it, so it is
  // released here or it would leak.
  if (out) {
    *out = call.result;
  } else {
    object.utils->ValueRelease(&call.result);
  }
  return result;
}

// A constant ignores the indexes. An action writes through a reference made from `out`, so `out`
// must not be null there.
moa::Result Read(moa::IMoaMmXValue& self, ScriptObject& object, const Property& property,
                 std::span<const moa::Value> indexes, moa::Value* out) {
  switch (property.read.kind) {
    case Reader::Kind::kConstant: return object.utils->IntegerToValue(property.read.constant, out);
    case Reader::Kind::kHandler: return AskHandler(self, object, property.read.handler, indexes, out);
    case Reader::Kind::kAction: break;
  }
  Call call(object, indexes, *out);
  return Perform(property.read.action, call);
}

// The common handlers.

moa::Result InterfaceHandler(ScriptObject& object, moa::CallRecord& call) {
  // The empty span drops whatever arguments the script gave, so the handler answers just as the
  // property does.
  Call reading(object, {}, call.result);
  return Perform(Interface, reading);
}

moa::Result GetDirectorCodeHandler(ScriptObject& object, moa::CallRecord& call) {
  Call reading(object, {}, call.result);
  return Perform(DirectorCode, reading);
}

moa::Result SetDirectorCodeHandler(ScriptObject& object, moa::CallRecord& call) {
  // Argument 0 is the receiver and is not counted. Without the clamp, a call with no arguments
  // would give -1, which becomes a huge size_t.
  const std::size_t count = std::max(call.argument_count - 1, 0);
  const Call setting(object, {count ? call.arguments + 1 : nullptr, count}, call.result);
  SetDirectorCode(object, setting.Narrow(1));  // Anything but a string leaves it empty: the narrow encoding.
  setting.Answer(1);
  return moa::kOk;
}

}  // namespace

moa::Result GetProp(moa::IMoaMmXValue& self, ScriptObject& object, moa::Symbol name, std::int32_t index_count,
                    const moa::Value* indexes, moa::Value* out) {
  if (index_count < 0 || index_count > kMostIndexes) return moa::kWrongArguments;
  const std::span<const moa::Value> values(indexes, index_count);
  // Without the last two entries, the names Pointer and Ppointer are left for the class's own
  // properties below.
  const std::size_t commons = kThisClass.common_properties == CommonProperties::kAll ? 6 : 4;
  for (const Property& property : std::span(kCommonProperties).first(commons)) {
    if (Matches(object, property.name, name)) return Read(self, object, property, values, out);
  }
  for (const Property& property : kThisClass.properties) {
    if (Matches(object, property.name, name)) return Read(self, object, property, values, out);
  }
  return moa::kNoSuchProperty;
}

moa::Result SetProp(moa::IMoaMmXValue& self, ScriptObject& object, moa::Symbol name, std::int32_t index_count,
                    const moa::Value* indexes, const moa::Value* value) {
  if (index_count < 0 || index_count > kMostIndexes) return moa::kWrongArguments;
  // Tested before the class's assignments, so a class takes this name over through
  // director_code_by_handler and not through its table.
  if (Matches(object, "DirectorCode", name)) {
    if (kThisClass.director_code_by_handler) return AskHandler(self, object, "SetDirectorCode", {value, 1}, nullptr);
    moa::Value unused;
    const Call setting(object, {value, 1}, unused);
    // A value of another type is ignored and the old code stays, yet the answer is still kOk. The
    // SetDirectorCode handler differs: it stores an empty code.
    if (setting.Is(1, moa::ValueType::kString)) SetDirectorCode(object, setting.Narrow(1));
    return moa::kOk;
  }
  for (const Assignment& assignment : kThisClass.assignments) {
    if (!Matches(object, assignment.name, name)) continue;
    // The value follows the indexes. For indexes 2 and 5 and value 9 this holds 2, 5, 9, and
    // AskHandler sends empty, 2, 5, 9.
    moa::Value values[kMostIndexes + 1];
    std::copy(indexes, indexes + index_count, values);
    values[index_count] = *value;
    return AskHandler(self, object, assignment.handler, {values, values + index_count + 1}, nullptr);
  }
  return moa::kNoSuchProperty;
}

moa::Result CallHandler(moa::IMoaMmXValue& self, ScriptObject& object, moa::CallRecord& call) {
  const moa::Symbol name = call.selector;
  if (Matches(object, "Interface", name)) return InterfaceHandler(object, call);
  if (Matches(object, "GetDirectorCode", name)) return GetDirectorCodeHandler(object, call);
  if (Matches(object, "SetDirectorCode", name)) return SetDirectorCodeHandler(object, call);

  // `GetAt` and `SetAt` serve only a name given as a string; any other call of theirs finds no handler.
  const bool named = call.argument_count >= 2 && object.utils->TypeOf(call.arguments[1]) == moa::ValueType::kString;
  if (named && Matches(object, "GetAt", name)) {
    moa::Symbol property = 0;
    object.utils->ValueToSymbol(call.arguments[1], &property);
    // Whatever follows the name is an index. The count is checked in GetProp, so a call with three
    // indexes is answered kWrongArguments there.
    return self.GetProp(call.arguments, property, call.argument_count - 2, call.arguments + 2, &call.result);
  }
  if (named && Matches(object, "SetAt", name)) {
    // With two arguments the index count below would be -1, and the property's name would be taken
    // for the value.
    if (call.argument_count < 3) return moa::kWrongArguments;
    moa::Symbol property = 0;
    object.utils->ValueToSymbol(call.arguments[1], &property);
    // The last argument is the value. Five arguments give two indexes, at 2 and 3, and the value
    // at 4.
    return self.SetProp(property, call.argument_count - 3, call.arguments + 2,
                        &call.arguments[call.argument_count - 1]);
  }

  for (const Handler& handler : kThisClass.handlers) {
    if (!Matches(object, handler.name, name)) continue;
    const std::size_t count = std::max(call.argument_count - 1, 0);
    const std::span<const moa::Value> arguments(count ? call.arguments + 1 : nullptr, count);
    Call calling(object, arguments, call.result);
    return Perform(handler.act, calling);
  }
  return moa::kNoSuchHandler;
}

}  // namespace quire::frame
