// Failures on demand, for testing how plug-ins bear them.
#pragma once

namespace quire::host {

/// Makes one chosen attempt at an operation fail.
class Fault {
 public:
  /// The `nth` attempt from now on will fail; 1 is the next, and 0 none.
  void Arm(int nth) { countdown_ = nth; }

  /// Still true after a run that made fewer attempts, which is how a sweep over every `nth` knows its end.
  bool armed() const { return countdown_ > 0; }

  /// Counts an attempt, and answers whether it must fail.
  bool Strikes() { return armed() && --countdown_ == 0; }

 private:
  int countdown_ = 0;
};

}  // namespace quire::host
