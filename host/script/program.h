// A compiled script: code for a stack machine, with every name already resolved to a number.
#pragma once

#include <string>
#include <vector>

#include "host/script/primitive.h"

namespace quire::host {

/// An operation that has a `count` replaces that many values at the top of the stack with its result.
enum class Op {
  kPush,             ///< Pushes constant `operand`.
  kPop,              ///< Drops a value.
  kLoad,             ///< Pushes variable `operand`.
  kStore,            ///< Pops into variable `operand`.
  kApply,            ///< Calls `primitive`.
  kGetProp,          ///< Reads property `operand` (a symbol): object, indexes.
  kGetVariableProp,  ///< Reads property `operand` of variable `second`, without an index: `page.Rotation`.
  kSetProp,          ///< Assigns property `operand`: object, indexes, value.
  kCallMember,       ///< Calls handler `operand`: object, arguments.
  kCallRoutine,      ///< Calls routine `operand` of the script: arguments.
  kReturn,           ///< Leaves the routine; its result is at the top of the stack.
  kJump,             ///< Goes to label `operand`.
  kCountUp,          ///< Adds 1 to variable `operand` while that stays within variable `second`, else goes to label
                     ///< `exit`.
  kJumpIfTrue,       ///< Pops a condition.
  kJumpIfFalse,      ///< Pops a condition.
  kTry,              ///< Until `kEndTry`, a nonzero result code is pushed as text and goes to label `operand`.
  kEndTry,
};

struct Instruction {
  Op op;
  int operand = 0;
  int count = 0;
  int second = 0;  ///< A second variable, for `kCountUp`.
  int exit = 0;    ///< The label of `kCountUp` for a count that is done.
  Primitive primitive = nullptr;
  int line = 0;
};

/// A handler of the script, or its top level.
struct Routine {
  std::string name;
  int parameter_count = 0;
  std::vector<std::string> variables;  ///< The parameters come first.
  std::vector<Value> constants;
  std::vector<int> labels;        ///< Positions in `code`.
  std::vector<Instruction> code;  ///< Empty when the handler is called but defined nowhere.
};

struct Program {
  Routine main;
  std::vector<Routine> handlers;
};

}  // namespace quire::host
