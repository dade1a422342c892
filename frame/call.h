// One property read or handler call, as a class's action sees it: its arguments and its result.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "frame/class.h"

namespace quire::frame {

/// Arguments count from 1, as a script writes them; a missing one reads as its default. Scalars of another type
/// take their defaults too. An object argument that a form needs and that is missing, is no script object or
/// holds nothing (a `Pointer` of 0) is refused.
class Call {
 public:
  Call(ScriptObject& object, std::span<const moa::Value> arguments, moa::Value& result)
      : object_(object), arguments_(arguments), result_(result) {}

  ScriptObject& object() const { return object_; }
  const MoaUtils& utils() const { return *object_.utils; }
  const char* director_code() const { return object_.director_code; }

  /// The wrapped object, which must be there: an object that holds nothing fails as the library does.
  template <typename Wrapped>
  Wrapped& wrapped() const {
    if (!object_.wrapped) NothingHeld();
    return *static_cast<Wrapped*>(object_.wrapped);
  }

  // Arguments.

  int count() const { return static_cast<int>(arguments_.size()); }
  bool has(int n) const { return n >= 1 && n <= count(); }
  const moa::Value& argument(int n) const { return arguments_[n - 1]; }
  /// VOID for a missing one.
  moa::ValueType TypeOf(int n) const;
  bool Is(int n, moa::ValueType type) const { return has(n) && TypeOf(n) == type; }

  /// Read only from an integer.
  std::int32_t Integer(int n, std::int32_t fallback = 0) const;
  /// Read from any value that the host can make an integer of.
  std::int32_t AnyInteger(int n, std::int32_t fallback = 0) const;
  /// Read from a float or an integer.
  double Number(int n, double fallback = 0.0) const;
  /// An integer, as the library's truth value: nonzero is true.
  bool Flag(int n, bool fallback = false) const { return Integer(n, fallback) != 0; }
  /// A string, in the library's narrow encoding; empty when missing.
  std::string Narrow(int n) const;
  /// A string, in the library's wide encoding; empty when missing.
  std::u16string Wide(int n) const;

  bool IsObject(int n) const;
  /// Whether argument `n` is an object of the class `id`.
  bool IsA(int n, const moa::Id& id) const;
  /// The class of argument `n`, or nothing.
  const moa::Id* ClassOf(int n) const;
  /// What argument `n` designates; refuses the call when there is none.
  void* Pointer(int n) const;
  /// The same after a class test.
  void* Pointer(int n, const moa::Id& id) const;
  /// Null where there is none: for an optional argument.
  void* OptionalPointer(int n) const;
  /// The first 32-bit word at an argument's `Pointer`: a library handle, whose kind the library checks.
  template <typename Handle>
  Handle HandleAt(int n) const {
    return *static_cast<const Handle*>(Pointer(n));
  }
  /// The same for an optional argument: the null handle where there is no object, or one that holds nothing.
  template <typename Handle>
  Handle OptionalHandleAt(int n) const {
    const void* pointer = OptionalPointer(n);
    return pointer ? *static_cast<const Handle*>(pointer) : Handle{};
  }

  [[noreturn]] static void Refuse() { throw Refusal{}; }

  // Results. Each replaces the one before.

  void Answer(std::int64_t integer) const;
  void Answer(int integer) const { Answer(std::int64_t{integer}); }
  void AnswerBool(bool truth) const { Answer(truth ? 1 : 0); }
  void Answer(double number) const;
  /// Host text, already in `director_code`.
  void AnswerHostText(const char* text) const;
  void AnswerNarrow(std::string_view text) const;
  void AnswerWide(std::u16string_view text) const;

  /// A new object of class `id`, handed `data` through its `SetData` after it has this object's character set. It
  /// is the result whatever its `SetData` answers (a class of ours that refuses keeps what it held); the result
  /// stays VOID only when the host makes none.
  void Hand(const moa::Id& id, const void* data) const { Offer(id, data); }
  /// `Hand`, answering whether the new object took `data`: false when the host made none or its `SetData` refused.
  /// A giver of something that the object was to own still owns it then.
  bool Offer(const moa::Id& id, const void* data) const;
  /// The same, but the object is made first and `ask` then asked for the data. Nothing is asked when the host
  /// makes no object; an exception from `ask` lets the object go, and the result stays VOID.
  template <typename Ask>
  bool HandMade(const moa::Id& id, Ask ask) const {
    moa::IMoaMmXValue* made = NewObject(id);
    if (!made) return false;
    try {
      return Deliver(made, ask());
    } catch (...) {
      made->Release();
      throw;
    }
  }
  /// A new object of class `id` that keeps what its constructor gave it.
  void HandNew(const moa::Id& id) const;

  moa::Value& result() const { return result_; }
  /// Whether there is a result.
  bool Answered() const { return result_.tag != 0 || result_.payload != 0; }

 private:
  [[noreturn]] static void NothingHeld();
  moa::IMoaMmXValue* NewObject(const moa::Id& id) const;
  /// Hands `data` to `made`, makes the result of it, and lets it go. Answers whether `made` took `data`.
  bool Deliver(moa::IMoaMmXValue* made, const void* data) const;
  /// The integer property `name` of argument `n`, which must be an object.
  moa::Integer IntegerProperty(int n, const char* name) const;
  void SetResult(moa::Value value) const;

  ScriptObject& object_;
  std::span<const moa::Value> arguments_;
  moa::Value& result_;
};

}  // namespace quire::frame
