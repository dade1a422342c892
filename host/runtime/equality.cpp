/*
 * Compares two values by kind, with floats first, since only they may equal a value of another
 * type. Two lists go to a loop over pairs of lists. Inside it, items that are not lists of one
 * kind come back to the operator, which settles them without starting another loop.
 */
#include "host/runtime/equality.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/runtime/list.h"

namespace quire::host {
namespace {

bool AreListsOfOneKind(const Value& left, const Value& right) { return left.is_list() && left.is(right.type()); }

/// Keeps its own stack, since lists may nest to any depth.
bool ListsEqual(const List& left, const List& right) {
  std::vector<std::pair<const List*, const List*>> pending = {{&left, &right}};
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    if (a == b) continue;
    // Order counts: [#a: 1, #b: 2] differs from [#b: 2, #a: 1].
    if (a->items().size() != b->items().size() || !std::ranges::equal(a->keys(), b->keys())) return false;
    for (std::size_t i = 0; i < a->items().size(); ++i) {
      const Value &x = a->items()[i], &y = b->items()[i];
      if (AreListsOfOneKind(x, y)) {
        pending.emplace_back(&x.list(), &y.list());
      } else if (x != y) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool operator==(const Value& left, const Value& right) {
  // Integer 2 equals float 2.0, but a float never equals a text.
  if (left.is(Type::kFloat) || right.is(Type::kFloat)) {
    return left.is_number() && right.is_number() && left.number() == right.number();
  }
  if (left.type() != right.type()) return false;
  if (left.is(Type::kString)) return left.string() == right.string();
  if (left.is_list()) return ListsEqual(left.list(), right.list());
  return left.raw()->payload == right.raw()->payload;
}

}  // namespace quire::host
