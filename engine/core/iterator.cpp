/*
 * Gives the C interface its walk over an `IteratorEntity`: each call looks the handle up inside
 * `Trap`, so a failure comes back as a status.
 */
#include "engine/core/iterator.h"

#include "engine/core/trap.h"

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_IteratorAssign(VEZ_Iterator from, VEZ_Iterator* to) {
  return Trap(__func__, [&] {
    VEZ_Iterator& target = Need(to, "iterator");
    VEZ_Iterator copy{};
    if (from.id) {
      // The copy is made and registered before the target is destroyed, so assigning an iterator
      // to itself works, and a failed lookup leaves the target as it was. A null `from` leaves the
      // target null.
      std::unique_ptr<IteratorEntity> clone = Lookup(from).Clone();
      clone->owner = Lookup(from).owner;
      copy = Register<VEZ_Iterator>(std::move(clone));
    }
    VEZ_IteratorDestroy(target);
    target = copy;
  });
}

VEZ_Status VEZ_IteratorHasNext(VEZ_Iterator it, VEZ_Bool* out) {
  return Trap(__func__, [&] { *out = Lookup(it).HasNext(); });
}

VEZ_Status VEZ_IteratorNext(VEZ_Iterator it) {
  return Trap(__func__, [&] { Lookup(it).Next(); });
}

VEZ_Status VEZ_IteratorCurrent(VEZ_Iterator it, const void** out) {
  return Trap(__func__, [&] { *out = Lookup(it).Current(); });
}

VEZ_Status VEZ_IteratorDestroy(VEZ_Iterator it) {
  return Trap(__func__, [&] { Unregister(it); });
}

}  // extern "C"
