// When two values are the same.
#pragma once

#include "host/runtime/value.h"

namespace quire::host {

/// Numbers compare by value, whether integer or float; texts byte for byte; lists item by item; objects by identity.
/// Values of other differing types are never equal.
bool operator==(const Value& left, const Value& right);

}  // namespace quire::host
