// The form that operators and built-in functions share.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "host/runtime/host.h"
#include "host/runtime/value.h"

namespace quire::host {

/// The surroundings of a running script.
struct Context {
  Host& host;
  std::ostream& out;
  std::span<const std::string> arguments;
  int line = 0;  ///< Of the statement that is running.
  /// The most steps that the machine takes before it stops the script; 0 for no bound. Fuzzing sets one, so that a
  /// script that loops forever ends like any other.
  std::uint64_t step_limit = 0;
};

/// The values at the top of the machine's stack, lent for one operation.
using Operands = std::span<Value>;

/// The compiler sees to it that a primitive gets as many operands as it takes.
using Primitive = Value (*)(Context& context, Operands operands);

template <auto kFunction>
Value Unary(Context&, Operands operands) {
  return kFunction(operands[0]);
}

template <auto kFunction>
Value Binary(Context&, Operands operands) {
  return kFunction(operands[0], operands[1]);
}

}  // namespace quire::host
