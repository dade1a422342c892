// From a script's text to its code, in one pass.
#pragma once

#include <string_view>

#include "host/runtime/symbol_table.h"
#include "host/script/program.h"

namespace quire::host {

/// Throws `SyntaxError`.
Program Compile(std::string_view source, SymbolTable& symbols);

}  // namespace quire::host
