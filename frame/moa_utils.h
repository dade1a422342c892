// Every call that a plug-in makes into its host, but those on its own objects.
#pragma once

#include "moa/plugin.h"

namespace quire::frame {

/// Holds the host's callback and allocator. Each operation looks up one host interface, makes one call through it,
/// lets it go and answers the host's result code unchanged. An interface that the host does not offer is not called.
class MoaUtils {
 public:
  MoaUtils() = default;
  MoaUtils(const MoaUtils&) = delete;
  MoaUtils& operator=(const MoaUtils&) = delete;
  ~MoaUtils();

  /// Takes a reference to each, and lets go of those that it held.
  void Attach(moa::IMoaCallback* callback, moa::IMoaAllocator* allocator);

  moa::Result CreateInstance(const moa::Id& class_id, moa::IMoaMmXValue** out) const;

  moa::Result ValueToXValue(const moa::Value& value, moa::IMoaMmXValue** out) const;
  moa::Result XValueToValue(moa::IMoaMmXValue* object, moa::Value* out) const;
  bool ValueIsObject(const moa::Value& value) const;

  moa::Result StringToSymbol(const char* name, moa::Symbol* out) const;
  /// The symbol of `name`, or 0, which is no symbol, when the host makes none.
  moa::Symbol Symbol(const char* name) const;
  /// The text of a symbol, as much as `size` bytes hold with the terminator.
  moa::Result SymbolToString(moa::Symbol symbol, char* out, std::int32_t size) const;
  moa::Result ValueType(const moa::Value& value, moa::ValueType* out) const;
  /// The type, or VOID when the host cannot tell.
  moa::ValueType TypeOf(const moa::Value& value) const;
  moa::Result ValueRelease(moa::Value* value) const;
  moa::Result ValueToInteger(const moa::Value& value, moa::Integer* out) const;
  moa::Result ValueToSymbol(const moa::Value& value, moa::Symbol* out) const;
  moa::Result ValueToFloat(const moa::Value& value, double* out) const;
  moa::Result ValueStringLength(const moa::Value& value, std::int32_t* out) const;
  moa::Result ValueToStringPtr(const moa::Value& value, const char** out) const;
  moa::Result ValueReleaseStringPtr(const moa::Value& value) const;
  moa::Result IntegerToValue(moa::Integer integer, moa::Value* out) const;
  moa::Result SymbolToValue(moa::Symbol symbol, moa::Value* out) const;
  moa::Result FloatToValue(double number, moa::Value* out) const;
  moa::Result StringToValue(const char* text, moa::Value* out) const;

  moa::Result ListNew(moa::Value* out) const;
  moa::Result ListAppend(const moa::Value& list, const moa::Value& item) const;
  std::int32_t ListCount(const moa::Value& list) const;
  moa::Result ListGetAt(const moa::Value& list, std::int32_t position, moa::Value* out) const;
  moa::Result PropListNew(moa::Value* out) const;
  moa::Result PropListAdd(const moa::Value& list, const moa::Value& key, const moa::Value& item) const;
  moa::Result PropListGet(const moa::Value& list, const moa::Value& key, moa::Value* out) const;

  moa::Result ValueToColor(const moa::Value& value, moa::Color* out) const;

 private:
  template <typename Interface, typename Step>
  auto Through(Step step) const;

  moa::IMoaCallback* callback_ = nullptr;
  moa::IMoaAllocator* allocator_ = nullptr;
};

}  // namespace quire::frame
