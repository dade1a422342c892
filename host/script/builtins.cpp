/*
 * Supplies the functions, constants and `put` statement that scripts use without defining them.
 * `FindBuiltin` looks a name up in a fixed table, whose functions get their operands as a
 * span-like `Operands` and, where they need the host, the arguments or the output, a `Context`.
 * Operands of an unfit type mostly raise a script error, while the conversions `integer` and
 * `float` answer VOID.
 */
#include "host/script/builtins.h"

#include <algorithm>

#include "host/script/errors.h"
#include "host/script/format.h"
#include "host/script/members.h"
#include "host/script/numbers.h"
#include "host/script/operators.h"

namespace quire::host {
namespace {

const std::string& StringOf(const Value& value) {
  if (!value.is(Type::kString)) ThrowTypeError("a string", value);
  return value.string();
}

// Accepts a float and rounds it, so 2.5 serves as 3. A text is an error even if it reads as a
// number, because only `ToInteger` below parses texts.
moa::Integer IntegerOf(const Value& value) {
  const auto integer = value.ToInteger();
  if (!integer) ThrowTypeError("an integer", value);
  return *integer;
}

Value GetXtra(Context& context, Operands operands) {
  const std::string& name = StringOf(operands[0]);
  const Xtra* xtra = context.host.FindXtra(name);
  if (!xtra) throw ScriptError("unknown Xtra " + name);
  // The value holds only the address of the `Xtra`, so that object must stay in place for as long
  // as scripts can hold the value.
  return Value::Of(*xtra);
}

Value New(Context& context, Operands operands) { return NewObject(context.host, operands[0]); }

Value IsVoid(const Value& value) { return Value::Integer(value.is(Type::kVoid)); }

// A class obtained from `xtra` counts as an object too, not just an instance.
Value IsObject(const Value& value) { return Value::Integer(value.is(Type::kObject) || value.is(Type::kXtra)); }

Value ToString(Context& context, Operands operands) {
  return Value::String(Format(operands[0], context.host.symbols()));
}

Value ReadIfText(const Value& value) { return value.is(Type::kString) ? ParseNumber(value.string()) : value; }

Value ToInteger(const Value& value) {
  const auto integer = ReadIfText(value).ToInteger();
  return integer ? Value::Integer(*integer) : Value();
}

Value ToFloat(const Value& value) {
  const Value number = ReadIfText(value);
  return number.is_number() ? Value::Float(number.number()) : Value();
}

Value Abs(const Value& value) {
  if (!value.is_number()) ThrowTypeError("a number", value);
  // A number that is not negative is returned as it came, so an integer stays an integer.
  return value.number() < 0 ? Negate(value) : value;
}

Value Length(const Value& value) {
  // In UTF-8 the bytes after a character's first have the form 10xxxxxx. Leaving them out counts
  // characters: "é" is C3 A9 in bytes and counts as 1.
  const auto starts_character = [](char byte) { return (byte & 0xC0) != 0x80; };
  return Value::Integer(std::ranges::count_if(StringOf(value), starts_character));
}

Value Rgb(Context&, Operands operands) {
  const auto component = [&](int i) -> std::uint8_t {
    // Clamping comes before the narrowing to a byte, so 300 becomes 255 instead of wrapping to 44.
    return std::clamp<moa::Integer>(IntegerOf(operands[i]), 0, 255);
  };
  return Value::Color({component(0), component(1), component(2)});
}

Value Arg(Context& context, Operands operands) {
  const moa::Integer position = IntegerOf(operands[0]);
  // Positions count from 1. One outside the arguments gives VOID, so a script can test for it with
  // `voidp`.
  if (position < 1 || position > std::ssize(context.arguments)) return {};
  return Value::String(context.arguments[position - 1]);
}

Value Expect(Context& context, Operands operands) {
  if (!IsTrue(operands[0])) throw ScriptError("expect failed: " + Format(operands[1], context.host.symbols()));
  return {};
}

// The names must be in lower case, because the lookup compares them exactly. `Unary` adapts the
// functions that need nothing but their one value.
constexpr Builtin kBuiltins[] = {
    {"xtra", 1, GetXtra},
    {"new", 1, New},
    {"voidp", 1, Unary<IsVoid>},
    {"objectp", 1, Unary<IsObject>},
    {"string", 1, ToString},
    {"integer", 1, Unary<ToInteger>},
    {"float", 1, Unary<ToFloat>},
    {"abs", 1, Unary<Abs>},
    {"length", 1, Unary<Length>},
    {"rgb", 3, Rgb},
    {"arg", 1, Arg},
    {"expect", 2, Expect},
};

}  // namespace

// The answer points into the constant table and stays valid for the whole run; null means that
// there is no such function.
const Builtin* FindBuiltin(std::string_view name) {
  const auto* found = std::ranges::find(kBuiltins, name, &Builtin::name);
  return found == std::end(kBuiltins) ? nullptr : found;
}

// An empty optional means an unknown name. It differs from the constant `void`, which is found and
// holds a VOID value.
std::optional<Value> FindConstant(std::string_view name) {
  if (name == "void") return Value();
  if (name == "true") return Value::Integer(1);
  if (name == "false") return Value::Integer(0);
  if (name == "empty") return Value::String("");
  if (name == "quote") return Value::String("\"");
  // A lone carriage return, whereas `Put` ends its lines with a line feed.
  if (name == "return") return Value::String("\r");
  return std::nullopt;
}

Value Put(Context& context, Operands operands) {
  context.out << Format(operands[0], context.host.symbols()) << '\n';
  return {};
}

}  // namespace quire::host
