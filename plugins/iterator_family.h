// What the iterator classes share: a cell holding one library iterator, which `SetData` copies, and the members
// `HasNext`, `Next`, `Destroy` and the property `Current`, which each class answers with its own handler
// `Current`. A class that holds the null iterator (a new one, or after `Destroy`) fails "Null Iterator".
//
//   .contract = iterators::kContract, .properties = iterators::kProperties, .handlers = iterators::kHandlers<Current>,
//
// and, for a class that also answers `Copy` with a new object of its own, `iterators::kCopyingHandlers<Current, id>`.
#pragma once

#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins::iterators {

/// The held iterator, through the operations that refuse the null one.
inline vez::Common::Iterator Held(const Call& call) { return vez::Common::Iterator(call.wrapped<VEZ_Iterator>()); }

inline void HasNext(Call& call) { call.AnswerBool(Held(call).HasNext()); }
inline void Next(Call& call) { Held(call).Next(); }

/// The address of the current item, whose type the class knows.
template <typename Item>
const Item& Current(const Call& call) {
  return *static_cast<const Item*>(Held(call).Current());
}

/// Ends the held iterator; the object then holds the null one.
inline void Destroy(Call& call) {
  VEZ_Iterator& held = call.wrapped<VEZ_Iterator>();
  vez::Do(VEZ_IteratorDestroy, held);
  held = {};
}

inline constexpr frame::Property kProperties[] = {
    {"HasNext", HasNext},
    {"Current", frame::ViaHandler("Current")},
};

/// An independent copy, a new object of the class `id`: its `SetData` copies the iterator in this object's cell.
template <const moa::Id& id>
void Copy(Call& call) {
  call.Hand(id, &call.wrapped<VEZ_Iterator>());
}

template <frame::Action Current>
inline constexpr frame::Handler kHandlers[] = {
    {"Destroy", Destroy},
    {"Next", Next},
    {"Current", Current},
};

template <frame::Action Current, const moa::Id& id>
inline constexpr frame::Handler kCopyingHandlers[] = {
    {"Destroy", Destroy},
    {"Next", Next},
    {"Current", Current},
    {"Copy", Copy<id>},
};

inline constexpr frame::Contract kContract =
    frame::Copy<VEZ_Iterator, nullptr, VEZ_IteratorAssign, VEZ_IteratorDestroy>();

}  // namespace quire::plugins::iterators
