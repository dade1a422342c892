// What follows a dot: the properties and handlers of objects, and the few that lists and Xtras have.
#pragma once

#include "host/script/primitive.h"

namespace quire::host {

/// The first operand is always the receiver. A nonzero result code is thrown as a `ResultError`.
class Members {
 public:
  explicit Members(Host& host);

  /// `o.name[indexes]`.
  Value Get(moa::Symbol name, Operands operands) const;
  /// `o.name[indexes] = value`.
  Value Set(moa::Symbol name, Operands operands) const;
  /// `o.name(arguments)`.
  Value Call(moa::Symbol name, Operands operands) const;

 private:
  [[noreturn]] void Fail(moa::Result result, const Value& receiver, moa::Symbol name) const;
  std::string Describe(const Value& receiver) const;

  Host& host_;
  moa::Symbol count_;
  moa::Symbol append_;
  moa::Symbol new_;
};

/// `new(xtra)`, which is also `xtra.new()`.
Value NewObject(Host& host, const Value& xtra);

}  // namespace quire::host
