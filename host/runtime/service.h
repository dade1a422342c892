// The base of the interfaces that the host lends to plug-ins.
#pragma once

#include <new>

#include "moa/host.h"

namespace quire::host {

/// An interface that outlives every use that a plug-in can make of it, so that its references need no counting.
template <typename Interface>
class Service : public Interface {
 public:
  Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  moa::Result MOA_CALL QueryInterface(const moa::Id*, void** out) override {
    *out = nullptr;
    return moa::kNoSuchInterface;
  }
  std::uint32_t MOA_CALL AddRef() final { return 1; }
  std::uint32_t MOA_CALL Release() final { return 1; }

 protected:
  ~Service() = default;
};

/// Runs a step that allocates. No exception may unwind through the plug-in that asked for it.
template <typename Step>
moa::Result Allocating(Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return moa::kOutOfMemory;
  }
}

}  // namespace quire::host
