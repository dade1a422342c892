// Numbers as text.
#pragma once

#include <string>
#include <string_view>

#include "host/runtime/value.h"

namespace quire::host {

/// An integer where `text` is one that fits, or else a float; VOID when it is no number. Blanks around it are ignored.
Value ParseNumber(std::string_view text);

/// With four decimals, and without a sign where they are all that shows of a zero.
std::string FormatFloat(double number);

}  // namespace quire::host
