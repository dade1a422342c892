// Where exceptions become a status: the body of every function of the C interface.
#pragma once

#include "vez/core.h"

namespace quire::engine {

/// Records why the current call failed, tells the listener, and answers the status that says so.
VEZ_Status Report(const char* reason);

/// Goes on with the failure of one of the library's own functions that the library calls: throws a `Failure` with
/// the reason that it reported, when `status` says that it failed.
void Rethrow(VEZ_Status status);

/// Runs `body`: 0 when it returns, else the failure's reason is reported and 1 answered. No exception leaves it.
template <typename Body>
VEZ_Status Trap(const char* function, Body body) noexcept;

}  // namespace quire::engine

#include "engine/core/trap_impl.h"
