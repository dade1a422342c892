// The five entry points and the class table that they describe: the registration class, with `IMoaRegister`, and
// the script class, with `IMoaMmXScript` and `IMoaMmXValue`.
#include "frame/interfaces.h"

namespace quire::frame {
namespace {

constexpr std::uint32_t kVersion = 0x0B0000C0;
// The registration class has no fields of its own: the host's header is all of it.
constexpr std::int32_t kRegistrationSize = sizeof(moa::ObjectHeader);
static_assert(!moa::kExactLayout || kRegistrationSize == 24);

using CreateProc = moa::Result (*)(moa::ObjectHeader* object, void** out);

moa::Result MOA_CALL ObjectInit(moa::ObjectHeader*) { return moa::kOk; }
void MOA_CALL ObjectFree(moa::ObjectHeader*) {}

struct ClassVisit {
  const moa::Id& id;
  std::int32_t size;
};

struct InterfaceVisit {
  const moa::Id& class_id;
  const moa::Id& interface_id;
  CreateProc create;
};

/// Visits the classes, or only the one of `only`, each followed by its interfaces. A visitor that answers nonzero
/// ends the walk with that answer.
template <typename OnClass, typename OnInterface>
moa::Result Walk(const moa::Id* only, OnClass on_class, OnInterface on_interface) {
  const ClassVisit classes[] = {{kThisClass.registration_id, kRegistrationSize},
                                {ClassId(), kThisClass.contract.instance_size}};
  const InterfaceVisit interfaces[][2] = {
      {{kThisClass.registration_id, moa::IMoaRegister::kId, CreateRegister}, {classes[0].id, moa::Id(), nullptr}},
      {{ClassId(), moa::IMoaMmXScript::kId, CreateScript}, {ClassId(), moa::IMoaMmXValue::kId, CreateValue}},
  };
  for (int i = 0; i < 2; ++i) {
    if (only && *only != classes[i].id) continue;
    if (const moa::Result answer = on_class(classes[i])) return answer;
    for (const InterfaceVisit& visit : interfaces[i]) {
      if (!visit.create) continue;
      if (const moa::Result answer = on_interface(visit)) return answer;
    }
  }
  return moa::kOk;
}

}  // namespace
}  // namespace quire::frame

namespace moa {

using quire::frame::ClassVisit;
using quire::frame::InterfaceVisit;
using quire::frame::Walk;

Result MOA_CALL DllGetClassInfo(IMoaAllocator* allocator, ClassInfo** table) {
  std::uint32_t rows = 0;
  Walk(
      nullptr, [&](const ClassVisit&) { return ++rows, kOk; }, [&](const InterfaceVisit&) { return ++rows, kOk; });
  *table = static_cast<ClassInfo*>(allocator->Allocate((rows + 1) * sizeof(ClassInfo)));
  if (!*table) return kOutOfMemory;
  ClassInfo* row = *table;
  Walk(
      nullptr,
      [&](const ClassVisit& visit) {
        *row++ = {visit.id, quire::frame::kVersion, ClassInfo::kClassForm, 1};
        return kOk;
      },
      [&](const InterfaceVisit& visit) {
        *row++ = {visit.class_id, quire::frame::kVersion, visit.interface_id, quire::frame::kVersion};
        return kOk;
      });
  row->class_id = Id();  // The closing row: its versions are not written.
  row->interface_id = Id();
  return kOk;
}

Result MOA_CALL DllGetClassForm(const Id* class_id, std::int32_t* instance_size, ObjectInitProc* init,
                                ObjectFreeProc* free) {
  const Result found = Walk(
      class_id,
      [&](const ClassVisit& visit) {
        *instance_size = visit.size;
        *init = quire::frame::ObjectInit;
        *free = quire::frame::ObjectFree;
        return Result{1};
      },
      [](const InterfaceVisit&) { return kOk; });
  return found ? kOk : kNoSuchClass;
}

Result MOA_CALL DllGetInterface(ObjectHeader* object, const Id* class_id, const Id* interface_id, void** out) {
  quire::frame::CreateProc create = nullptr;
  Walk(
      class_id, [](const ClassVisit&) { return kOk; },
      [&](const InterfaceVisit& visit) {
        if (visit.interface_id != *interface_id) return kOk;
        create = visit.create;
        return Result{1};
      });
  return create ? create(object, out) : kNoSuchInterface;
}

Result MOA_CALL DllGetClassObject(const Id*, const Id*, void**) { return kNoSuchClass; }

Result MOA_CALL DllCanUnloadNow() { return quire::frame::LiveObjects() != 0 ? kStillInUse : kOk; }

}  // namespace moa
