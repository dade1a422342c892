// What the library's iterators share: the C interface walks any of them.
#pragma once

#include <memory>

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

template <>
struct HandleTraits<VEZ_Iterator> {
  using Entity = IteratorEntity;
  static constexpr Kind kKind = Kind::kIterator;
  static constexpr const char* kName = "iterator";
};

}  // namespace quire::engine
