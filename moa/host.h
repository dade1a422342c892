// The interfaces that a host implements and plug-ins call.
//
// They are COM-shaped: the order of the virtual functions is the order of the slots, and `Slot<N>` stands in for
// one that Quire never calls. Values that come back through a pointer are the caller's to release.
#pragma once

#include "moa/types.h"

namespace moa {

struct IMoaMmXValue;

struct IMoaUnknown {
  static constexpr Id kId = "00000000-0000-0000-C000-000000000046";

  virtual Result MOA_CALL QueryInterface(const Id* interface_id, void** out) = 0;
  virtual std::uint32_t MOA_CALL AddRef() = 0;
  virtual std::uint32_t MOA_CALL Release() = 0;

 protected:
  ~IMoaUnknown() = default;  // Not virtual, which would add slots.
};

/// A plug-in's door to the host: `QueryInterface` leads to the four value interfaces below.
struct IMoaCallback : IMoaUnknown {
  virtual Result MOA_CALL CreateInstance(const Id* class_id, const Id* interface_id, void** out) = 0;
};

struct IMoaAllocator : IMoaUnknown {
  virtual void* MOA_CALL Allocate(std::uint32_t size) = 0;
  virtual void MOA_CALL Free(void* block) = 0;
};

struct IMoaDictionary : IMoaUnknown {
  static constexpr std::int32_t kTextEntry = 9;

  virtual void MOA_CALL Slot3() {}
  virtual void MOA_CALL Slot4() {}
  virtual void MOA_CALL Slot5() {}
  /// A `size` of 0 stands for the length of a terminated text.
  virtual Result MOA_CALL Put(std::int32_t type, const void* data, std::int32_t size, const char* key) = 0;
};

struct IMoaRegistrationCache : IMoaUnknown {
  virtual void MOA_CALL Slot3() {}
  virtual void MOA_CALL Slot4() {}
  virtual void MOA_CALL Slot5() {}
  virtual void MOA_CALL Slot6() {}
  /// The entry stays the host's: the caller does not release it.
  virtual Result MOA_CALL AddRegistryEntry(IMoaDictionary* plugin, const Id* class_id, const Id* interface_id,
                                           IMoaDictionary** entry) = 0;
};

struct IMoaValues : IMoaUnknown {
  static constexpr Id kId = "151A5780-32BD-11D0-8151-00AA005F3C08";

  virtual Result MOA_CALL StringToSymbol(const char* name, Symbol* out) = 0;
  /// The spelling that came first, cut to `size` bytes with its terminator.
  virtual Result MOA_CALL SymbolToString(Symbol symbol, char* out, std::int32_t size) = 0;
  virtual Result MOA_CALL TypeOf(const Value* value, ValueType* out) = 0;
  virtual void MOA_CALL Slot6() {}
  /// Leaves VOID in `value`.
  virtual Result MOA_CALL ValueRelease(Value* value) = 0;
  /// Reads a float too, rounded.
  virtual Result MOA_CALL ValueToInteger(const Value* value, Integer* out) = 0;
  /// Reads a string too, as the symbol of its text.
  virtual Result MOA_CALL ValueToSymbol(const Value* value, Symbol* out) = 0;
  /// Reads an integer too.
  virtual Result MOA_CALL ValueToFloat(const Value* value, double* out) = 0;
  /// In bytes, without the terminator.
  virtual Result MOA_CALL ValueStringLength(const Value* value, std::int32_t* out) = 0;
  virtual void MOA_CALL Slot12() {}
  /// Lends the terminated text until `ValueReleaseStringPtr`.
  virtual Result MOA_CALL ValueToStringPtr(const Value* value, const char** out) = 0;
  virtual Result MOA_CALL ValueReleaseStringPtr(const Value* value) = 0;
  virtual void MOA_CALL Slot15() {}
  virtual void MOA_CALL Slot16() {}
  virtual Result MOA_CALL IntegerToValue(Integer integer, Value* out) = 0;
  virtual Result MOA_CALL SymbolToValue(Symbol symbol, Value* out) = 0;
  virtual Result MOA_CALL FloatToValue(double number, Value* out) = 0;
  virtual Result MOA_CALL StringToValue(const char* text, Value* out) = 0;
};

struct IMoaObjectValues : IMoaUnknown {
  static constexpr Id kId = "D9484A60-D855-11D3-A49F-009027765A07";

  /// The caller releases the interface.
  virtual Result MOA_CALL ValueToXValue(const Value* value, IMoaMmXValue** out) = 0;
  /// The value takes a reference of its own.
  virtual Result MOA_CALL XValueToValue(IMoaMmXValue* object, Value* out) = 0;
  virtual std::int32_t MOA_CALL ValueIsObject(const Value* value) = 0;
};

/// Lists take references of their own to what they are given.
struct IMoaLists : IMoaUnknown {
  static constexpr Id kId = "AC96CF98-0045-5C0B-0000-0040105023FB";

  virtual Result MOA_CALL ListNew(Value* out) = 0;
  virtual Result MOA_CALL ListAppend(const Value* list, const Value* item) = 0;
  virtual std::int32_t MOA_CALL ListCount(const Value* list) = 0;
  /// `position` counts from 1.
  virtual Result MOA_CALL ListGetAt(const Value* list, std::int32_t position, Value* out) = 0;
  virtual void MOA_CALL Slot7() {}
  virtual Result MOA_CALL PropListNew(Value* out) = 0;
  virtual Result MOA_CALL PropListAdd(const Value* list, const Value* key, const Value* item) = 0;
  /// Fails when the list has no such key.
  virtual Result MOA_CALL PropListGet(const Value* list, const Value* key, Value* out) = 0;
};

struct IMoaColors : IMoaUnknown {
  static constexpr Id kId = "F36721D0-11E7-11D2-9D18-00104B2797F3";

  virtual Result MOA_CALL ValueToColor(const Value* value, Color* out) = 0;
};

/// The host's part of every object. The host allocates a class's instance size, zeroed, and fills in these words;
/// the plug-in's fields follow them.
struct ObjectHeader {
  void* reserved0;
  /// The object's own table. Its `QueryInterface` answers the one interface object of each kind, which it has the
  /// plug-in make (`DllGetInterface`) when first asked; its `Release` frees the object at zero.
  IMoaUnknown* self;
  void* reserved2;
  IMoaCallback* callback;
  IMoaAllocator* allocator;
  void* reserved5;
};
static_assert(!kExactLayout || sizeof(ObjectHeader) == 24);

}  // namespace moa
