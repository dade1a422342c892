// The four interfaces through which plug-ins read and make values.
//
// A value of the wrong type is answered with `moa::kWrongArguments`, and leaves zero, null or VOID in the result.
#pragma once

#include "host/runtime/service.h"
#include "host/runtime/symbol_table.h"

namespace quire::host {

// Converts between plain C++ data and values, and between names and symbols. The `ValueTo` methods
// leave the value as it was, and those that end in `ToValue` make a new one that the plug-in must
// release.
class ValueService final : public Service<moa::IMoaValues> {
 public:
  // Keeps a reference to the table, which must therefore outlive the service.
  explicit ValueService(SymbolTable& symbols) : symbols_(symbols) {}

  moa::Result MOA_CALL StringToSymbol(const char* name, moa::Symbol* out) override;
  // `size` is the whole buffer's, with room for the NUL; a name that does not fit is cut and still
  // answered with `moa::kOk`.
  moa::Result MOA_CALL SymbolToString(moa::Symbol symbol, char* out, std::int32_t size) override;
  moa::Result MOA_CALL TypeOf(const moa::Value* value, moa::ValueType* out) override;
  moa::Result MOA_CALL ValueRelease(moa::Value* value) override;
  // Floats are rounded, and one beyond the integers' range is refused like a wrong type.
  moa::Result MOA_CALL ValueToInteger(const moa::Value* value, moa::Integer* out) override;
  // Takes a symbol or a text; a text that is new to the table gets a symbol.
  moa::Result MOA_CALL ValueToSymbol(const moa::Value* value, moa::Symbol* out) override;
  // Takes integers as well as floats.
  moa::Result MOA_CALL ValueToFloat(const moa::Value* value, double* out) override;
  moa::Result MOA_CALL ValueStringLength(const moa::Value* value, std::int32_t* out) override;
  // Lends the value's own text rather than a copy, so the pointer must not be used after the
  // value's last reference is gone.
  moa::Result MOA_CALL ValueToStringPtr(const moa::Value* value, const char** out) override;
  moa::Result MOA_CALL ValueReleaseStringPtr(const moa::Value* value) override;
  moa::Result MOA_CALL IntegerToValue(moa::Integer integer, moa::Value* out) override;
  moa::Result MOA_CALL SymbolToValue(moa::Symbol symbol, moa::Value* out) override;
  moa::Result MOA_CALL FloatToValue(double number, moa::Value* out) override;
  moa::Result MOA_CALL StringToValue(const char* text, moa::Value* out) override;

 private:
  /// A name that was not asked for lately from the same address.
  [[gnu::noinline]] moa::Result NewSymbol(const char* name, moa::Symbol* out);

  // Shared state: a symbol has a meaning only in the table that gave it out.
  SymbolTable& symbols_;
};

// Passes plug-in objects into values and back. Each direction adds a reference for the receiver,
// so the two sides can let go in either order.
class ObjectService final : public Service<moa::IMoaObjectValues> {
 public:
  moa::Result MOA_CALL ValueToXValue(const moa::Value* value, moa::IMoaMmXValue** out) override;
  moa::Result MOA_CALL XValueToValue(moa::IMoaMmXValue* object, moa::Value* out) override;
  // Answers 1 or 0, not a result code.
  std::int32_t MOA_CALL ValueIsObject(const moa::Value* value) override;
};

// Makes, fills and reads lists. Copies of a list value share one list, so an item added through
// one copy shows in all of them.
class ListService final : public Service<moa::IMoaLists> {
 public:
  moa::Result MOA_CALL ListNew(moa::Value* out) override;
  moa::Result MOA_CALL ListAppend(const moa::Value* list, const moa::Value* item) override;
  std::int32_t MOA_CALL ListCount(const moa::Value* list) override;
  // Answers with a value that the plug-in must release, apart from the list's own.
  moa::Result MOA_CALL ListGetAt(const moa::Value* list, std::int32_t position, moa::Value* out) override;
  moa::Result MOA_CALL PropListNew(moa::Value* out) override;
  moa::Result MOA_CALL PropListAdd(const moa::Value* list, const moa::Value* key, const moa::Value* item) override;
  moa::Result MOA_CALL PropListGet(const moa::Value* list, const moa::Value* key, moa::Value* out) override;
};

// Reads the color out of a value; it keeps no state.
class ColorService final : public Service<moa::IMoaColors> {
 public:
  moa::Result MOA_CALL ValueToColor(const moa::Value* value, moa::Color* out) override;
};

}  // namespace quire::host
