/*
 * Stores items so that no list can come to lie inside itself, and frees nested lists in a loop.
 * `Append`, `Add` and `Replace` all ask `Admit` first and change nothing when it refuses.
 */
#include "host/runtime/list.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "host/runtime/equality.h"

namespace quire::host {

// Takes over the items of each list that ends with this one, so that deep nesting needs no deep recursion.
List::~List() {
  while (!items_.empty()) {
    const Value item = std::move(items_.back());
    items_.pop_back();
    // A list that has other holders keeps its items; only the last reference may empty it.
    if (item.is_list() && item.is_last_reference()) {
      std::vector<Value>& orphans = item.list().items_;
      std::move(orphans.begin(), orphans.end(), std::back_inserter(items_));
    }
  }
}

std::optional<std::size_t> List::Find(const Value& key) const {
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  if (found == keys_.end()) return std::nullopt;
  return found - keys_.begin();
}

std::optional<std::size_t> List::IndexAt(moa::Integer position) const {
  // With 3 items, positions 1 to 3 give 0 to 2, while 0 and 4 give nothing.
  if (position < 1 || position > std::ssize(items_)) return std::nullopt;
  return position - 1;
}

bool List::Append(const Value& item) {
  if (!Admit(item)) return false;
  items_.push_back(item);
  return true;
}

bool List::Add(const Value& key, const Value& item) {
  // The item goes in before the key, so a refusal leaves both vectors equally long.
  if (key.is_list() || !Append(item)) return false;
  keys_.push_back(key);
  return true;
}

bool List::Replace(std::size_t index, const Value& item) {
  if (!Admit(item)) return false;
  items_[index] = item;
  return true;
}

bool List::Admit(const Value& item) const {
  if (!item.is_list()) return true;
  List& inner = item.list();
  // A list that was never an item cannot be inside `inner`, so the walk is skipped. Adding a list
  // to itself needs its own test, because the flag may still be unset then.
  if (&inner == this || (ever_nested_ && IsInside(inner))) return false;
  inner.ever_nested_ = true;
  return true;
}

bool List::IsInside(const List& outer) const {
  std::unordered_set<const List*> seen;
  for (std::vector<const List*> pending = {&outer}; !pending.empty();) {
    const List* list = pending.back();
    pending.pop_back();
    for (const Value& item : list->items_) {
      // A list reached by two paths is walked once.
      if (item.is_list() && seen.insert(&item.list()).second) pending.push_back(&item.list());
    }
  }
  return seen.contains(this);
}

}  // namespace quire::host
