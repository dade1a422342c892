// What the colour classes share: how their cells are made and copied.
#pragma once

#include "plugins/binding.h"

namespace quire::plugins::colors {

template <typename T, auto create>
void MakeOverNothing(T& cell) {
  vez::Do(create, VEZ_Obj{}, &cell);
}

/// A copy of `from` in `to`: a new handle over nothing, then assigned.
template <typename T, auto create, auto assign, auto destroy>
VEZ_Status CopyHandle(const T* from, T* to) {
  if (const VEZ_Status status = create(VEZ_Obj{}, to)) return status;
  if (const VEZ_Status status = assign(*to, *from)) {
    destroy(*to);
    *to = {};
    return status;
  }
  return 0;
}

/// The copy contract of a class whose cell holds a handle that it owns, made with `create` over a null object
/// and copied with `assign`.
template <typename T, auto create, auto assign, auto destroy>
constexpr frame::Contract CopyOwned() {
  return frame::Copy<T, MakeOverNothing<T, create>, CopyHandle<T, create, assign, destroy>, destroy>();
}

/// A plain list of floats as the result.
inline void AnswerFloats(const Call& call, std::initializer_list<double> values) {
  const frame::MoaUtils& utils = call.utils();
  moa::Value list{};
  utils.ListNew(&list);
  utils.ValueRelease(&call.result());
  call.result() = list;
  for (const double value : values) {
    moa::Value item{};
    utils.FloatToValue(value, &item);
    utils.ListAppend(list, item);
    utils.ValueRelease(&item);
  }
}

}  // namespace quire::plugins::colors
