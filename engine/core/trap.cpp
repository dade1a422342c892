/*
 * Keeps the latest failure's reason and passes it to the listener, if one is set. `Trap` ends in
 * `Report` when a body throws; a success does not clear the reason, so the status tells whether a
 * call failed.
 */
#include "engine/core/trap.h"

#include <string>

#include "engine/core/context.h"

namespace quire::engine {
namespace {

std::string last_failure;  // The host calls the library from one thread.
VEZ_FailureListener* listener = nullptr;
void* listener_context = nullptr;

}  // namespace

void Rethrow(VEZ_Status status) {
  if (status != 0) throw Failure(last_failure);
}

VEZ_Status Report(const char* reason) {
  try {
    last_failure = reason;
  } catch (...) {
    // Storing the reason may itself run out of memory; an empty reason is then reported, and
    // nothing is thrown into the `noexcept` `Trap`.
    last_failure.clear();
  }
  if (listener) listener(listener_context, last_failure.c_str());
  return 1;
}

}  // namespace quire::engine

extern "C" {

// The address holds only until the next failure is reported.
const char* VEZ_LastFailure(void) { return quire::engine::last_failure.c_str(); }

void VEZ_SetFailureListener(VEZ_FailureListener* listener, void* context) {
  quire::engine::listener = listener;
  quire::engine::listener_context = context;
}

VEZ_Status VEZ_CreateException(const char*, const char* message, const char* function) {
  return quire::engine::Report((std::string(function ? function : "") + ": " + (message ? message : "")).c_str());
}

}  // extern "C"
