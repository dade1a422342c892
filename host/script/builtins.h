// The functions and constants that every script has.
#pragma once

#include <optional>
#include <string_view>

#include "host/script/primitive.h"

namespace quire::host {

struct Builtin {
  std::string_view name;
  int argument_count;
  Primitive call;
};

// Both take a name in lower case.
const Builtin* FindBuiltin(std::string_view name);
std::optional<Value> FindConstant(std::string_view name);

/// The statement `put`.
Value Put(Context& context, Operands operands);

}  // namespace quire::host
