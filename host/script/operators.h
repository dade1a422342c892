// The language's operators.
#pragma once

#include <string_view>

#include "host/script/primitive.h"

namespace quire::host {

/// From the loosest binding to the tightest.
enum class Precedence { kOr, kAnd, kComparison, kJoin, kSum, kProduct, kSign };

struct BinaryOperator {
  std::string_view spelling;
  Precedence precedence;
  Primitive apply;  ///< Null for `and` and `or`, which compile to jumps.
};

/// Null when `spelling`, in lower case, is no operator.
const BinaryOperator* FindBinaryOperator(std::string_view spelling);

/// Everything is true in a condition but VOID and zero.
bool IsTrue(const Value& value);

Value Not(const Value& value);
Value Negate(const Value& value);

}  // namespace quire::host
