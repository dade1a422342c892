/*
 * Runs a program one instruction at a time, on an operand stack that all routines share. A call
 * pushes a Frame and room for the callee's variables, and Leave takes both away; the run ends when
 * the main routine has left. Arguments and results travel on the operand stack. While the argument
 * of a `resultCode` is evaluated, a Catcher remembers how high the stacks were, so that a
 * ResultError can wind them back and let the script go on.
 */
#include "host/script/machine.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "host/script/errors.h"
#include "host/script/members.h"
#include "host/script/operators.h"

namespace quire::host {
namespace {

constexpr std::size_t kDeepestRecursion = 10'000;

/// A stack machine. It never recurses, so no script can exhaust the processor's stack.
class Machine {
 public:
  Machine(const Program& program, Context& context) : program_(program), context_(context), members_(context.host) {}

  void Run() {
    Enter(program_.main, 0);
    while (!frames_.empty()) {
      // The inner loop stays in one try block until something is thrown; after Catch the outer
      // loop enters a new one. Other script errors pass through, even inside a `resultCode`.
      try {
        while (!frames_.empty()) {
          // A limit of 0 means none. With a limit of 5, the sixth step throws.
          if (context_.step_limit && ++steps_ > context_.step_limit)
            throw ScriptError("the script takes too many steps");
          Step();
        }
      } catch (const ResultError& error) {
        if (catchers_.empty()) throw;
        Catch(error.result);
      }
    }
  }

 private:
  /// One running routine.
  struct Frame {
    const Routine* routine;
    const Instruction* next;
    // An index and not a pointer, because `variables_` may move when it grows.
    std::size_t first_variable;
  };

  /// One `resultCode` whose argument is being evaluated.
  struct Catcher {
    std::size_t frame_count;
    std::size_t stack_size;
    int label;
  };

  void Step() {
    // `next` moves on before the instruction runs, so a jump can overwrite it, and a calling frame
    // already points at where to resume.
    const Instruction& instruction = *frames_.back().next++;
    const int operand = instruction.operand;
    // A view into `stack_`, which a push may invalidate. Replace therefore gets a finished result
    // first, then drops the operands, then pushes.
    const Operands operands = Operands(stack_).last(instruction.count);
    context_.line = instruction.line;
    switch (instruction.op) {
      case Op::kPush: return stack_.push_back(routine().constants[operand]);
      case Op::kPop: return stack_.pop_back();
      case Op::kLoad: return Load(operand);
      case Op::kStore: Variable(operand) = Pop(); return;
      case Op::kApply: return Replace(operands, instruction.primitive(context_, operands));
      case Op::kGetProp: return Replace(operands, members_.Get(operand, operands));
      case Op::kGetVariableProp: return GetVariableProp(instruction.second, operand);
      case Op::kSetProp: return Replace(operands, members_.Set(operand, operands));
      case Op::kCallMember: return Replace(operands, members_.Call(operand, operands));
      case Op::kCallRoutine: return Enter(program_.handlers[operand], instruction.count);
      case Op::kReturn: return Leave();
      case Op::kJump: return Jump(operand);
      case Op::kCountUp: return CountUp(operand, instruction.second, instruction.exit);
      case Op::kJumpIfTrue: return JumpIf(true, operand);
      case Op::kJumpIfFalse: return JumpIf(false, operand);
      case Op::kTry: return catchers_.push_back({frames_.size(), stack_.size(), operand});
      case Op::kEndTry: return catchers_.pop_back();
    }
  }

  const Routine& routine() const { return *frames_.back().routine; }

  std::optional<Value>& Variable(int number) { return variables_[frames_.back().first_variable + number]; }

  void Load(int number) {
    const std::optional<Value>& variable = Variable(number);
    // An empty optional is a variable that was never assigned; one that holds VOID is known and
    // loads normally.
    if (!variable) throw ScriptError("unknown variable " + routine().variables[number]);
    stack_.push_back(*variable);
  }

  // Has to behave like a Load followed by kGetProp, down to the error for an unknown variable.
  void GetVariableProp(int number, moa::Symbol name) {
    std::optional<Value>& variable = Variable(number);
    if (!variable) throw ScriptError("unknown variable " + routine().variables[number]);
    Value value = members_.Get(name, Operands(&*variable, 1));
    stack_.push_back(std::move(value));
  }

  Value Pop() {
    Value top = std::move(stack_.back());
    stack_.pop_back();
    return top;
  }

  void Drop(std::size_t count) {
    for (; count > 0; --count) stack_.pop_back();
  }

  void Replace(Operands operands, Value result) {
    Drop(operands.size());
    stack_.push_back(std::move(result));
  }

  void Jump(int label) { frames_.back().next = &routine().code[routine().labels[label]]; }

  /// The step of a counting loop, in one: for integers at once (testing before counting, so that the counter cannot
  /// wrap around), else with the operators `+` and `<=`. A count that is done goes to `exit`.
  void CountUp(int counter, int last, int exit) {
    // Neither variable is tested, so both must have been assigned before the loop gets here.
    Value& value = *Variable(counter);
    const Value& end = *Variable(last);
    if (value.is(Type::kInteger) && end.is(Type::kInteger)) {
      // From 2 with an end of 3 the counter becomes 3 and the loop goes on; at 3 it exits, and the
      // counter stays 3.
      if (value.integer() >= end.integer()) return Jump(exit);
      value = Value::Integer(value.integer() + 1);
      return;
    }
    Value step[] = {value, Value::Integer(1)};
    Value next = FindBinaryOperator("+")->apply(context_, Operands(step));
    Value test[] = {next, end};
    if (!IsTrue(FindBinaryOperator("<=")->apply(context_, Operands(test)))) return Jump(exit);
    // Stored only once the test has passed, so that here too the counter keeps its last value in
    // range: counting from 1.5 to 3 ends with 2.5.
    value = std::move(next);
  }

  void JumpIf(bool truth, int label) {
    // Pops the value whether or not it jumps, which compiled `and` and `or` count on.
    if (IsTrue(Pop()) == truth) Jump(label);
  }

  /// A parameter without an argument is VOID, and an argument without a parameter is dropped.
  void Enter(const Routine& callee, int argument_count) {
    // Code that is empty marks a handler that was called but not defined, so even a handler
    // without statements needs an instruction.
    if (callee.code.empty()) throw ScriptError("unknown handler " + callee.name);
    if (frames_.size() == kDeepestRecursion)
      throw ScriptError("the calls of " + callee.name + " are nested too deeply");
    // Pushed before the variables are added, so that `first_variable` is the index of the first
    // new one and Variable() below already means the callee's.
    frames_.push_back({&callee, callee.code.data(), variables_.size()});
    variables_.resize(variables_.size() + callee.variables.size());
    const Operands arguments = Operands(stack_).last(argument_count);
    for (int i = 0; i < callee.parameter_count; ++i) Variable(i) = i < argument_count ? arguments[i] : Value();
    Drop(argument_count);
  }

  // Leaves the operand stack alone, so a returned value stays on top for the caller.
  void Leave() {
    variables_.resize(frames_.back().first_variable);
    frames_.pop_back();
  }

  void Catch(moa::Result result) {
    const Catcher catcher = catchers_.back();
    catchers_.pop_back();
    while (frames_.size() > catcher.frame_count) Leave();
    // In `1 + resultCode(f(2, g()))`, a failure in `g` drops the 2 but keeps the 1, which was
    // there before the kTry.
    stack_.resize(catcher.stack_size);
    stack_.push_back(Value::String(ResultText(result)));
    Jump(catcher.label);
  }

  const Program& program_;
  Context& context_;
  const Members members_;
  std::vector<Value> stack_;
  std::vector<std::optional<Value>> variables_;  ///< Of every frame; empty until assigned.
  std::vector<Frame> frames_;
  std::vector<Catcher> catchers_;
  std::uint64_t steps_ = 0;
};

}  // namespace

// The machine is a temporary, so its stack and variables go when Run returns and also when it
// throws.
void Execute(const Program& program, Context& context) { Machine(program, context).Run(); }

}  // namespace quire::host
