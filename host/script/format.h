// Values as text.
#pragma once

#include <string>

#include "host/runtime/symbol_table.h"
#include "host/runtime/value.h"

namespace quire::host {

/// What `put`, `&` and `string` make of a value.
std::string Format(const Value& value, const SymbolTable& symbols);

/// For messages: "VOID", "an integer", "a list".
std::string DescribeType(const Value& value);

/// Stops the script with a message like "expected a number, not VOID".
[[noreturn]] void ThrowTypeError(const char* wanted, const Value& value);

}  // namespace quire::host
