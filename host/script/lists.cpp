/*
 * Builds, reads and changes lists on behalf of scripts. These functions check the types of
 * operands and subscripts and turn a refusal by the List into a ScriptError. A const Value still
 * gives access to a List that can be changed, so const here does not protect the items.
 */
#include "host/script/lists.h"

#include "host/runtime/list.h"
#include "host/script/errors.h"
#include "host/script/format.h"

namespace quire::host {
namespace {

List& ListOf(const Value& value) {
  if (!value.is_list()) ThrowTypeError("a list", value);
  return value.list();
}

void RequireAdmitted(bool admitted) {
  if (!admitted) throw ScriptError("a list cannot contain itself");
}

void AddProperty(const Value& list, const Value& key, const Value& item) {
  if (key.is_list()) throw ScriptError("a list cannot be a key");
  RequireAdmitted(list.list().Add(key, item));
}

/// Nothing only for a key that is missing.
std::optional<std::size_t> Locate(const Value& value, const Value& subscript) {
  const List& list = ListOf(value);
  // An integer is a position even in a property list, and one out of range throws. Other
  // subscripts need a property list.
  if (!subscript.is(Type::kInteger)) {
    if (!value.is(Type::kPropList)) ThrowTypeError("an integer", subscript);
    return list.Find(subscript);
  }
  if (const auto index = list.IndexAt(subscript.integer())) return index;
  throw ScriptError("no item " + std::to_string(subscript.integer()) + " in a list of " +
                    std::to_string(list.items().size()));
}

}  // namespace

Value MakeList(Context&, Operands items) {
  Value list = Value::EmptyList();
  for (const Value& item : items) AppendItem(list, item);
  return list;
}

Value MakePropList(Context&, Operands keys_and_items) {
  Value list = Value::EmptyPropList();
  for (std::size_t i = 0; i < keys_and_items.size(); i += 2)
    AddProperty(list, keys_and_items[i], keys_and_items[i + 1]);
  return list;
}

Value GetItem(const Value& list, const Value& subscript) {
  const auto index = Locate(list, subscript);
  return index ? list.list().items()[*index] : Value();
}

Value SetItem(Context&, Operands operands) {
  const Value &list = operands[0], &subscript = operands[1], &item = operands[2];
  if (const auto index = Locate(list, subscript)) {
    RequireAdmitted(list.list().Replace(*index, item));
  } else {
    // Reached only with a key that a property list lacks. A plain list does not grow this way: a
    // position past its end has already thrown in Locate.
    AddProperty(list, subscript, item);
  }
  return {};
}

Value CountItems(const Value& list) { return Value::Integer(std::ssize(ListOf(list).items())); }

// Does not test that `list` is a list; MakeList and Members::Call make sure of it beforehand.
void AppendItem(const Value& list, const Value& item) { RequireAdmitted(list.list().Append(item)); }

}  // namespace quire::host
