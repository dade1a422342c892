/*
 * Compiles a script in one pass over its tokens. Statements outside handlers gather in one main
 * routine, even when handlers stand between them, and each handler gets a `RoutineBuilder` of its
 * own. The shared `Compilation` hands out handler numbers.
 */
#include "host/script/compiler.h"

#include "host/script/builtins.h"
#include "host/script/statement_compiler.h"

namespace quire::host {
namespace {

void CompileParameters(TokenReader& tokens, RoutineBuilder& code) {
  if (tokens.At(Token::kEndOfLine)) return;
  do {
    const Token& name = tokens.ExpectName("a parameter");
    if (!code.AddParameter(name)) tokens.Fail("two parameters are named " + std::string(name.text));
  } while (tokens.Accept(","));
}

/// What follows `on`.
void CompileHandler(Compilation& compilation) {
  TokenReader& tokens = compilation.tokens;
  const Token& name = tokens.ExpectName("a handler's name");
  const int number = compilation.HandlerNumber(name);
  // A handler that was only called so far has a number but no code, so empty code means that it
  // may still be defined.
  if (FindBuiltin(name.key) || name.key == kResultCode || !compilation.handlers[number].code.empty()) {
    tokens.Fail(std::string(name.text) + " is already defined");
  }

  RoutineBuilder code;
  CompileParameters(tokens, code);
  tokens.ExpectEndOfLine();
  StatementCompiler(compilation, code).Block();
  tokens.Expect("end");
  // The name after `end` is optional.
  tokens.Accept(name.key);
  tokens.ExpectEndOfLine();
  // The vector is indexed anew because compiling the body may have added handlers and moved its
  // elements.
  compilation.handlers[number] = std::move(code).Finish(std::string(name.text));
}

}  // namespace

Program Compile(std::string_view source, SymbolTable& symbols) {
  Compilation compilation = {.tokens = TokenReader(source), .symbols = symbols};
  RoutineBuilder main;
  StatementCompiler statements(compilation, main);
  for (statements.Block(); compilation.tokens.Accept("on"); statements.Block()) CompileHandler(compilation);
  // `Block` stops at what it cannot start a statement with; anything but the script's end is an
  // error here, such as a stray `end`.
  if (!compilation.tokens.At(Token::kEndOfScript)) compilation.tokens.FailExpecting("a statement");
  return {.main = std::move(main).Finish(""), .handlers = std::move(compilation.handlers)};
}

}  // namespace quire::host
