// The memory that the host gives to plug-ins.
#pragma once

#include <cstdlib>
#include <cstring>

#include "host/runtime/fault.h"
#include "host/runtime/service.h"

namespace quire::host {

/// What fills every block before a plug-in gets it: neither zero nor an address that can be used, so that a field
/// that a plug-in reads before it sets it shows at once.
inline constexpr unsigned char kUnsetByte = 0xCD;

/// Fills `block` with `kUnsetByte`; null is left alone.
inline void* Unset(void* block, std::size_t size) { return block ? std::memset(block, kUnsetByte, size) : nullptr; }

/// Every block comes unset: the host promises a plug-in nothing of what a new block holds.
class Allocator final : public Service<moa::IMoaAllocator> {
 public:
  void* MOA_CALL Allocate(std::uint32_t size) override {
    return fault_.Strikes() ? nullptr : Unset(std::malloc(size), size);
  }
  void MOA_CALL Free(void* block) override { std::free(block); }

  Fault& fault() { return fault_; }

 private:
  Fault fault_;
};

}  // namespace quire::host
