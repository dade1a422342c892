// Splits a script into tokens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quire::host {

struct Token {
  enum Kind { kWord, kPunctuation, kNumber, kString, kSymbol, kEndOfLine, kEndOfScript };

  Kind kind;
  std::string_view text;  ///< As written, but without a string's quotes or a symbol's `#`.
  std::string key;        ///< What the grammar matches: a word in lower case, or punctuation. Otherwise empty.
  int line;
};

/// The tokens point into `source`, and end with `kEndOfLine`, `kEndOfScript`. Throws `SyntaxError`.
std::vector<Token> Tokenize(std::string_view source);

}  // namespace quire::host
