// Compiles statements, each to code that leaves the stack as it found it.
#pragma once

#include <vector>

#include "host/script/expression_compiler.h"

namespace quire::host {

class StatementCompiler {
 public:
  StatementCompiler(Compilation& compilation, RoutineBuilder& code)
      : tokens_(compilation.tokens), code_(code), expressions_(compilation, code) {}

  /// Whole lines, up to one that starts with `end`, `else` or `on`, or to the end of the script.
  void Block();

 private:
  /// Where `next repeat` and `exit repeat` go.
  struct Loop {
    Label next;
    Label exit;
  };

  void Statement();
  void AssignmentOrCall();
  void Assignment(ExpressionCompiler::Form target);
  void Return();
  void If();
  /// Answers where the code goes when the condition is false.
  Label Condition();
  void Repeat();
  void RepeatWhile(const Loop& loop);
  void RepeatCounting(const Loop& loop, int variable);
  void RepeatOverList(const Loop& loop, int variable);
  void LoopBody(const Loop& loop);
  void JumpInLoop(Label Loop::*target);
  void Operate(std::string_view spelling);
  void Increment(int variable);
  /// Takes `end if` or `end repeat`.
  void ExpectEnd(const std::string& keyword);

  TokenReader& tokens_;
  RoutineBuilder& code_;
  ExpressionCompiler expressions_;
  std::vector<Loop> loops_;
};

}  // namespace quire::host
