#include "host/script/token_reader.h"

#include <algorithm>

#include "host/script/builtins.h"
#include "host/script/errors.h"

namespace quire::host {
namespace {

constexpr int kDeepestNesting = 200;

/// `next`, `to`, `in`, `with` and `while` are not among them: their place tells them from a variable.
constexpr std::string_view kKeywords[] = {"and", "contains", "else", "end", "exit",   "if",  "mod",
                                          "not", "on",       "or",   "put", "repeat", "then"};

std::string Describe(const Token& token) {
  const std::string text(token.text);
  switch (token.kind) {
    case Token::kEndOfLine: return "the end of the line";
    case Token::kEndOfScript: return "the end of the script";
    case Token::kString: return '"' + text + '"';
    case Token::kSymbol: return '#' + text;
    default: return '\'' + text + '\'';
  }
}

}  // namespace

TokenReader::Nesting::Nesting(TokenReader& reader) : depth_(reader.depth_) {
  if (depth_ == kDeepestNesting) reader.Fail("the script is nested too deeply");
  ++depth_;
}

const Token& TokenReader::Peek(std::size_t ahead) const {
  return tokens_[std::min(position_ + ahead, tokens_.size() - 1)];
}

const Token& TokenReader::Take() {
  const Token& token = Peek();
  ++position_;
  return token;
}

bool TokenReader::Accept(std::string_view key) {
  if (!At(key)) return false;
  Take();
  return true;
}

bool TokenReader::Accept(Token::Kind kind) {
  if (!At(kind)) return false;
  Take();
  return true;
}

void TokenReader::Expect(std::string_view key) {
  if (!Accept(key)) FailExpecting('\'' + std::string(key) + '\'');
}

void TokenReader::ExpectEndOfLine() {
  if (!Accept(Token::kEndOfLine)) FailExpecting("the end of the line");
}

const Token& TokenReader::ExpectName(std::string_view what) {
  const std::string_view key = Peek().key;
  if (!At(Token::kWord) || std::ranges::count(kKeywords, key) > 0 || FindConstant(key)) FailExpecting(what);
  return Take();
}

void TokenReader::FailExpecting(std::string_view what) const {
  Fail("expected " + std::string(what) + ", not " + Describe(Peek()));
}

void TokenReader::Fail(const std::string& message) const { throw SyntaxError(Peek().line, message); }

}  // namespace quire::host
