// Runs compiled scripts.
#pragma once

#include "host/script/program.h"

namespace quire::host {

/// Throws `ScriptError`, with `context.line` at the statement that failed. Either way it has released every value.
void Execute(const Program& program, Context& context);

}  // namespace quire::host
