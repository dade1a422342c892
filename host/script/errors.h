// The ways in which a script goes wrong.
#pragma once

#include <stdexcept>
#include <string>

#include "moa/types.h"

namespace quire::host {

/// Stops the script at the line that is running.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Keeps the script from starting.
struct SyntaxError : std::runtime_error {
  SyntaxError(int line, const std::string& message) : std::runtime_error(message), line(line) {}

  int line;
};

/// "0" or "800407D5".
inline std::string ResultText(moa::Result result) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789ABCDEF"[result % 16]);
  } while (result /= 16);
  return text;
}

/// A nonzero result code: the one error that a script can catch, with `resultCode`.
struct ResultError : ScriptError {
  ResultError(moa::Result result, const std::string& message)
      : ScriptError(message + " (" + ResultText(result) + ")"), result(result) {}

  moa::Result result;
};

}  // namespace quire::host
