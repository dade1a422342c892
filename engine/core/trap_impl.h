// The body of `Trap`, kept apart so that trap.h reads as the interface.
#pragma once

#include <new>
#include <string>

#include "engine/core/context.h"

namespace quire::engine {

template <typename Body>
VEZ_Status Trap(const char* function, Body body) noexcept {
  try {
    body();
    return 0;
  } catch (const Failure& failure) {
    return Report((std::string(function) + ": " + failure.what()).c_str());
  } catch (const std::bad_alloc&) {
    return Report((std::string(function) + ": out of memory").c_str());
  } catch (const std::exception& error) {
    return Report((std::string(function) + ": " + error.what()).c_str());
  } catch (...) {
    return Report((std::string(function) + ": unexpected failure").c_str());
  }
}

}  // namespace quire::engine
