// What the library's iterators share: the C interface walks any of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handles.h"
#include "vez/core.h"

namespace quire::engine {

class IteratorEntity : public Entity {
 public:
  /// An independent copy, at the same place.
  virtual std::unique_ptr<IteratorEntity> Clone() const = 0;
  virtual bool HasNext() const = 0;
  /// Past the end it stays there.
  virtual void Next() = 0;
  /// The address of the current item, valid until the iterator moves or goes; fails past the end.
  virtual const void* Current() = 0;
};

/// Walks the items of a list made when the walk began. It goes with `owner` (a document), as the items do.
template <typename Item>
class ListWalk final : public IteratorEntity {
 public:
  ListWalk(std::vector<Item> items, std::uint32_t owner_handle, std::size_t index = 0)
      : items_(std::move(items)), index_(index) {
    owner = owner_handle;
  }

  std::unique_ptr<IteratorEntity> Clone() const override { return std::make_unique<ListWalk>(items_, owner, index_); }
  bool HasNext() const override { return index_ < items_.size(); }
  void Next() override {
    if (HasNext()) ++index_;
  }
  const void* Current() override {
    if (!HasNext()) throw Failure("the iterator has passed its last item");
    return &items_[index_];
  }

 private:
  std::vector<Item> items_;
  std::size_t index_;
};

template <>
struct HandleTraits<VEZ_Iterator> {
  using Entity = IteratorEntity;
  static constexpr Kind kKind = Kind::kIterator;
  static constexpr const char* kName = "iterator";
};

}  // namespace quire::engine
