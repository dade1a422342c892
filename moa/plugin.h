// The interfaces and entry points that a plug-in implements and its host calls.
#pragma once

#include "moa/host.h"

namespace moa {

struct IMoaRegister : IMoaUnknown {
  static constexpr Id kId = "AC3E7803-0002-8FE5-0000-080007160DC3";

  virtual Result MOA_CALL Register(IMoaRegistrationCache* cache, IMoaDictionary* plugin) = 0;
};

/// The registry entry that names a script class and its messages: "xtra Page\nnew object me\n".
inline constexpr char kMessageTableKey[] = "msgTable";

struct IMoaMmXScript : IMoaUnknown {
  static constexpr Id kId = "AC401FB6-0001-F9B0-0000-0800072C6326";

  /// Selector 0 is `new`: it answers the object as a value, and releases argument 0 on the caller's behalf.
  virtual Result MOA_CALL Call(CallRecord* call) = 0;
};

/// A script object. `Slot<N>` is an operation that no class of Quire serves.
struct IMoaMmXValue : IMoaUnknown {
  static constexpr Id kId = "D9484A7A-D855-11D3-A49F-009027765A07";

  virtual Result MOA_CALL SetData(void* data) = 0;
  virtual Result MOA_CALL Slot4(std::int32_t* count) = 0;
  virtual Result MOA_CALL Slot5(void*, void*) = 0;
  virtual Result MOA_CALL Slot6(void*, std::int32_t* count) = 0;
  virtual Result MOA_CALL GetProp(const Value* self, Symbol name, std::int32_t index_count, const Value* indexes,
                                  Value* out) = 0;
  virtual Result MOA_CALL SetProp(Symbol name, std::int32_t index_count, const Value* indexes, const Value* value) = 0;
  virtual Result MOA_CALL GetPropRef(const Value* self, Symbol name, std::int32_t index_count, const Value* indexes,
                                     Value* out) = 0;
  virtual Result MOA_CALL Slot10(void*, void*) = 0;
  virtual Result MOA_CALL Delete(const Value* self) = 0;
  virtual Result MOA_CALL Slot12(void*) = 0;
  virtual Result MOA_CALL Append(const Value* item) = 0;
  virtual Result MOA_CALL CallHandler(CallRecord* call) = 0;
  virtual Result MOA_CALL Slot15(void*, void*) = 0;
  virtual Result MOA_CALL StringRep(Value* out) = 0;
  virtual Result MOA_CALL SymbolRep(Symbol* out) = 0;
  virtual Result MOA_CALL Slot18(std::int32_t* count) = 0;
  virtual Result MOA_CALL Slot19(void*) = 0;
  virtual Result MOA_CALL Slot20(void*) = 0;
};

/// One row of the table that `DllGetClassInfo` answers. A row whose identifiers are zero ends it.
struct ClassInfo {
  /// Stands as the interface in the row that opens a class.
  static constexpr Id kClassForm = "00000001-0000-0000-C000-000000000046";

  Id class_id;
  std::uint32_t class_version;
  Id interface_id;
  std::uint32_t interface_version;
};
static_assert(sizeof(ClassInfo) == 40);

using ObjectInitProc = Result(MOA_CALL*)(ObjectHeader* object);
using ObjectFreeProc = void(MOA_CALL*)(ObjectHeader* object);

// The five entry points.

/// The table comes from `allocator` and is the host's to free.
MOA_EXPORT Result MOA_CALL DllGetClassInfo(IMoaAllocator* allocator, ClassInfo** table);
MOA_EXPORT Result MOA_CALL DllGetClassForm(const Id* class_id, std::int32_t* instance_size, ObjectInitProc* init,
                                           ObjectFreeProc* free);
/// Makes a new interface object with a count of 1. It holds one reference to `object` for each of its own and one
/// more for as long as it exists, and lives in a block from the object's allocator that starts at `*out`.
MOA_EXPORT Result MOA_CALL DllGetInterface(ObjectHeader* object, const Id* class_id, const Id* interface_id,
                                           void** out);
MOA_EXPORT Result MOA_CALL DllGetClassObject(const Id* class_id, const Id* interface_id, void** out);
MOA_EXPORT Result MOA_CALL DllCanUnloadNow();

}  // namespace moa
