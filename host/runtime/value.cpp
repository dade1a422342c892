/*
 * Makes, reads, shares and frees the contents of values. Texts, lists and, where a payload is too
 * narrow, floats live in a `Box` behind a count; plug-in objects keep their own count, and the
 * remaining types need none. The counts are plain integers, so values that share a box must stay
 * on one thread.
 */
#include "host/runtime/value.h"

#include <cmath>
#include <limits>

#include "host/runtime/list.h"

namespace quire::host {
namespace {

struct Counted {
  virtual ~Counted() = default;
  // Starts at 1 for the `Value` that is being made around the box, so that value must not add
  // another.
  std::size_t references = 1;
};

template <typename Content>
struct Box final : Counted {
  template <typename... Arguments>
  explicit Box(Arguments&&... arguments) : content(std::forward<Arguments>(arguments)...) {}

  Content content;
};

// Returns the base pointer on purpose: the payload must hold the address of the `Counted` part,
// because `BoxOf` casts it straight back to that type.
template <typename Content, typename... Arguments>
Counted* NewBox(Arguments&&... arguments) {
  return new Box<Content>(std::forward<Arguments>(arguments)...);
}

Counted* BoxOf(moa::Value raw) { return reinterpret_cast<Counted*>(raw.payload); }

// The cast is unchecked, so the caller must have tested the value's type.
template <typename Content>
Content& ContentOf(moa::Value raw) {
  return static_cast<Box<Content>*>(BoxOf(raw))->content;
}

}  // namespace

Value Value::Of(moa::IMoaMmXValue& object) {
  object.AddRef();
  return {Type::kObject, &object};
}

Value Value::Float(double number) {
  // Where pointers have 32 bits the number is boxed. Elsewhere its 64 bits go into the payload
  // unchanged, and copying it touches no count.
  if constexpr (kBoxedFloats) return {Type::kFloat, NewBox<double>(number)};
  return {Type::kFloat, static_cast<std::intptr_t>(std::bit_cast<std::int64_t>(number))};
}

Value Value::String(std::string text) { return {Type::kString, NewBox<std::string>(std::move(text))}; }

Value Value::EmptyList() { return {Type::kList, NewBox<List>()}; }

Value Value::EmptyPropList() { return {Type::kPropList, NewBox<List>()}; }

double Value::number() const {
  if (is(Type::kInteger)) return static_cast<double>(integer());
  return kBoxedFloats ? ContentOf<double>(raw_) : std::bit_cast<double>(std::int64_t{raw_.payload});
}

const std::string& Value::string() const { return ContentOf<std::string>(raw_); }

List& Value::list() const { return ContentOf<List>(raw_); }

bool Value::is_last_reference() const { return BoxOf(raw_)->references == 1; }

std::optional<moa::Integer> Value::ToInteger() const {
  if (is(Type::kInteger)) return integer();
  if (!is(Type::kFloat)) return std::nullopt;
  // The lowest integer is a power of two and so exact as a double, and its negation is the first
  // number too large. The highest integer might itself round up to that number, hence the strict
  // comparison. Halves round away from zero, 2.5 to 3 and -2.5 to -3, and NaN fails both
  // comparisons.
  constexpr auto kLowest = static_cast<double>(std::numeric_limits<moa::Integer>::min());
  const double rounded = std::round(number());
  if (rounded >= kLowest && rounded < -kLowest) return static_cast<moa::Integer>(rounded);
  return std::nullopt;
}

void Value::AddReference() const {
  if (is(Type::kObject)) {
    object().AddRef();
  } else {
    ++BoxOf(raw_)->references;
  }
}

void Value::DropReference() const {
  if (is(Type::kObject)) {
    object().Release();
  } else if (--BoxOf(raw_)->references == 0) {
    // The virtual destructor frees the right content, though only the base type is known here.
    delete BoxOf(raw_);
  }
}

}  // namespace quire::host
