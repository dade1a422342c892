// The compiler's place in the script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/script/lexer.h"

namespace quire::host {

/// Whatever does not find what it expects throws `SyntaxError`.
class TokenReader {
 public:
  /// Held for each level of the compiler's recursion, to bound it well within the smallest stack.
  class Nesting {
   public:
    explicit Nesting(TokenReader& reader);
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    ~Nesting() { --depth_; }

   private:
    int& depth_;
  };

  explicit TokenReader(std::string_view source) : tokens_(Tokenize(source)) {}

  /// Past the end, these answer `kEndOfScript` again and again.
  const Token& Peek(std::size_t ahead = 0) const;
  const Token& Take();

  bool At(std::string_view key) const { return Peek().key == key; }
  bool At(Token::Kind kind) const { return Peek().kind == kind; }

  /// Takes the next token if it matches.
  bool Accept(std::string_view key);
  bool Accept(Token::Kind kind);

  void Expect(std::string_view key);
  void ExpectEndOfLine();
  /// A word that can name a variable or a handler: no keyword and no constant.
  const Token& ExpectName(std::string_view what);

  /// With a message like "expected a value, not the end of the line".
  [[noreturn]] void FailExpecting(std::string_view what) const;
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  std::vector<Token> tokens_;
  std::size_t position_ = 0;
  int depth_ = 0;
};

}  // namespace quire::host
