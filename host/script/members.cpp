/*
 * Carries out what a script writes after a dot. Lists and Xtras have a few members that are
 * handled here by comparing symbols; all else goes to the object's own GetProp, SetProp or
 * CallHandler. Any nonzero result passes through Fail, which words it and throws a ResultError, so
 * that a `resultCode` in the script can catch it.
 */
#include "host/script/members.h"

#include "host/script/errors.h"
#include "host/script/format.h"
#include "host/script/lists.h"

namespace quire::host {
namespace {

std::int32_t CountOf(Operands values) { return static_cast<std::int32_t>(values.size()); }

// Passes the operands on as an array of moa::Value without copying, which requires a Value to be
// laid out exactly like the moa::Value in it. With no values there is no front() to point to,
// hence null.
moa::Value* Lend(Operands values) { return values.empty() ? nullptr : values.front().raw(); }

}  // namespace

Members::Members(Host& host)
    : host_(host),
      count_(host.symbols().Intern("count")),
      append_(host.symbols().Intern("append")),
      new_(host.symbols().Intern("new")) {}

Value Members::Get(moa::Symbol name, Operands operands) const {
  const Value& receiver = operands.front();
  const Operands indexes = operands.subspan(1);
  // With an index, a list's `count` is refused like any unknown property.
  if (receiver.is_list() && name == count_ && indexes.empty()) return CountItems(receiver);
  if (!receiver.is(Type::kObject)) Fail(moa::kNoSuchProperty, receiver, name);

  Value value;
  const auto result = receiver.object().GetProp(receiver.raw(), name, CountOf(indexes), Lend(indexes), value.raw());
  if (result != moa::kOk) Fail(result, receiver, name);
  return value;
}

Value Members::Set(moa::Symbol name, Operands operands) const {
  const Value& receiver = operands.front();
  // The operands are receiver, indexes, new value. For `o.p[3] = 7` they are o, 3 and 7, and the
  // middle one remains; there must be at least two.
  const Operands indexes = operands.subspan(1, operands.size() - 2);
  if (!receiver.is(Type::kObject)) Fail(moa::kNoSuchProperty, receiver, name);

  const auto result = receiver.object().SetProp(name, CountOf(indexes), Lend(indexes), operands.back().raw());
  if (result != moa::kOk) Fail(result, receiver, name);
  return {};
}

Value Members::Call(moa::Symbol name, Operands operands) const {
  const Value& receiver = operands.front();
  if (receiver.is(Type::kXtra) && name == new_) {
    // The receiver is counted, so 1 means no arguments.
    if (operands.size() != 1) Fail(moa::kWrongArguments, receiver, name);
    return NewObject(host_, receiver);
  }
  // Property lists are left out: `append` on one ends as a missing handler.
  if (receiver.is(Type::kList) && name == append_) {
    if (operands.size() != 2) Fail(moa::kWrongArguments, receiver, name);
    AppendItem(receiver, operands[1]);
    return {};
  }
  if (!receiver.is(Type::kObject)) Fail(moa::kNoSuchHandler, receiver, name);

  // Unlike the indexes in Get and Set, the arguments passed here start with the receiver.
  moa::CallRecord call = {.selector = name, .argument_count = CountOf(operands), .arguments = Lend(operands)};
  const auto result = receiver.object().CallHandler(&call);
  // Taken over before the result is tested, so that `value` owns whatever the handler left even
  // when Fail throws.
  Value value = Value::Adopt(call.result);
  if (result != moa::kOk) Fail(result, receiver, name);
  return value;
}

// Every branch throws, and the callers rely on it: they go on as if the receiver were of the right
// type.
void Members::Fail(moa::Result result, const Value& receiver, moa::Symbol name) const {
  const std::string owner = Describe(receiver);
  const std::string& member = host_.symbols().NameOf(name);
  switch (result) {
    case moa::kNoSuchProperty: throw ResultError(result, owner + " has no property " + member);
    case moa::kNoSuchHandler: throw ResultError(result, owner + " has no handler " + member);
    case moa::kWrongArguments: throw ResultError(result, owner + " refuses the arguments of " + member);
    default: throw ResultError(result, owner + " failed in " + member);
  }
}

std::string Members::Describe(const Value& receiver) const {
  // Stays 0 for lists, Xtras and other values that are no objects. The type's description then
  // serves as the name, provided that the table holds no symbol 0.
  moa::Symbol class_name = 0;
  if (receiver.is(Type::kObject)) receiver.object().SymbolRep(&class_name);
  if (!host_.symbols().Contains(class_name)) return DescribeType(receiver);
  // A symbol has the spelling that came first, which may be that of a member: `page.page`.
  const std::string& spelling = host_.symbols().NameOf(class_name);
  const Xtra* xtra = host_.FindXtra(spelling);
  return xtra ? xtra->name : spelling;
}

Value NewObject(Host& host, const Value& xtra) {
  // A wrong type is a plain ScriptError, which `resultCode` does not catch; a failed creation
  // below is a ResultError, which it does.
  if (!xtra.is(Type::kXtra)) ThrowTypeError("an Xtra", xtra);
  Value object;
  const moa::Result result = host.New(xtra.xtra(), object);
  if (result != moa::kOk) throw ResultError(result, "cannot make a new " + xtra.xtra().name);
  return object;
}

}  // namespace quire::host
