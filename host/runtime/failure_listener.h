// Hears why library calls fail, which a script itself sees only as VOID.
#pragma once

#include <functional>

namespace quire::host {

/// Listens for as long as it lives to the engine beside the executable. Without an engine it hears nothing.
class FailureListener {
 public:
  explicit FailureListener(std::function<void(const char* reason)> hear);
  FailureListener(const FailureListener&) = delete;
  FailureListener& operator=(const FailureListener&) = delete;
  ~FailureListener();

 private:
  std::function<void(const char* reason)> hear_;
};

}  // namespace quire::host
