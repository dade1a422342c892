// Writes the code of one routine.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "host/script/lexer.h"
#include "host/script/program.h"

namespace quire::host {

/// A place in the code, which jumps may name before it is known.
enum class Label : int {};

class RoutineBuilder {
 public:
  /// The line to which the instructions from here on belong.
  void SetLine(int line) { line_ = line; }

  void Emit(Instruction instruction) {
    instruction.line = line_;
    routine_.code.push_back(instruction);
  }
  void Emit(Op op, Label target) { Emit({op, static_cast<int>(target)}); }
  void Apply(Primitive primitive, int count) { Emit({.op = Op::kApply, .count = count, .primitive = primitive}); }
  void Push(Value constant) { Emit({Op::kPush, Add(routine_.constants, std::move(constant))}); }
  void Load(int variable) { Emit({Op::kLoad, variable}); }
  void Store(int variable) { Emit({Op::kStore, variable}); }

  /// The last instruction, when it is one of `op`.
  const Instruction* Last(Op op) const {
    return routine_.code.empty() || routine_.code.back().op != op ? nullptr : &routine_.code.back();
  }

  /// Takes the last instruction back: only the `=` after a read shows that it was the target of an assignment.
  Instruction Retract() {
    const Instruction last = routine_.code.back();
    routine_.code.pop_back();
    return last;
  }

  Label NewLabel() { return static_cast<Label>(Add(routine_.labels, 0)); }
  void Bind(Label label) { routine_.labels[static_cast<int>(label)] = static_cast<int>(routine_.code.size()); }

  int Variable(const Token& name) {
    const auto [variable, is_new] = variables_.try_emplace(name.key);
    if (is_new) variable->second = Add(routine_.variables, std::string(name.text));
    return variable->second;
  }
  /// A variable that the script cannot name.
  int Temporary() { return Add(routine_.variables, std::string()); }
  /// Parameters come before any other variable. False when the name is taken.
  [[nodiscard]] bool AddParameter(const Token& name) { return Variable(name) == routine_.parameter_count++; }

  Routine Finish(std::string name) && {
    Push(Value());
    Emit({Op::kReturn});
    routine_.name = std::move(name);
    return std::move(routine_);
  }

 private:
  template <typename Item>
  static int Add(std::vector<Item>& items, Item item) {
    items.push_back(std::move(item));
    return static_cast<int>(items.size()) - 1;
  }

  Routine routine_;
  std::unordered_map<std::string, int> variables_;
  int line_ = 1;
};

}  // namespace quire::host
