/*
 * Carries out the plug-ins' requests on values. Incoming `moa::Value` pointers are viewed as
 * `Value` without taking a reference, the type is tested, and the result goes out through `Answer`
 * or `Refuse`. A value written to a result carries a reference that the plug-in owns until it
 * calls `ValueRelease`. Steps that may allocate run inside `Allocating`, which turns a lack of
 * memory into a result code.
 */
#include "host/runtime/value_services.h"

#include <algorithm>

#include "host/runtime/list.h"
#include "host/runtime/value.h"

namespace quire::host {
namespace {

// `Out` is deduced from the pointer alone, so the answer converts to the result's type: a `size_t`
// length, for one, becomes an `int32_t`.
template <typename Out>
moa::Result Answer(Out* out, std::type_identity_t<Out> answer) {
  *out = answer;
  return moa::kOk;
}

// `Detach` leaves VOID in the parameter, so its destructor drops nothing and the reference passes
// to the plug-in.
moa::Result Answer(moa::Value* out, Value answer) { return Answer(out, answer.Detach()); }

template <typename Out>
moa::Result Refuse(Out* out) {
  *out = {};
  return moa::kWrongArguments;
}

moa::Result Verdict(bool accepted) { return accepted ? moa::kOk : moa::kWrongArguments; }

}  // namespace

moa::Result ValueService::StringToSymbol(const char* name, moa::Symbol* out) {
  // A null name counts as unknown and is refused below. The hit needs no `Allocating`, because
  // `Recent` does not allocate; this keeps the common path short.
  if (const moa::Symbol known = name ? symbols_.Recent(name) : 0) [[likely]] {
    *out = known;
    return moa::kOk;
  }
  return name ? NewSymbol(name, out) : Refuse(out);
}

moa::Result ValueService::NewSymbol(const char* name, moa::Symbol* out) {
  return Allocating([&] { return Answer(out, symbols_.Intern(name)); });
}

moa::Result ValueService::SymbolToString(moa::Symbol symbol, char* out, std::int32_t size) {
  // `Refuse` writes one NUL, which leaves an empty text, so it may run only when the buffer has
  // room for a byte.
  if (size <= 0 || !symbols_.Contains(symbol)) return size > 0 ? Refuse(out) : moa::kWrongArguments;
  const std::string& name = symbols_.NameOf(symbol);
  // One byte is kept for the NUL, and a longer name is cut: with a size of 4, "width" comes out as
  // "wid".
  const std::size_t length = std::min<std::size_t>(name.size(), size - 1);
  name.copy(out, length);
  out[length] = '\0';
  return moa::kOk;
}

moa::Result ValueService::TypeOf(const moa::Value* value, moa::ValueType* out) {
  return Answer(out, static_cast<moa::ValueType>(Value::View(value).type()));
}

moa::Result ValueService::ValueRelease(moa::Value* value) {
  // The slot becomes VOID first, and the temporary then drops the reference at the end of the
  // statement. Releasing the same slot again therefore does nothing.
  Value::Adopt(std::exchange(*value, {}));
  return moa::kOk;
}

moa::Result ValueService::ValueToInteger(const moa::Value* value, moa::Integer* out) {
  const auto integer = Value::View(value).ToInteger();
  return integer ? Answer(out, *integer) : Refuse(out);
}

moa::Result ValueService::ValueToSymbol(const moa::Value* value, moa::Symbol* out) {
  const Value& name = Value::View(value);
  // Texts take the same path as names, so "Width" as a text and the symbol of "width" compare
  // equal.
  if (name.is(Type::kString)) return StringToSymbol(name.string().c_str(), out);
  return name.is(Type::kSymbol) ? Answer(out, name.symbol()) : Refuse(out);
}

moa::Result ValueService::ValueToFloat(const moa::Value* value, double* out) {
  const Value& number = Value::View(value);
  return number.is_number() ? Answer(out, number.number()) : Refuse(out);
}

moa::Result ValueService::ValueStringLength(const moa::Value* value, std::int32_t* out) {
  const Value& text = Value::View(value);
  // The length is in bytes and leaves out the final NUL. The script function `length` counts
  // characters instead.
  return text.is(Type::kString) ? Answer(out, text.string().size()) : Refuse(out);
}

moa::Result ValueService::ValueToStringPtr(const moa::Value* value, const char** out) {
  const Value& text = Value::View(value);
  return text.is(Type::kString) ? Answer(out, text.string().c_str()) : Refuse(out);
}

// A text never changes or moves while its value lives, so there is nothing to give back.
moa::Result ValueService::ValueReleaseStringPtr(const moa::Value* value) {
  return Verdict(Value::View(value).is(Type::kString));
}

moa::Result ValueService::IntegerToValue(moa::Integer integer, moa::Value* out) {
  return Answer(out, Value::Integer(integer));
}

moa::Result ValueService::SymbolToValue(moa::Symbol symbol, moa::Value* out) {
  // Only numbers that the table has given out become symbol values, since `NameOf` indexes its
  // names without a check. 0 is refused.
  return symbols_.Contains(symbol) ? Answer(out, Value::Symbol(symbol)) : Refuse(out);
}

moa::Result ValueService::FloatToValue(double number, moa::Value* out) {
  // This allocates only where floats are boxed; elsewhere it cannot fail.
  return Allocating([&] { return Answer(out, Value::Float(number)); });
}

moa::Result ValueService::StringToValue(const char* text, moa::Value* out) {
  return text ? Allocating([&] { return Answer(out, Value::String(text)); }) : Refuse(out);
}

moa::Result ObjectService::ValueToXValue(const moa::Value* value, moa::IMoaMmXValue** out) {
  if (!ValueIsObject(value)) return Refuse(out);
  moa::IMoaMmXValue& object = Value::View(value).object();
  // The view only borrows the object, so the plug-in needs a reference of its own, which it gives
  // back with `Release`.
  object.AddRef();
  return Answer(out, &object);
}

moa::Result ObjectService::XValueToValue(moa::IMoaMmXValue* object, moa::Value* out) {
  // `Value::Of` adds a reference for the new value; the caller keeps the one it had.
  return object ? Answer(out, Value::Of(*object)) : Refuse(out);
}

std::int32_t ObjectService::ValueIsObject(const moa::Value* value) { return Value::View(value).is(Type::kObject); }

moa::Result ListService::ListNew(moa::Value* out) {
  return Allocating([&] { return Answer(out, Value::EmptyList()); });
}

moa::Result ListService::ListAppend(const moa::Value* list, const moa::Value* item) {
  const Value& target = Value::View(list);
  // The type test comes first because `list()` casts unchecked. A property list is refused here,
  // as its items need keys.
  return Allocating([&] { return Verdict(target.is(Type::kList) && target.list().Append(Value::View(item))); });
}

std::int32_t ListService::ListCount(const moa::Value* list) {
  const Value& source = Value::View(list);
  // There is no result code to refuse with, so a value that is no list counts as empty.
  return source.is_list() ? source.list().items().size() : 0;
}

moa::Result ListService::ListGetAt(const moa::Value* list, std::int32_t position, moa::Value* out) {
  const Value& source = Value::View(list);
  // A value of another type and a position without an item both end as an empty optional, and so
  // in the same refusal.
  const auto index = source.is_list() ? source.list().IndexAt(position) : std::nullopt;
  // Passing the item by value copies it, so the answer has its own reference and outlasts a change
  // to the list.
  return index ? Answer(out, source.list().items()[*index]) : Refuse(out);
}

moa::Result ListService::PropListNew(moa::Value* out) {
  return Allocating([&] { return Answer(out, Value::EmptyPropList()); });
}

moa::Result ListService::PropListAdd(const moa::Value* list, const moa::Value* key, const moa::Value* item) {
  const Value& target = Value::View(list);
  if (!target.is(Type::kPropList)) return moa::kWrongArguments;
  return Allocating([&] { return Verdict(target.list().Add(Value::View(key), Value::View(item))); });
}

moa::Result ListService::PropListGet(const moa::Value* list, const moa::Value* key, moa::Value* out) {
  const Value& source = Value::View(list);
  // Reading by key is open to both kinds of list, while `PropListAdd` takes property lists only.
  const auto index = source.is_list() ? source.list().Find(Value::View(key)) : std::nullopt;
  return index ? Answer(out, source.list().items()[*index]) : Refuse(out);
}

moa::Result ColorService::ValueToColor(const moa::Value* value, moa::Color* out) {
  const Value& color = Value::View(value);
  // A color sits in the payload itself, so the answer is a plain copy with nothing to release.
  return color.is(Type::kColor) ? Answer(out, color.color()) : Refuse(out);
}

}  // namespace quire::host
