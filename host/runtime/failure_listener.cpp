/*
 * Gives the engine a plain function with the listener's address as its context, and so leads each
 * reason to `hear_`.
 */
#include "host/runtime/failure_listener.h"

#include <utility>

#include "host/platform/process.h"
#include "host/platform/shared_library.h"

namespace quire::host {
namespace {

using Listener = void(void* context, const char* reason);
using Setter = void(Listener* listener, void* context);

Setter* FindSetter() {
  try {
    // The function outlives this temporary, because a `SharedLibrary` does not unload.
    return SharedLibrary(ExecutableFolder() / kEngineFileName).Find<Setter>("VEZ_SetFailureListener");
  } catch (const LoadError&) {
    return nullptr;
  }
}

void SetListener(Listener* listener, void* context) {
  static Setter* const set = FindSetter();
  if (set) set(listener, context);
}

}  // namespace

FailureListener::FailureListener(std::function<void(const char* reason)> hear) : hear_(std::move(hear)) {
  SetListener([](void* self, const char* reason) { static_cast<FailureListener*>(self)->hear_(reason); }, this);
}

// Without this the engine would keep the address of an object that is gone.
FailureListener::~FailureListener() { SetListener(nullptr, nullptr); }

}  // namespace quire::host
