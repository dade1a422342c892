// What a plug-in declares of its one script class. The frame does the rest: entry points, registration, the life
// of its objects, the common members, name matching, argument reading and results.
#pragma once

#include <cstdint>
#include <span>

#include "frame/object.h"

namespace quire::frame {

class Call;

/// A property's read or a handler's call. It reads its arguments from `call` and answers through it; it throws
/// `Refusal` for arguments that it cannot use, and the library's exception for a library failure.
using Action = void (*)(Call& call);

/// How a property is read.
struct Reader {
  enum class Kind { kAction, kHandler, kConstant };

  constexpr Reader(Action action) : kind(Kind::kAction), action(action) {}  // NOLINT: a table's shorthand

  Kind kind;
  Action action = nullptr;
  const char* handler = nullptr;  ///< For `kHandler`: the handler that answers the read, given its index values.
  std::int32_t constant = 0;

 private:
  friend constexpr Reader ViaHandler(const char* handler);
  friend constexpr Reader Constant(std::int32_t value);
  constexpr Reader(Kind kind, const char* handler, std::int32_t constant)
      : kind(kind), handler(handler), constant(constant) {}
};

/// A property that the handler of that name answers, with the read's index values as its arguments.
constexpr Reader ViaHandler(const char* handler) { return {Reader::Kind::kHandler, handler, 0}; }
/// An enum constant.
constexpr Reader Constant(std::int32_t value) { return {Reader::Kind::kConstant, nullptr, value}; }

struct Property {
  const char* name;
  Reader read;
};

/// A settable property, which its handler sets: index values first, the new value last.
struct Assignment {
  const char* name;
  const char* handler;
};

struct Handler {
  const char* name;
  Action act;
};

/// What a class does with its wrapped object: the ownership contract that it picks (frame/contracts.h).
struct Contract {
  std::int32_t instance_size = kStandardSize;
  /// Gives a new object its wrapped object. The frame has set the field to null before: without `construct`, or
  /// when it makes nothing, the object holds nothing.
  void (*construct)(ScriptObject& object) = nullptr;
  void (*destroy)(ScriptObject& object) = nullptr;
  /// Answers nonzero when it could not take what it was given; the object then keeps what it held.
  moa::Result (*set_data)(ScriptObject& object, void* data) = nullptr;
};

/// The common properties that come before the class's own.
enum class CommonProperties {
  kAll,              ///< `IID`, `IID_ptr`, `Interface`, `DirectorCode`, `Pointer`, `Ppointer`.
  kWithoutPointers,  ///< The first four: the class has no pointers, or lists them itself among its own.
};

/// The common properties `Pointer` and `Ppointer`, for a class that compares them after its own
/// (`CommonProperties::kWithoutPointers`).
void Pointer(Call& call);
void Ppointer(Call& call);

// The lines of `Interface`, here and in every class's table, are the system's own text as its scripts know it:
// spelling, case and spacing stand as given, typos included ("+Directorcode", "OrederType"). Never mend them.
inline constexpr const char* kCommonLines[] = {"-Interface:STRING", "+Directorcode:STRING", "-Pointer:LONG_PTR",
                                               "-Ppointer:LONG_PTR", "-IID:GUID"};
inline constexpr const char* kCommonLinesWithoutPointers[] = {"-Interface:STRING", "+Directorcode:STRING", "-IID:GUID"};

/// A slot of the value interface that a class serves itself, given the slot's one value.
using ValueSlot = moa::Result (*)(moa::IMoaMmXValue& self, ScriptObject& object, const moa::Value* value);

struct Class {
  const char* name;
  moa::Id id;
  moa::Id registration_id;
  Contract contract;
  /// The lines of the class's part of `Interface`, its name first.
  std::span<const char* const> interface;
  /// The lines of the common part, after "common".
  std::span<const char* const> common_lines = kCommonLines;
  CommonProperties common_properties = CommonProperties::kAll;
  /// In the order in which they are compared, after the common ones.
  std::span<const Property> properties = {};
  std::span<const Assignment> assignments = {};
  std::span<const Handler> handlers = {};
  /// Whether an assignment to `DirectorCode` goes through the handler `SetDirectorCode`, rather than in place.
  bool director_code_by_handler = false;
  /// What slots 11 (`Delete`) and 13 (`Append`) of the value interface do, for a class that serves them; without
  /// one a slot answers `moa::kNotSupported`.
  ValueSlot delete_slot = nullptr;
  ValueSlot append_slot = nullptr;
};

/// The one class of this plug-in, which it defines.
extern const Class kThisClass;

/// A handler whose arguments cannot be used: it answers 0x800407E5.
struct Refusal {};

/// A member of an object that holds nothing: it answers VOID.
struct NothingHeld {};

}  // namespace quire::frame
