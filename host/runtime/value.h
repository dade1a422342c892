// A script's value.
#pragma once

#include <bit>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "moa/plugin.h"

namespace quire::host {

class List;
struct Xtra;

/// The types that plug-ins know, under the same numbers, and one that they do not.
enum class Type {
  kVoid = static_cast<int>(moa::ValueType::kVoid),
  kInteger = static_cast<int>(moa::ValueType::kInteger),
  kSymbol = static_cast<int>(moa::ValueType::kSymbol),
  kString = static_cast<int>(moa::ValueType::kString),
  kObject = static_cast<int>(moa::ValueType::kObject),
  kFloat = static_cast<int>(moa::ValueType::kFloat),
  kList = static_cast<int>(moa::ValueType::kList),
  kPropList = static_cast<int>(moa::ValueType::kPropList),
  kColor = static_cast<int>(moa::ValueType::kColor),
  kXtra,
};

/// A `moa::Value` that owns one reference to what it designates. Copies share their text, list or object.
class Value {
 public:
  Value() = default;
  Value(const Value& other) : raw_(other.raw_) {
    if (is_counted()) AddReference();
  }
  Value(Value&& other) noexcept : raw_(other.Detach()) {}
  Value& operator=(Value other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }
  ~Value() {
    if (is_counted()) DropReference();
  }

  static Value Integer(moa::Integer integer) { return {Type::kInteger, integer}; }
  static Value Symbol(moa::Symbol symbol) { return {Type::kSymbol, static_cast<std::intptr_t>(symbol)}; }
  static Value Color(moa::Color color) { return {Type::kColor, std::bit_cast<std::int32_t>(color)}; }
  static Value Of(const Xtra& xtra) { return {Type::kXtra, &xtra}; }
  static Value Of(moa::IMoaMmXValue& object);
  static Value Float(double number);
  static Value String(std::string text);
  static Value EmptyList();
  static Value EmptyPropList();

  /// Takes over the reference that `raw` holds.
  static Value Adopt(moa::Value raw) { return {static_cast<Type>(raw.tag), raw.payload}; }
  /// A value that stays its owner's.
  static const Value& View(const moa::Value* raw) { return *reinterpret_cast<const Value*>(raw); }
  /// Hands the reference to the caller, and leaves VOID.
  moa::Value Detach() { return std::exchange(raw_, {}); }

  /// For lending to a plug-in. An array of values serves as an array of `moa::Value`.
  moa::Value* raw() { return &raw_; }
  const moa::Value* raw() const { return &raw_; }

  Type type() const { return static_cast<Type>(raw_.tag); }
  bool is(Type wanted) const { return type() == wanted; }
  bool is_number() const { return is(Type::kInteger) || is(Type::kFloat); }
  bool is_list() const { return is(Type::kList) || is(Type::kPropList); }

  // Each of these needs a value of its type.
  moa::Integer integer() const { return raw_.payload; }
  moa::Symbol symbol() const { return static_cast<moa::Symbol>(raw_.payload); }
  moa::Color color() const { return std::bit_cast<moa::Color>(static_cast<std::int32_t>(raw_.payload)); }
  const Xtra& xtra() const { return *reinterpret_cast<const Xtra*>(raw_.payload); }
  moa::IMoaMmXValue& object() const { return *reinterpret_cast<moa::IMoaMmXValue*>(raw_.payload); }
  double number() const;
  const std::string& string() const;
  List& list() const;
  /// Whether the list ends with this value.
  bool is_last_reference() const;

  /// A number, rounded. Nothing for any other value, or for one beyond the integers' range.
  std::optional<moa::Integer> ToInteger() const;

 private:
  /// Where a float does not fit the payload, it lives on the heap as texts and lists do.
  static constexpr bool kBoxedFloats = sizeof(double) > sizeof(std::intptr_t);

  Value(Type type, std::intptr_t payload) : raw_{static_cast<std::intptr_t>(type), payload} {}
  Value(Type type, const void* address) : Value(type, reinterpret_cast<std::intptr_t>(address)) {}

  bool is_counted() const {
    return is(Type::kString) || is(Type::kObject) || is_list() || (kBoxedFloats && is(Type::kFloat));
  }
  void AddReference() const;
  void DropReference() const;

  moa::Value raw_;
};
static_assert(std::is_standard_layout_v<Value> && sizeof(Value) == sizeof(moa::Value));

}  // namespace quire::host
