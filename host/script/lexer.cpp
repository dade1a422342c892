/*
 * Cuts the script into tokens in one pass, eating `rest_` from the front. Run alternates between
 * SkipSpace and Scan, which looks at the next character and takes one token, line end or
 * continuation. Line ends are tokens themselves, and `line_` moves on with each newline taken, so
 * every token knows its line. A character or string that fits nowhere ends the pass with a
 * SyntaxError.
 */
#include "host/script/lexer.h"

#include <algorithm>

#include "host/runtime/text.h"
#include "host/script/errors.h"

namespace quire::host {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The longer ones come first.
constexpr std::string_view kPunctuation[] = {"&&", "<>", "<=", ">=", "&", "<", ">", "=", "+", "-",
                                             "*",  "/",  "(",  ")",  "[", "]", ",", ":", "."};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes above 127 count as letters, so a name in UTF-8 stays in one piece without being decoded.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c & 0x80); }
bool IsInWord(char c) { return IsLetter(c) || IsDigit(c); }
bool IsInLine(char c) { return c != '\n'; }
bool IsInString(char c) { return c != '"' && IsInLine(c); }

class Lexer {
 public:
  explicit Lexer(std::string_view source) : rest_(source) {}

  std::vector<Token> Run() && {
    Skip(kByteOrderMark);
    // Space is skipped before each test for the end, so that blanks or a comment at the very end
    // do not reach Scan.
    for (SkipSpace(); !rest_.empty(); SkipSpace()) Scan();
    const int last_line = tokens_.empty() ? 1 : tokens_.back().line;
    tokens_.push_back({.kind = Token::kEndOfLine, .line = last_line});
    tokens_.push_back({.kind = Token::kEndOfScript, .line = last_line});
    return std::move(tokens_);
  }

 private:
  void Scan() {
    if (Skip("\n")) {
      // Added before the count goes up: a line end belongs to the line it closes.
      Add(Token::kEndOfLine, {});
      ++line_;
    } else if (Skip("\\")) {
      // Blanks and a comment may stand between the backslash and the newline. No token is made,
      // but the line still counts.
      SkipSpace();
      if (!Skip("\n")) throw SyntaxError(line_, "\\ must end its line");
      ++line_;
    } else if (Skip("\"")) {
      // A string stops at the end of its line at the latest, and has no escapes: a backslash is an
      // ordinary character in it.
      Add(Token::kString, Take(EndOfRun(0, IsInString)));
      if (!Skip("\"")) throw SyntaxError(line_, "the string has no closing quote");
    } else if (Skip("#")) {
      if (!IsLetter(At(0))) throw SyntaxError(line_, "expected a name after #");
      Add(Token::kSymbol, Take(EndOfRun(0, IsInWord)));
    } else if (IsDigit(At(0))) {
      Add(Token::kNumber, Take(NumberLength()));
    } else if (IsLetter(At(0))) {
      Add(Token::kWord, Take(EndOfRun(0, IsInWord)));
    } else {
      Add(Token::kPunctuation, Take(PunctuationLength()));
    }
  }

  std::size_t NumberLength() const {
    std::size_t end = EndOfRun(0, IsDigit);
    // A dot belongs to the number only if a digit follows: `1.5` is one token, `1.x` is three. In
    // `1.5e+3` the next step passes over `e+`, and the last run takes the 3.
    if (At(end) == '.' && IsDigit(At(end + 1))) end = EndOfRun(end + 1, IsDigit);
    if ((At(end) == 'e' || At(end) == 'E') && (At(end + 1) == '+' || At(end + 1) == '-')) end += 2;
    return EndOfRun(end, IsInWord);  // The exponent, or letters that will show it to be no number.
  }

  std::size_t PunctuationLength() const {
    for (const std::string_view mark : kPunctuation) {
      if (rest_.starts_with(mark)) return mark.size();
    }
    throw SyntaxError(line_, std::string("unexpected character ") + At(0));
  }

  void SkipSpace() {
    Take(EndOfRun(0, IsBlank));
    if (Skip("--")) Take(EndOfRun(0, IsInLine));
  }

  // Past the end it gives a zero character, which belongs to no kind of token, so looking ahead
  // needs no test of the length.
  char At(std::size_t offset) const { return offset < rest_.size() ? rest_[offset] : '\0'; }

  std::size_t EndOfRun(std::size_t start, bool (*belongs)(char)) const {
    return std::find_if_not(rest_.begin() + start, rest_.end(), belongs) - rest_.begin();
  }

  // `length` must not exceed what is left, as remove_prefix does not check it.
  std::string_view Take(std::size_t length) {
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return taken;
  }

  bool Skip(std::string_view prefix) {
    if (!rest_.starts_with(prefix)) return false;
    rest_.remove_prefix(prefix.size());
    return true;
  }

  void Add(Token::Kind kind, std::string_view text) {
    // Strings, symbols and numbers get no key, so the string "(" cannot pass for a parenthesis in
    // the grammar.
    const bool has_key = kind == Token::kWord || kind == Token::kPunctuation;
    tokens_.push_back({kind, text, has_key ? FoldCase(text) : "", line_});
  }

  std::string_view rest_;
  int line_ = 1;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view source) { return Lexer(source).Run(); }

}  // namespace quire::host
