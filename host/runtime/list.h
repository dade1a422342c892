// The content of a linear list or a property list.
#pragma once

#include <span>
#include <vector>

#include "host/runtime/value.h"

namespace quire::host {

/// No list ever contains itself, at any depth: a change that would make it so is refused, and answers false. That is
/// why counting references frees every list, and why every walk ends.
class List {
 public:
  List() = default;
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  ~List();

  std::span<const Value> items() const { return items_; }
  /// One for each item of a property list; none in a linear list.
  std::span<const Value> keys() const { return keys_; }

  /// The index of the first item under `key`.
  std::optional<std::size_t> Find(const Value& key) const;
  /// The index of the item at a position that counts from 1.
  std::optional<std::size_t> IndexAt(moa::Integer position) const;

  [[nodiscard]] bool Append(const Value& item);
  /// Also refuses a list as the key.
  [[nodiscard]] bool Add(const Value& key, const Value& item);
  [[nodiscard]] bool Replace(std::size_t index, const Value& item);

 private:
  bool Admit(const Value& item) const;
  bool IsInside(const List& outer) const;

  std::vector<Value> items_;
  std::vector<Value> keys_;
  bool ever_nested_ = false;  ///< Spares most lists the search for a cycle.
};

}  // namespace quire::host
