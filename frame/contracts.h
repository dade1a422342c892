// The ownership contracts that a class picks for its wrapped object: what its constructor makes, what `SetData`
// does with what it is given, and what its destructor releases.
#pragma once

#include <new>
#include <type_traits>

#include "frame/class.h"
#include "vez/vez.hpp"

namespace quire::frame {

/// No wrapped object at all: the smaller layout, and a `SetData` that takes nothing.
constexpr Contract NoField() { return {.instance_size = kNoFieldSize}; }

namespace contract {

/// Copies a library value with the library's own copy, whichever order its arguments take; a plain copy of the
/// bytes without one.
template <typename T, auto copy>
void CopyInto(const T& from, T& to) {
  using Copy = decltype(copy);
  if constexpr (std::is_same_v<Copy, std::nullptr_t>) {
    to = from;
  } else if constexpr (std::is_same_v<Copy, VEZ_Status (*)(T*, const T*)>) {
    vez::Do(copy, &to, &from);
  } else if constexpr (std::is_same_v<Copy, VEZ_Status (*)(const T*, T*)>) {
    vez::Do(copy, &from, &to);
  } else {
    static_assert(std::is_same_v<Copy, VEZ_Status (*)(T, T*)>, "a copy takes (to, from), (from, to) or (handle, to)");
    vez::Do(copy, from, &to);
  }
}

/// Gives back what a library value holds, by address or by handle; nothing without a release.
template <typename T, auto release>
void Release(T& value) {
  using Release = decltype(release);
  if constexpr (std::is_same_v<Release, VEZ_Status (*)(T*)>) {
    release(&value);
  } else if constexpr (std::is_same_v<Release, VEZ_Status (*)(T)>) {
    if (value.id) release(value);
  } else {
    static_assert(std::is_same_v<Release, std::nullptr_t>, "a release takes the value's address or its handle");
  }
}

template <typename T, auto release>
void Free(ScriptObject& object) {
  if (!object.wrapped) return;
  T* held = static_cast<T*>(object.wrapped);
  Release<T, release>(*held);
  delete held;
  object.wrapped = nullptr;
}

/// Fills a new cell with `make`: a library call `VEZ_Status(T*)`, a function `void(T&)`, or nothing. A failure
/// leaves the null handle.
template <typename T, auto make>
void Fill(T& cell) {
  using Make = decltype(make);
  if constexpr (std::is_invocable_r_v<VEZ_Status, Make, T*>) {
    if (make(&cell) != 0) cell = {};
  } else if constexpr (!std::is_same_v<Make, std::nullptr_t>) {
    try {
      make(cell);
    } catch (const vez::Common::Exception&) {
      cell = {};
    }
  }
}

}  // namespace contract

/// The copy contract. The constructor makes a `T` with `make` (zeroed without one); `SetData` is handed the
/// address of a `T` that stays the giver's, and copies it with `copy`. The new copy is made before the old one
/// goes, so that a copy that fails leaves the object as it was. `release` gives back what a `T` holds.
template <typename T, auto make = nullptr, auto copy = nullptr, auto release = nullptr>
constexpr Contract Copy() {
  return {
      .construct =
          [](ScriptObject& object) {
            T* made = new (std::nothrow) T{};
            if (!made) return;
            if constexpr (!std::is_same_v<decltype(make), std::nullptr_t>) {
              try {
                make(*made);
              } catch (const vez::Common::Exception&) {
                delete made;  // It holds nothing then.
                return;
              }
            }
            object.wrapped = made;
          },
      .destroy = contract::Free<T, release>,
      .set_data =
          [](ScriptObject& object, void* data) {
            T* fresh = new (std::nothrow) T{};
            if (!fresh) return moa::kOutOfMemory;
            try {
              contract::CopyInto<T, copy>(*static_cast<const T*>(data), *fresh);
            } catch (const vez::Common::Exception&) {
              contract::Release<T, release>(*fresh);
              delete fresh;
              return moa::kFailed;
            }
            contract::Free<T, release>(object);
            object.wrapped = fresh;
            return moa::kOk;
          },
  };
}

/// The take-over contract, for a cell that holds a library handle that the object owns. The constructor fills a new
/// cell with `make`, a library call `VEZ_Status(T*)` or a function `void(T&)`; without one, or when it fails, the
/// cell holds the null handle. `SetData` is handed the address of a handle, which the object takes over: the giver no
/// longer destroys it. The destructor destroys a handle that is not null with `destroy`.
template <typename T, auto make, auto destroy>
constexpr Contract TakeOver() {
  return {
      .construct =
          [](ScriptObject& object) {
            T* cell = new (std::nothrow) T{};
            if (!cell) return;
            contract::Fill<T, make>(*cell);
            object.wrapped = cell;
          },
      .destroy = contract::Free<T, destroy>,
      .set_data =
          [](ScriptObject& object, void* data) {
            T* cell = new (std::nothrow) T{*static_cast<const T*>(data)};
            if (!cell) return moa::kOutOfMemory;
            contract::Free<T, destroy>(object);
            object.wrapped = cell;
            return moa::kOk;
          },
  };
}

/// `contract`, but its constructor makes nothing: a new object holds no cell until `SetData` gives it one. Until
/// then its `Pointer` answers 0, and its members answer VOID and 0 as for any object that holds nothing.
constexpr Contract WithoutCell(Contract contract) {
  contract.construct = nullptr;
  return contract;
}

}  // namespace quire::frame
