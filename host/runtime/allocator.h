// The memory that the host gives to plug-ins.
#pragma once

#include <cstdlib>

#include "host/runtime/fault.h"
#include "host/runtime/service.h"

namespace quire::host {

class Allocator final : public Service<moa::IMoaAllocator> {
 public:
  void* MOA_CALL Allocate(std::uint32_t size) override { return fault_.Strikes() ? nullptr : std::malloc(size); }
  void MOA_CALL Free(void* block) override { std::free(block); }

  Fault& fault() { return fault_; }

 private:
  Fault fault_;
};

}  // namespace quire::host
