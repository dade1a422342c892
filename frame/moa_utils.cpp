/*
 * Carries each operation to the host through an interface held only for that call. Apart from
 * CreateInstance, which uses the callback directly, the methods hand a step to Through, which
 * queries the callback, runs the step and releases the interface. Attach must come first: until
 * then, or when a query fails, a method that answers a result code gives kNoSuchInterface. Where a
 * method clears its out parameter, it does so before the query, so the caller finds a neutral
 * value even if the host is never reached.
 */
#include "frame/moa_utils.h"

#include <type_traits>

namespace quire::frame {
namespace {

/// Holds one host interface, and lets go of it on every path.
template <typename Interface>
class InterfaceHolder {
 public:
  InterfaceHolder() = default;
  // A copy would release the same reference a second time.
  InterfaceHolder(const InterfaceHolder&) = delete;
  InterfaceHolder& operator=(const InterfaceHolder&) = delete;
  ~InterfaceHolder() { Reset(); }

  // The query writes straight into held_, so the holder must be empty by then: a pointer already
  // there would be overwritten without its Release.
  void** out() { return reinterpret_cast<void**>(&held_); }
  Interface* get() const { return held_; }
  // Clearing the pointer after the release makes a second Reset, or the destructor after one, do
  // nothing.
  void Reset() {
    if (held_) held_->Release();
    held_ = nullptr;
  }

 private:
  Interface* held_ = nullptr;
};

// A filled slot owns one reference. Null is skipped on both sides, so the first Attach has nothing
// to release, and a null replacement simply empties the slot.
template <typename Interface>
void Hold(Interface*& slot, Interface* replacement) {
  if (slot) slot->Release();
  slot = replacement;
  if (slot) slot->AddRef();
}

}  // namespace

MoaUtils::~MoaUtils() {
  // The type is spelled out because Interface cannot be deduced from a bare nullptr.
  Hold<moa::IMoaAllocator>(allocator_, nullptr);
  Hold<moa::IMoaCallback>(callback_, nullptr);
}

void MoaUtils::Attach(moa::IMoaCallback* callback, moa::IMoaAllocator* allocator) {
  Hold(callback_, callback);
  Hold(allocator_, allocator);
}

// The auto return type is deduced from the body, so this definition must stand above the methods
// that call it. Being in this file and not the header, it can be instantiated only here.
template <typename Interface, typename Step>
auto MoaUtils::Through(Step step) const {
  using Answer = std::invoke_result_t<Step, Interface&>;
  // Destroyed after the step has produced its answer, so the release always follows the call. An
  // answer must therefore not refer to the interface itself.
  InterfaceHolder<Interface> held;
  // The order matters: no query without a callback, and the pointer is tested last, for a host
  // that answers kOk but hands out null.
  if (!callback_ || callback_->QueryInterface(&Interface::kId, held.out()) != moa::kOk || !held.get()) {
    // A result code has to report the failure, while another type has only its empty value to
    // give, such as false for ValueIsObject. The braces make the constant a moa::Result, since
    // every return must deduce the same type.
    if constexpr (std::is_same_v<Answer, moa::Result>) return moa::Result{moa::kNoSuchInterface};
    return Answer{};
  }
  return step(*held.get());
}

moa::Result MoaUtils::CreateInstance(const moa::Id& class_id, moa::IMoaMmXValue** out) const {
  *out = nullptr;
  // This call bypasses Through, so it needs its own test for a missing callback.
  if (!callback_) return moa::kNoSuchInterface;
  return callback_->CreateInstance(&class_id, &moa::IMoaMmXValue::kId, reinterpret_cast<void**>(out));
}

moa::Result MoaUtils::ValueToXValue(const moa::Value& value, moa::IMoaMmXValue** out) const {
  *out = nullptr;
  return Through<moa::IMoaObjectValues>([&](auto& objects) { return objects.ValueToXValue(&value, out); });
}

// Here out is not cleared: without the interface it keeps what the caller had in it, so read it
// only after kOk. The same holds for the methods below that make a value or fetch one from a list.
moa::Result MoaUtils::XValueToValue(moa::IMoaMmXValue* object, moa::Value* out) const {
  return Through<moa::IMoaObjectValues>([&](auto& objects) { return objects.XValueToValue(object, out); });
}

bool MoaUtils::ValueIsObject(const moa::Value& value) const {
  // The comparison turns the host's flag into a bool, which also makes a missing interface read as
  // "not an object".
  return Through<moa::IMoaObjectValues>([&](auto& objects) { return objects.ValueIsObject(&value) != 0; });
}

moa::Result MoaUtils::StringToSymbol(const char* name, moa::Symbol* out) const {
  *out = 0;
  return Through<moa::IMoaValues>([&](auto& values) { return values.StringToSymbol(name, out); });
}

moa::Symbol MoaUtils::Symbol(const char* name) const {
  moa::Symbol symbol = 0;
  const moa::Result result =
      Through<moa::IMoaValues>([&](auto& values) { return values.StringToSymbol(name, &symbol); });
  // The result decides, not the variable: whatever a failing host may have written to symbol is
  // dropped.
  return result == moa::kOk ? symbol : 0;
}

moa::Result MoaUtils::SymbolToString(moa::Symbol symbol, char* out, std::int32_t size) const {
  // With a size of 0 there is no byte to write. Otherwise the buffer already reads as empty text
  // if the host is never reached.
  if (size > 0) *out = '\0';
  return Through<moa::IMoaValues>([&](auto& values) { return values.SymbolToString(symbol, out, size); });
}

moa::Result MoaUtils::ValueType(const moa::Value& value, moa::ValueType* out) const {
  *out = moa::ValueType::kVoid;
  return Through<moa::IMoaValues>([&](auto& values) { return values.TypeOf(&value, out); });
}

moa::ValueType MoaUtils::TypeOf(const moa::Value& value) const {
  moa::ValueType type = moa::ValueType::kVoid;
  // As in Symbol, a type written by a call that failed is not passed on.
  return ValueType(value, &type) == moa::kOk ? type : moa::ValueType::kVoid;
}

moa::Result MoaUtils::ValueRelease(moa::Value* value) const {
  return Through<moa::IMoaValues>([&](auto& values) { return values.ValueRelease(value); });
}

moa::Result MoaUtils::ValueToInteger(const moa::Value& value, moa::Integer* out) const {
  *out = 0;
  return Through<moa::IMoaValues>([&](auto& values) { return values.ValueToInteger(&value, out); });
}

moa::Result MoaUtils::ValueToSymbol(const moa::Value& value, moa::Symbol* out) const {
  *out = 0;
  return Through<moa::IMoaValues>([&](auto& values) { return values.ValueToSymbol(&value, out); });
}

moa::Result MoaUtils::ValueToFloat(const moa::Value& value, double* out) const {
  *out = 0;
  return Through<moa::IMoaValues>([&](auto& values) { return values.ValueToFloat(&value, out); });
}

moa::Result MoaUtils::ValueStringLength(const moa::Value& value, std::int32_t* out) const {
  *out = 0;
  return Through<moa::IMoaValues>([&](auto& values) { return values.ValueStringLength(&value, out); });
}

// The caller gets the pointer after the interface that gave it has been let go;
// ValueReleaseStringPtr queries for IMoaValues afresh.
moa::Result MoaUtils::ValueToStringPtr(const moa::Value& value, const char** out) const {
  *out = nullptr;
  return Through<moa::IMoaValues>([&](auto& values) { return values.ValueToStringPtr(&value, out); });
}

moa::Result MoaUtils::ValueReleaseStringPtr(const moa::Value& value) const {
  return Through<moa::IMoaValues>([&](auto& values) { return values.ValueReleaseStringPtr(&value); });
}

moa::Result MoaUtils::IntegerToValue(moa::Integer integer, moa::Value* out) const {
  return Through<moa::IMoaValues>([&](auto& values) { return values.IntegerToValue(integer, out); });
}

moa::Result MoaUtils::SymbolToValue(moa::Symbol symbol, moa::Value* out) const {
  return Through<moa::IMoaValues>([&](auto& values) { return values.SymbolToValue(symbol, out); });
}

moa::Result MoaUtils::FloatToValue(double number, moa::Value* out) const {
  return Through<moa::IMoaValues>([&](auto& values) { return values.FloatToValue(number, out); });
}

moa::Result MoaUtils::StringToValue(const char* text, moa::Value* out) const {
  return Through<moa::IMoaValues>([&](auto& values) { return values.StringToValue(text, out); });
}

moa::Result MoaUtils::ListNew(moa::Value* out) const {
  return Through<moa::IMoaLists>([&](auto& lists) { return lists.ListNew(out); });
}

moa::Result MoaUtils::ListAppend(const moa::Value& list, const moa::Value& item) const {
  return Through<moa::IMoaLists>([&](auto& lists) { return lists.ListAppend(&list, &item); });
}

std::int32_t MoaUtils::ListCount(const moa::Value& list) const {
  return Through<moa::IMoaLists>([&](auto& lists) { return lists.ListCount(&list); });
}

// The position goes to the host as given, neither shifted nor checked against ListCount.
moa::Result MoaUtils::ListGetAt(const moa::Value& list, std::int32_t position, moa::Value* out) const {
  return Through<moa::IMoaLists>([&](auto& lists) { return lists.ListGetAt(&list, position, out); });
}

moa::Result MoaUtils::PropListNew(moa::Value* out) const {
  return Through<moa::IMoaLists>([&](auto& lists) { return lists.PropListNew(out); });
}

moa::Result MoaUtils::PropListAdd(const moa::Value& list, const moa::Value& key, const moa::Value& item) const {
  return Through<moa::IMoaLists>([&](auto& lists) { return lists.PropListAdd(&list, &key, &item); });
}

moa::Result MoaUtils::PropListGet(const moa::Value& list, const moa::Value& key, moa::Value* out) const {
  return Through<moa::IMoaLists>([&](auto& lists) { return lists.PropListGet(&list, &key, out); });
}

moa::Result MoaUtils::ValueToColor(const moa::Value& value, moa::Color* out) const {
  *out = {};
  return Through<moa::IMoaColors>([&](auto& colors) { return colors.ValueToColor(&value, out); });
}

}  // namespace quire::frame
