// Compiles expressions, each to code that leaves one value on the stack.
#pragma once

#include "host/script/compilation.h"
#include "host/script/operators.h"
#include "host/script/routine_builder.h"

namespace quire::host {

class ExpressionCompiler {
 public:
  /// What a chain ends in, which decides whether it can be assigned to or stand as a statement.
  enum class Form { kValue, kVariable, kItem, kProperty, kCall };

  ExpressionCompiler(Compilation& compilation, RoutineBuilder& code)
      : compilation_(compilation), tokens_(compilation.tokens), code_(code) {}

  /// Stops before any operator that binds more loosely than `loosest`.
  void Expression(Precedence loosest = Precedence::kOr);

  /// An operand with the members and subscripts that follow it: `doc.Page[1].GetAnnot(0)`.
  Form Chain();

 private:
  void Prefixed();
  void ShortCircuit(bool deciding, Precedence right_side);
  Form Operand();
  Form Named();
  Form Member();
  void Call(const Token& name);
  void ResultCode();
  void ListLiteral();
  /// One expression or more, up to `closer`. Answers how many.
  int Expressions(std::string_view closer);
  int Arguments();
  moa::Symbol Intern(const Token& token);

  Compilation& compilation_;
  TokenReader& tokens_;
  RoutineBuilder& code_;
};

/// Looks like a function, but decides how its argument is evaluated.
inline constexpr std::string_view kResultCode = "resultcode";

}  // namespace quire::host
