// What the compilers of all of a script's routines share.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/runtime/symbol_table.h"
#include "host/script/program.h"
#include "host/script/token_reader.h"

namespace quire::host {

struct Compilation {
  /// A handler gets its number when it is first named, so a call may come before the definition.
  int HandlerNumber(const Token& name) {
    const auto [number, is_new] = handler_numbers.try_emplace(name.key, handlers.size());
    if (is_new) handlers.push_back({.name = std::string(name.text)});
    return number->second;
  }

  TokenReader tokens;
  SymbolTable& symbols;
  std::vector<Routine> handlers;
  std::unordered_map<std::string, int> handler_numbers;
};

}  // namespace quire::host
