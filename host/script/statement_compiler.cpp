#include "host/script/statement_compiler.h"

#include "host/script/builtins.h"
#include "host/script/lists.h"

namespace quire::host {

using Form = ExpressionCompiler::Form;

void StatementCompiler::Block() {
  while (!tokens_.At("end") && !tokens_.At("else") && !tokens_.At("on") && !tokens_.At(Token::kEndOfScript)) {
    if (!tokens_.At(Token::kEndOfLine)) Statement();
    tokens_.ExpectEndOfLine();
  }
}

void StatementCompiler::Statement() {
  const TokenReader::Nesting nesting(tokens_);
  code_.SetLine(tokens_.Peek().line);
  if (tokens_.Accept("put")) {
    expressions_.Expression();
    code_.Apply(Put, 1);
    code_.Emit({Op::kPop});
  } else if (tokens_.Accept("if")) {
    If();
  } else if (tokens_.Accept("repeat")) {
    Repeat();
  } else if (tokens_.Peek(1).key == "repeat" && tokens_.Accept("next")) {
    JumpInLoop(&Loop::next);
  } else if (tokens_.Peek(1).key == "repeat" && tokens_.Accept("exit")) {
    JumpInLoop(&Loop::exit);
  } else if (tokens_.At("exit") || tokens_.At("return")) {
    Return();
  } else {
    AssignmentOrCall();
  }
}

void StatementCompiler::AssignmentOrCall() {
  const Form form = expressions_.Chain();
  if (tokens_.Accept("=")) return Assignment(form);
  if (form != Form::kCall && form != Form::kProperty) tokens_.Fail("expected an assignment or a call");
  code_.Emit({Op::kPop});
}

void StatementCompiler::Assignment(Form target) {
  if (target == Form::kValue || target == Form::kCall) tokens_.Fail("cannot assign to a constant or a result");
  Instruction read = code_.Retract();
  if (read.op == Op::kGetVariableProp) {  // The object goes on the stack after all, as the assignment takes it.
    code_.Load(read.second);
    read.count = 1;
  }
  expressions_.Expression();
  if (target == Form::kVariable) return code_.Store(read.operand);
  if (target == Form::kItem) {
    code_.Apply(SetItem, read.count + 1);
  } else {
    code_.Emit({Op::kSetProp, read.operand, read.count + 1});
  }
  code_.Emit({Op::kPop});
}

void StatementCompiler::Return() {
  if (tokens_.Take().key == "return" && !tokens_.At(Token::kEndOfLine)) {
    expressions_.Expression();
  } else {
    code_.Push(Value());
  }
  code_.Emit({Op::kReturn});
}

void StatementCompiler::If() {
  Label otherwise = Condition();
  if (!tokens_.At(Token::kEndOfLine)) {
    Statement();
    return code_.Bind(otherwise);
  }
  const Label end = code_.NewLabel();
  while (true) {
    tokens_.ExpectEndOfLine();
    Block();
    code_.Emit(Op::kJump, end);
    code_.Bind(otherwise);
    if (!tokens_.Accept("else")) break;
    if (!tokens_.Accept("if")) {
      tokens_.ExpectEndOfLine();
      Block();
      break;
    }
    otherwise = Condition();
  }
  ExpectEnd("if");
  code_.Bind(end);
}

Label StatementCompiler::Condition() {
  const Label otherwise = code_.NewLabel();
  code_.SetLine(tokens_.Peek().line);
  expressions_.Expression();
  tokens_.Expect("then");
  code_.Emit(Op::kJumpIfFalse, otherwise);
  return otherwise;
}

void StatementCompiler::Repeat() {
  const Loop loop = {code_.NewLabel(), code_.NewLabel()};
  if (tokens_.Accept("while")) return RepeatWhile(loop);
  if (!tokens_.Accept("with")) tokens_.FailExpecting("'while' or 'with'");
  const int variable = code_.Variable(tokens_.ExpectName("a variable"));
  if (tokens_.Accept("=")) return RepeatCounting(loop, variable);
  if (!tokens_.Accept("in")) tokens_.FailExpecting("'=' or 'in'");
  RepeatOverList(loop, variable);
}

void StatementCompiler::RepeatWhile(const Loop& loop) {
  code_.Bind(loop.next);
  expressions_.Expression();
  code_.Emit(Op::kJumpIfFalse, loop.exit);
  LoopBody(loop);
}

void StatementCompiler::RepeatCounting(const Loop& loop, int variable) {
  const int last = code_.Temporary();
  expressions_.Expression();
  tokens_.Expect("to");
  expressions_.Expression();
  code_.Store(last);
  code_.Store(variable);

  // The first test takes values of any type; every later one is part of a single step.
  const Label body = code_.NewLabel();
  code_.Load(variable);
  code_.Load(last);
  Operate("<=");
  code_.Emit(Op::kJumpIfFalse, loop.exit);
  code_.Emit(Op::kJump, body);
  code_.Bind(loop.next);
  code_.Emit({.op = Op::kCountUp, .operand = variable, .second = last, .exit = static_cast<int>(loop.exit)});
  code_.Bind(body);
  LoopBody(loop);
}

void StatementCompiler::RepeatOverList(const Loop& loop, int variable) {
  const int list = code_.Temporary(), position = code_.Temporary();
  expressions_.Expression();
  code_.Store(list);
  code_.Push(Value::Integer(0));
  code_.Store(position);

  code_.Bind(loop.next);
  Increment(position);
  code_.Load(position);
  code_.Load(list);
  code_.Apply(Unary<CountItems>, 1);
  Operate("<=");
  code_.Emit(Op::kJumpIfFalse, loop.exit);
  code_.Load(list);
  code_.Load(position);
  code_.Apply(Binary<GetItem>, 2);
  code_.Store(variable);
  LoopBody(loop);

  code_.Push(Value());  // Or the objects in the list would live on, out of the script's reach.
  code_.Store(list);
}

void StatementCompiler::LoopBody(const Loop& loop) {
  tokens_.ExpectEndOfLine();
  loops_.push_back(loop);
  Block();
  loops_.pop_back();
  ExpectEnd("repeat");
  code_.Emit(Op::kJump, loop.next);
  code_.Bind(loop.exit);
}

void StatementCompiler::JumpInLoop(Label Loop::*target) {
  if (loops_.empty()) tokens_.Fail("not inside a repeat loop");
  tokens_.Expect("repeat");
  code_.Emit(Op::kJump, loops_.back().*target);
}

void StatementCompiler::Operate(std::string_view spelling) { code_.Apply(FindBinaryOperator(spelling)->apply, 2); }

void StatementCompiler::Increment(int variable) {
  code_.Load(variable);
  code_.Push(Value::Integer(1));
  Operate("+");
  code_.Store(variable);
}

void StatementCompiler::ExpectEnd(const std::string& keyword) {
  if (!tokens_.Accept("end") || !tokens_.Accept(keyword)) tokens_.FailExpecting("'end " + keyword + "'");
}

}  // namespace quire::host
