/*
 * Turns the host's script values into C++ arguments and C++ results back into host values. Scalar
 * readers test the argument's type and fall back on a default, while the readers for required
 * pointers refuse the call. Results pass through SetResult, which releases the one before. An
 * object result is created first, given its data next, and then stored as the result, with its
 * creation reference released at the end.
 */
#include "frame/call.h"

#include "frame/string_converter.h"

namespace quire::frame {
namespace {

/// Lets go of a held interface on every path.
struct Held {
  moa::IMoaMmXValue* object = nullptr;
  ~Held() {
    if (object) object->Release();
  }
};

}  // namespace

// The qualified name is needed because inside the class the plain one means this method, not the
// exception type.
void Call::NothingHeld() { throw frame::NothingHeld{}; }

moa::ValueType Call::TypeOf(int n) const { return has(n) ? utils().TypeOf(argument(n)) : moa::ValueType::kVoid; }

std::int32_t Call::Integer(int n, std::int32_t fallback) const {
  // The type test comes first, so a float takes the fallback here even where AnyInteger would
  // convert it.
  return Is(n, moa::ValueType::kInteger) ? AnyInteger(n, fallback) : fallback;
}

std::int32_t Call::AnyInteger(int n, std::int32_t fallback) const {
  moa::Integer integer = 0;
  if (!has(n) || utils().ValueToInteger(argument(n), &integer) != moa::kOk) return fallback;
  // Keeps only the low 32 bits when the host's integer is wider.
  return static_cast<std::int32_t>(integer);
}

double Call::Number(int n, double fallback) const {
  const moa::ValueType type = TypeOf(n);
  double number = 0;
  if (type != moa::ValueType::kFloat && type != moa::ValueType::kInteger) return fallback;
  return utils().ValueToFloat(argument(n), &number) == moa::kOk ? number : fallback;
}

namespace {

/// The text of a string value, borrowed for as long as `use` runs.
template <typename Use>
auto WithText(const MoaUtils& utils, const moa::Value& value, Use use) {
  std::int32_t length = 0;
  const char* text = nullptr;
  utils.ValueStringLength(value, &length);
  utils.ValueToStringPtr(value, &text);
  // The view points into the host's string, so the conversion must finish before the release
  // below, and its result must own its text. A null pointer becomes an empty view.
  auto converted = use(std::string_view(text ? text : "", text ? length : 0));
  utils.ValueReleaseStringPtr(value);
  return converted;
}

}  // namespace

std::string Call::Narrow(int n) const {
  if (!Is(n, moa::ValueType::kString)) return {};
  return WithText(utils(), argument(n), [&](std::string_view text) { return ToNarrow(director_code(), text); });
}

std::u16string Call::Wide(int n) const {
  if (!Is(n, moa::ValueType::kString)) return {};
  return WithText(utils(), argument(n), [&](std::string_view text) { return ToWide(director_code(), text); });
}

bool Call::IsObject(int n) const { return has(n) && utils().ValueIsObject(argument(n)); }

moa::Integer Call::IntegerProperty(int n, const char* name) const {
  Held held;
  // A failed conversion and an unreadable property both give 0, which the callers turn into a null
  // pointer.
  if (utils().ValueToXValue(argument(n), &held.object) != moa::kOk || !held.object) return 0;
  moa::Value unread, value;
  moa::Integer integer = 0;
  if (held.object->GetProp(&unread, utils().Symbol(name), 0, nullptr, &value) == moa::kOk) {
    utils().ValueToInteger(value, &integer);
  }
  utils().ValueRelease(&value);
  return integer;
}

const moa::Id* Call::ClassOf(int n) const {
  if (!IsObject(n)) return nullptr;
  return reinterpret_cast<const moa::Id*>(IntegerProperty(n, "IID_ptr"));
}

bool Call::IsA(int n, const moa::Id& id) const {
  const moa::Id* found = ClassOf(n);
  // Compares the identifiers themselves, not their addresses, so separate copies of the same one
  // match.
  return found && *found == id;
}

void* Call::OptionalPointer(int n) const {
  return IsObject(n) ? reinterpret_cast<void*>(IntegerProperty(n, "Pointer")) : nullptr;
}

void* Call::Pointer(int n) const {
  void* pointer = OptionalPointer(n);
  if (!pointer) Refuse();
  return pointer;
}

void* Call::Pointer(int n, const moa::Id& id) const {
  // The class is tested first; an object of the right class that holds nothing is still refused by
  // the call below.
  if (!IsA(n, id)) Refuse();
  return Pointer(n);
}

// Takes over the value it is given: the caller must not release it afterwards.
void Call::SetResult(moa::Value value) const {
  if (Answered()) utils().ValueRelease(&result_);  // All zero is VOID: nothing held.
  result_ = value;
}

void Call::Answer(std::int64_t integer) const {
  moa::Value value;
  utils().IntegerToValue(static_cast<moa::Integer>(integer), &value);
  SetResult(value);
}

void Call::Answer(double number) const {
  moa::Value value;
  utils().FloatToValue(number, &value);
  SetResult(value);
}

void Call::AnswerHostText(const char* text) const {
  moa::Value value;
  utils().StringToValue(text, &value);
  SetResult(value);
}

// The converted temporary lives until the end of the full expression, so its pointer stays valid
// throughout the call.
void Call::AnswerNarrow(std::string_view text) const { AnswerHostText(FromNarrow(director_code(), text).c_str()); }

void Call::AnswerWide(std::u16string_view text) const { AnswerHostText(FromWide(director_code(), text).c_str()); }

// The caller owns the returned reference and must release it, which Deliver does through its
// guard.
moa::IMoaMmXValue* Call::NewObject(const moa::Id& id) const {
  moa::IMoaMmXValue* made = nullptr;
  if (utils().CreateInstance(id, &made) != moa::kOk || !made) return nullptr;
  // The new object has our character set, as the text stands, whatever it holds.
  moa::Value code;
  utils().StringToValue(director_code(), &code);
  made->SetProp(utils().Symbol("DirectorCode"), 0, nullptr, &code);
  utils().ValueRelease(&code);
  return made;
}

// The new object is the result whatever its `SetData` answers: a class of another plug-in may answer what it
// pleases, and one of ours that refuses keeps what it held.
bool Call::Deliver(moa::IMoaMmXValue* made, const void* data) const {
  Held held{made};
  // Null data skips SetData and counts as taken, so the object keeps what its constructor made.
  const bool taken = !data || made->SetData(const_cast<void*>(data)) == moa::kOk;
  moa::Value value;
  // Done while the guard still holds the object. If the conversion fails, the earlier result
  // stays, and the answer still tells only whether the data was taken.
  if (utils().XValueToValue(made, &value) == moa::kOk) SetResult(value);
  return taken;
}

bool Call::Offer(const moa::Id& id, const void* data) const {
  moa::IMoaMmXValue* made = NewObject(id);
  return made && Deliver(made, data);
}

void Call::HandNew(const moa::Id& id) const { Hand(id, nullptr); }

}  // namespace quire::frame
