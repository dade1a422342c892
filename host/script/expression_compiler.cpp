/*
 * Compiles an expression in one pass over the tokens, by precedence climbing, and emits stack code
 * while it reads, with no tree in between. Expression reads a prefixed operand and then the infix
 * operators it may take; Prefixed goes down through Chain and Operand, which come back to
 * Expression for parentheses, subscripts, arguments and list items. Operands are emitted before
 * the instruction that consumes them, so the order of these calls is the order of evaluation.
 */
#include "host/script/expression_compiler.h"

#include "host/script/builtins.h"
#include "host/script/errors.h"
#include "host/script/lists.h"
#include "host/script/numbers.h"

namespace quire::host {
namespace {

using Form = ExpressionCompiler::Form;

// Makes operators of one precedence group to the left: in `a - b - c` the right side of the first
// `-` stops before the second.
Precedence Tighter(Precedence precedence) { return static_cast<Precedence>(static_cast<int>(precedence) + 1); }

}  // namespace

void ExpressionCompiler::Expression(Precedence loosest) {
  const TokenReader::Nesting nesting(tokens_);
  Prefixed();
  while (const BinaryOperator* infix = FindBinaryOperator(tokens_.Peek().key)) {
    if (infix->precedence < loosest) break;
    tokens_.Take();
    if (infix->apply) {
      Expression(Tighter(infix->precedence));
      code_.Apply(infix->apply, 2);
    } else {
      ShortCircuit(/*deciding=*/infix->precedence == Precedence::kOr, Tighter(infix->precedence));
    }
  }
}

Form ExpressionCompiler::Chain() {
  Form form = Operand();
  while (true) {
    if (tokens_.Accept(".")) {
      form = Member();
    } else if (tokens_.Accept("[")) {
      Expression();
      tokens_.Expect("]");
      code_.Apply(Binary<GetItem>, 2);
      form = Form::kItem;
    } else {
      return form;
    }
  }
}

void ExpressionCompiler::Prefixed() {
  if (tokens_.Accept("-")) {
    Expression(Precedence::kSign);
    code_.Apply(Unary<Negate>, 1);
  } else if (tokens_.Accept("not")) {
    // Whatever binds at least as tightly as kComparison is read first and negated as a whole.
    Expression(Precedence::kComparison);
    code_.Apply(Unary<Not>, 1);
  } else {
    Chain();
  }
}

// The first side whose truth is `deciding` is the answer: true for `or`, false for `and`.
void ExpressionCompiler::ShortCircuit(bool deciding, Precedence right_side) {
  const Op jump = deciding ? Op::kJumpIfTrue : Op::kJumpIfFalse;
  const Label decided = code_.NewLabel(), end = code_.NewLabel();
  // Each conditional jump pops the value it tests, so every path reaches `end` with just the 0 or
  // 1 pushed below. In `0 or 5` the 0 falls through, the 5 jumps to `decided`, and the answer is
  // 1, not 5.
  code_.Emit(jump, decided);
  Expression(right_side);
  code_.Emit(jump, decided);
  code_.Push(Value::Integer(!deciding));
  code_.Emit(Op::kJump, end);
  code_.Bind(decided);
  code_.Push(Value::Integer(deciding));
  code_.Bind(end);
}

Form ExpressionCompiler::Operand() {
  const Token& token = tokens_.Peek();
  if (tokens_.Accept(Token::kNumber)) {
    const Value number = ParseNumber(token.text);
    // The lexer hands over `12abc` as one number token; it is refused here.
    if (!number.is_number()) throw SyntaxError(token.line, std::string(token.text) + " is no number");
    code_.Push(number);
  } else if (tokens_.Accept(Token::kString)) {
    code_.Push(Value::String(std::string(token.text)));
  } else if (tokens_.Accept(Token::kSymbol)) {
    code_.Push(Value::Symbol(Intern(token)));
  } else if (tokens_.Accept("[")) {
    ListLiteral();
  } else if (tokens_.Accept("(")) {
    Expression();
    tokens_.Expect(")");
  } else if (const auto constant = FindConstant(token.key)) {
    tokens_.Take();
    code_.Push(*constant);
  } else {
    return Named();
  }
  // A parenthesised variable ends up here too, so `(a)` is a plain value and not a variable.
  return Form::kValue;
}

Form ExpressionCompiler::Named() {
  const Token& name = tokens_.ExpectName("a value");
  if (tokens_.Accept("(")) {
    Call(name);
    return Form::kCall;
  }
  // The form without parentheses, `xtra "Name"`, takes the string alone as its argument. The
  // lookup is not tested, so `xtra` must stay among the built-ins.
  if (name.key == "xtra" && tokens_.At(Token::kString)) {
    Operand();
    code_.Apply(FindBuiltin(name.key)->call, 1);
    return Form::kValue;
  }
  code_.Load(code_.Variable(name));
  return Form::kVariable;
}

Form ExpressionCompiler::Member() {
  if (!tokens_.At(Token::kWord)) tokens_.FailExpecting("a member's name");
  const int name = static_cast<int>(Intern(tokens_.Take()));
  if (tokens_.Accept("(")) {
    // Arguments() emits its code while this instruction is still being built, so the arguments
    // precede the call. The 1 counts the receiver.
    code_.Emit({Op::kCallMember, name, 1 + Arguments()});
    return Form::kCall;
  }
  const int index_count = tokens_.Accept("[") ? Expressions("]") : 0;
  // With indexes, the last instruction may be the load of an index: in `a.b[c]` it loads `c`, not
  // the object.
  if (const Instruction* load = code_.Last(Op::kLoad); load && index_count == 0) {
    const int variable =
        code_.Retract().operand;  // The object is read where it lies, not copied: a loop's common case.
    code_.Emit({.op = Op::kGetVariableProp, .operand = name, .second = variable});
    return Form::kProperty;
  }
  code_.Emit({Op::kGetProp, name, 1 + index_count});
  return Form::kProperty;
}

void ExpressionCompiler::Call(const Token& name) {
  // Must come before Arguments(), because the argument has to be compiled between kTry and
  // kEndTry.
  if (name.key == kResultCode) return ResultCode();
  const int count = Arguments();
  const Builtin* builtin = FindBuiltin(name.key);
  // An unknown name is taken for a handler, which may be defined further on; one that has no code
  // fails when it is called. Its argument count is not checked, as the machine fills up or drops
  // arguments.
  if (!builtin) return code_.Emit({Op::kCallRoutine, compilation_.HandlerNumber(name), count});
  if (const int wanted = builtin->argument_count; count != wanted) {
    throw SyntaxError(name.line, std::string(name.text) + " takes " + std::to_string(wanted) +
                                     (wanted == 1 ? " argument" : " arguments"));
  }
  code_.Apply(builtin->call, count);
}

void ExpressionCompiler::ResultCode() {
  const Label end = code_.NewLabel();
  // If the argument fails with a ResultError, the machine drops what was half evaluated, pushes
  // the code's text and goes on at `end`. Otherwise the argument's value is popped and the text of
  // kOk takes its place, so both ways leave one string.
  code_.Emit(Op::kTry, end);
  Expression();
  tokens_.Expect(")");
  code_.Emit({Op::kEndTry});
  code_.Emit({Op::kPop});
  code_.Push(Value::String(ResultText(moa::kOk)));
  code_.Bind(end);
}

void ExpressionCompiler::ListLiteral() {
  if (tokens_.Accept("]")) return code_.Apply(MakeList, 0);
  if (tokens_.Accept(":")) {
    tokens_.Expect("]");
    return code_.Apply(MakePropList, 0);
  }
  int count = 0;
  bool has_keys = false;
  do {
    Expression();
    // The first element decides for the whole list: `[#a: 1, 2]` fails for want of a colon, `[1,
    // #b: 2]` at its colon. Keys count as well, so `[#a: 1, #b: 2]` gives 4.
    if (++count == 1) has_keys = tokens_.At(":");
    if (has_keys) {
      tokens_.Expect(":");
      Expression();
      ++count;
    }
  } while (tokens_.Accept(","));
  tokens_.Expect("]");
  code_.Apply(has_keys ? MakePropList : MakeList, count);
}

int ExpressionCompiler::Expressions(std::string_view closer) {
  int count = 0;
  do {
    Expression();
    ++count;
  } while (tokens_.Accept(","));
  tokens_.Expect(closer);
  return count;
}

int ExpressionCompiler::Arguments() { return tokens_.Accept(")") ? 0 : Expressions(")"); }

moa::Symbol ExpressionCompiler::Intern(const Token& token) {
  // The token's text is a slice of the script with no terminating zero, hence the copy.
  return compilation_.symbols.Intern(std::string(token.text).c_str());
}

}  // namespace quire::host
