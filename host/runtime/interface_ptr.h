// Ownership of one reference to an interface.
#pragma once

#include <memory>

#include "moa/host.h"

namespace quire::host {

struct ReleaseInterface {
  void operator()(moa::IMoaUnknown* unknown) const { unknown->Release(); }
};

template <typename Interface>
using InterfacePtr = std::unique_ptr<Interface, ReleaseInterface>;

}  // namespace quire::host
