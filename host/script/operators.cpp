#include "host/script/operators.h"

#include <cmath>
#include <functional>

#include "host/runtime/equality.h"
#include "host/script/errors.h"
#include "host/script/format.h"

namespace quire::host {
namespace {

bool BothAre(Type type, const Value& left, const Value& right) { return left.is(type) && right.is(type); }

double NumberOf(const Value& value) {
  if (!value.is_number()) ThrowTypeError("a number", value);
  return value.number();
}

/// Integers wrap around, which only unsigned arithmetic may do.
template <typename Operation>
Value Calculate(const Value& left, const Value& right) {
  if (BothAre(Type::kInteger, left, right)) {
    using Unsigned = std::make_unsigned_t<moa::Integer>;
    return Value::Integer(Operation()(static_cast<Unsigned>(left.integer()), static_cast<Unsigned>(right.integer())));
  }
  const double first = NumberOf(left);
  return Value::Float(Operation()(first, NumberOf(right)));
}

double DivisorOf(const Value& value) {
  const double divisor = NumberOf(value);
  if (divisor == 0) throw ScriptError("division by zero");
  return divisor;
}

// The processor traps on the lowest integer divided by -1, so these two never ask it to divide by that.

Value Divide(const Value& left, const Value& right) {
  const double divisor = DivisorOf(right);
  if (!BothAre(Type::kInteger, left, right)) return Value::Float(NumberOf(left) / divisor);
  return divisor == -1 ? Negate(left) : Value::Integer(left.integer() / right.integer());
}

Value Modulo(const Value& left, const Value& right) {
  const double divisor = DivisorOf(right);
  if (!BothAre(Type::kInteger, left, right)) return Value::Float(std::fmod(NumberOf(left), divisor));
  return Value::Integer(divisor == -1 ? 0 : left.integer() % right.integer());
}

Value Equal(const Value& left, const Value& right) { return Value::Integer(left == right); }

Value Unequal(const Value& left, const Value& right) { return Value::Integer(left != right); }

template <typename Relation>
Value Order(const Value& left, const Value& right) {
  if (BothAre(Type::kInteger, left, right)) return Value::Integer(Relation()(left.integer(), right.integer()));
  if (BothAre(Type::kString, left, right)) return Value::Integer(Relation()(left.string(), right.string()));
  if (left.is_number() && right.is_number()) return Value::Integer(Relation()(left.number(), right.number()));
  throw ScriptError("cannot compare " + DescribeType(left) + " with " + DescribeType(right));
}

Value Contains(const Value& text, const Value& part) {
  if (!BothAre(Type::kString, text, part)) ThrowTypeError("a string", text.is(Type::kString) ? part : text);
  return Value::Integer(text.string().find(part.string()) != std::string::npos);
}

template <char... kSeparator>
Value Join(Context& context, Operands operands) {
  const SymbolTable& symbols = context.host.symbols();
  return Value::String(Format(operands[0], symbols) + std::string{kSeparator...} + Format(operands[1], symbols));
}

constexpr BinaryOperator kBinaryOperators[] = {
    {"or", Precedence::kOr, nullptr},
    {"and", Precedence::kAnd, nullptr},
    {"=", Precedence::kComparison, Binary<Equal>},
    {"<>", Precedence::kComparison, Binary<Unequal>},
    {"<", Precedence::kComparison, Binary<Order<std::less<>>>},
    {"<=", Precedence::kComparison, Binary<Order<std::less_equal<>>>},
    {">", Precedence::kComparison, Binary<Order<std::greater<>>>},
    {">=", Precedence::kComparison, Binary<Order<std::greater_equal<>>>},
    {"contains", Precedence::kComparison, Binary<Contains>},
    {"&", Precedence::kJoin, Join<>},
    {"&&", Precedence::kJoin, Join<' '>},
    {"+", Precedence::kSum, Binary<Calculate<std::plus<>>>},
    {"-", Precedence::kSum, Binary<Calculate<std::minus<>>>},
    {"*", Precedence::kProduct, Binary<Calculate<std::multiplies<>>>},
    {"/", Precedence::kProduct, Binary<Divide>},
    {"mod", Precedence::kProduct, Binary<Modulo>},
};

}  // namespace

const BinaryOperator* FindBinaryOperator(std::string_view spelling) {
  for (const BinaryOperator& candidate : kBinaryOperators) {
    if (candidate.spelling == spelling) return &candidate;
  }
  return nullptr;
}

bool IsTrue(const Value& value) { return value.is_number() ? value.number() != 0 : !value.is(Type::kVoid); }

Value Not(const Value& value) { return Value::Integer(!IsTrue(value)); }

Value Negate(const Value& value) { return Calculate<std::multiplies<>>(value, Value::Integer(-1)); }

}  // namespace quire::host
