// The script object on the host runtime: `new`, the slots that the frame answers itself, and a host that fails an
// allocation or the creation of an object, at every step of an object's life in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "frame/ids.h"
#include "host/runtime/equality.h"
#include "host/runtime/host.h"
#include "host/runtime/interface_ptr.h"
#include "tests/frame/host_double.h"

namespace quire::host {

void PrintTo(const Value& value, std::ostream* out) {
  switch (value.type()) {
    case Type::kInteger: *out << value.integer(); break;
    case Type::kFloat: *out << value.number(); break;
    case Type::kString: *out << '"' << value.string() << '"'; break;
    default: *out << "a value of type " << static_cast<int>(value.type());
  }
}

}  // namespace quire::host

namespace quire::testing {
namespace {

using host::Type;
using host::Value;

constexpr char kPDFRectText[] = "{69020FFB-255D-4E2C-9AF8-0DF1912A77D0}";

struct Answer {
  moa::Result code;
  Value value;
};

class ScriptObjectTest : public ::testing::Test {
 protected:
  ScriptObjectTest() {
    host.Load(QUIRE_PDFRECT_PLUGIN);
    host.Load(QUIRE_GUID_PLUGIN);
  }
  void TearDown() override { EXPECT_TRUE(host.PluginsInUse().empty()) << "an object outlived its test"; }

  moa::Symbol Symbol(const char* name) { return host.symbols().Intern(name); }

  Answer New() {
    Answer made{moa::kFailed, {}};
    made.code = host.New(*host.FindXtra("PDFRect"), made.value);
    return made;
  }

  Answer Get(moa::IMoaMmXValue& object, const char* name, const std::vector<Value>& indexes = {}) {
    const moa::Value unread{};
    moa::Value out{};
    const auto count = static_cast<std::int32_t>(indexes.size());
    const moa::Result code = object.GetProp(&unread, Symbol(name), count, count ? indexes[0].raw() : nullptr, &out);
    return {code, Value::Adopt(out)};
  }

  moa::Result Set(moa::IMoaMmXValue& object, const char* name, const Value& value) {
    return object.SetProp(Symbol(name), 0, nullptr, value.raw());
  }

  /// As the host calls a handler: argument 0 is the object itself.
  Answer Call(moa::IMoaMmXValue& object, const char* name, std::vector<Value> arguments) {
    arguments.insert(arguments.begin(), Value::Of(object));
    moa::CallRecord call = {.selector = Symbol(name),
                            .argument_count = static_cast<std::int32_t>(arguments.size()),
                            .arguments = arguments[0].raw()};
    const moa::Result code = object.CallHandler(&call);
    return {code, Value::Adopt(call.result)};
  }

  host::Host host;
  EntryPoints plugin{QUIRE_PDFRECT_PLUGIN};  // The same library as the host's: the same count of live objects.
};

// Only message 0, `new`, is served: it answers the object's value interface and releases argument 0, which the
// host hands over; any other message leaves the result and the argument alone.
TEST_F(ScriptObjectTest, CallServesOnlyNew) {
  for (const std::uint32_t selector : {0u, 1u, 7u}) {
    SCOPED_TRACE(selector);
    void* made = nullptr;
    ASSERT_EQ(host.CreateInstance(&ids::kPDFRect, &moa::IMoaMmXScript::kId, &made), moa::kOk);
    const host::InterfacePtr<moa::IMoaMmXScript> script(static_cast<moa::IMoaMmXScript*>(made));
    const Value argument = Value::String("me");
    moa::Value handed = Value(argument).Detach();  // A reference of its own, for `new` to release.
    moa::CallRecord call = {
        .selector = selector, .result = Value::Integer(42).Detach(), .argument_count = 1, .arguments = &handed};
    EXPECT_EQ(script->Call(&call), moa::kOk);
    const Value result = Value::Adopt(call.result);
    if (selector == 0) {
      void* own = nullptr;
      ASSERT_EQ(script->QueryInterface(&moa::IMoaMmXValue::kId, &own), moa::kOk);
      auto* value = static_cast<moa::IMoaMmXValue*>(own);
      const Value expected = Value::Of(*value);
      value->Release();
      EXPECT_EQ(result, expected);
      EXPECT_TRUE(argument.is_last_reference()) << "new releases argument 0";
    } else {
      EXPECT_EQ(result, Value::Integer(42));
      EXPECT_FALSE(argument.is_last_reference());
      Value::Adopt(handed);
    }
  }
}

TEST_F(ScriptObjectTest, UnsupportedSlotsAnswerNotSupported) {
  using Slot = moa::Result (*)(moa::IMoaMmXValue&, std::int32_t*);
  struct Case {
    int slot;
    Slot call;
    moa::Result answer;
    bool zeroes;  ///< Whether it writes 0 to its out.
  };
  const Case cases[] = {
      {4, [](moa::IMoaMmXValue& o, std::int32_t* n) { return o.Slot4(n); }, moa::kNotSupported, true},
      {5, [](moa::IMoaMmXValue& o, std::int32_t*) { return o.Slot5(nullptr, nullptr); }, moa::kNotSupported, false},
      {6, [](moa::IMoaMmXValue& o, std::int32_t* n) { return o.Slot6(nullptr, n); }, moa::kOk, true},
      {10, [](moa::IMoaMmXValue& o, std::int32_t*) { return o.Slot10(nullptr, nullptr); }, moa::kNotSupported, false},
      {11, [](moa::IMoaMmXValue& o, std::int32_t*) { return o.Delete(nullptr); }, moa::kNotSupported, false},
      {12, [](moa::IMoaMmXValue& o, std::int32_t*) { return o.Slot12(nullptr); }, moa::kNotSupported, false},
      {13, [](moa::IMoaMmXValue& o, std::int32_t*) { return o.Append(nullptr); }, moa::kNotSupported, false},
      {15, [](moa::IMoaMmXValue& o, std::int32_t*) { return o.Slot15(nullptr, nullptr); }, moa::kNotSupported, false},
      {18, [](moa::IMoaMmXValue& o, std::int32_t* n) { return o.Slot18(n); }, moa::kNotSupported, true},
      {19, [](moa::IMoaMmXValue& o, std::int32_t*) { return o.Slot19(nullptr); }, moa::kNotSupported, false},
      {20, [](moa::IMoaMmXValue& o, std::int32_t*) { return o.Slot20(nullptr); }, moa::kNotSupported, false},
  };
  const Answer rect = New();
  ASSERT_EQ(rect.code, moa::kOk);
  for (const Case& slot : cases) {
    std::int32_t count = -1;
    EXPECT_EQ(slot.call(rect.value.object(), &count), slot.answer) << "slot " << slot.slot;
    EXPECT_EQ(count, slot.zeroes ? 0 : -1) << "slot " << slot.slot;
  }
}

// File serves slots 11 and 13 itself, through handlers "delete" and "append" that it does not have.
TEST_F(ScriptObjectTest, FileServesDeleteAndAppendThroughItsHandlers) {
  host.Load(QUIRE_FILE_PLUGIN);
  Value file;
  ASSERT_EQ(host.New(*host.FindXtra("File"), file), moa::kOk);
  const Value item = Value::Integer(1);
  EXPECT_EQ(file.object().Delete(item.raw()), moa::kNoSuchHandler);
  EXPECT_EQ(file.object().Append(item.raw()), moa::kNoSuchHandler);
}

TEST_F(ScriptObjectTest, GetPropRefAnswersAsGetProp) {
  const Answer rect = New();
  ASSERT_EQ(rect.code, moa::kOk);
  moa::IMoaMmXValue& object = rect.value.object();
  ASSERT_EQ(Set(object, "X1", Value::Float(1.5)), moa::kOk);
  const Value indexes[] = {Value::Integer(1), Value::Integer(2), Value::Integer(3)};
  const std::pair<const char*, std::int32_t> reads[] = {
      {"X1", 0}, {"IID_ptr", 0}, {"Pointer", 0}, {"DirectorCode", 0}, {"Widht", 0}, {"X1", 3},
  };
  for (const auto& [name, count] : reads) {
    const moa::Value unread{};
    moa::Value by_value{}, by_reference{};
    const moa::Result code = object.GetProp(&unread, Symbol(name), count, indexes[0].raw(), &by_value);
    EXPECT_EQ(object.GetPropRef(&unread, Symbol(name), count, indexes[0].raw(), &by_reference), code) << name;
    EXPECT_EQ(Value::Adopt(by_reference), Value::Adopt(by_value)) << name;
  }
}

TEST_F(ScriptObjectTest, RepresentationsNameTheClass) {
  const Answer rect = New();
  ASSERT_EQ(rect.code, moa::kOk);
  moa::IMoaMmXValue& object = rect.value.object();
  moa::Value text{};
  EXPECT_EQ(object.StringRep(&text), moa::kOk);
  // The interface object's address, as a signed 32-bit number: on a 64-bit host, its lower half.
  const auto address = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&object));
  EXPECT_EQ(Value::Adopt(text), Value::String("< PDFRect " + std::to_string(address) + ">"));
  moa::Symbol symbol = 0;
  EXPECT_EQ(object.SymbolRep(&symbol), moa::kOk);
  EXPECT_EQ(symbol, Symbol("PDFRect"));
}

// The plug-in counts interface objects, not script objects: it stays in use until the last of them goes.
TEST_F(ScriptObjectTest, InUseWhileAnyInterfaceObjectLives) {
  EXPECT_EQ(plugin.can_unload_now(), moa::kOk);
  Answer rect = New();
  ASSERT_EQ(rect.code, moa::kOk);
  EXPECT_EQ(plugin.can_unload_now(), moa::kStillInUse);
  void* made = nullptr;
  ASSERT_EQ(rect.value.object().QueryInterface(&moa::IMoaMmXScript::kId, &made), moa::kOk);
  auto* script = static_cast<moa::IMoaMmXScript*>(made);
  rect.value = Value();
  EXPECT_EQ(plugin.can_unload_now(), moa::kStillInUse);
  script->Release();
  EXPECT_EQ(plugin.can_unload_now(), moa::kOk);
}

/// What became of the steps of one object's life that hand out objects.
struct Life {
  moa::Result made = moa::kOk;
  bool handed_rect = false;
  bool handed_guid = false;
};

class FailingHostTest : public ScriptObjectTest {
 protected:
  /// An object is made, assigned and read, asked for an object of its own class and one of another, and let go.
  /// Whatever fails, each step answers a code or VOID, and what was made works.
  Life Live(moa::Result failure) {
    Life life;
    Answer rect = New();
    life.made = rect.code;
    if (rect.code != moa::kOk) {
      EXPECT_EQ(rect.code, failure);
      EXPECT_TRUE(rect.value.is(Type::kVoid));
      return life;
    }
    moa::IMoaMmXValue& object = rect.value.object();
    EXPECT_EQ(Set(object, "X1", Value::Float(2.5)), moa::kOk);
    const Answer x1 = Get(object, "X1");
    EXPECT_EQ(x1.code, moa::kOk);
    EXPECT_EQ(x1.value, Value::Float(2.5));

    const Answer made =
        Call(object, "New", {Value::Integer(1), Value::Integer(2), Value::Integer(3), Value::Integer(4)});
    EXPECT_EQ(made.code, moa::kOk);
    life.handed_rect = made.value.is(Type::kObject);
    if (life.handed_rect) {
      EXPECT_EQ(Get(made.value.object(), "X2").value, Value::Float(3));
    } else {
      EXPECT_TRUE(made.value.is(Type::kVoid));
    }

    const Answer iid = Get(object, "IID");
    EXPECT_EQ(iid.code, moa::kOk);
    life.handed_guid = iid.value.is(Type::kObject);
    if (life.handed_guid) {
      EXPECT_EQ(Get(iid.value.object(), "String").value, Value::String(kPDFRectText));
    } else {
      EXPECT_TRUE(iid.value.is(Type::kVoid));
    }
    return life;
  }

  /// Fails the first attempt, then the second, and so on, until a life makes fewer attempts than the one that is
  /// to fail. Each step must have met its failure at least once.
  void FailEachAttemptInTurn(host::Fault& fault, moa::Result failure) {
    bool failed_to_make = false, rect_void = false, guid_void = false;
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE("attempt " + std::to_string(nth) + " fails");
      fault.Arm(nth);
      const Life life = Live(failure);
      const bool struck = !fault.armed();
      fault.Arm(0);
      EXPECT_TRUE(host.PluginsInUse().empty()) << "an object outlived its failure";
      if (!struck) {
        EXPECT_TRUE(life.made == moa::kOk && life.handed_rect && life.handed_guid);
        break;
      }
      failed_to_make |= life.made != moa::kOk;
      rect_void |= life.made == moa::kOk && !life.handed_rect;
      guid_void |= life.made == moa::kOk && !life.handed_guid;
      ASSERT_LT(nth, 1000) << "the attempts do not end";
    }
    EXPECT_TRUE(failed_to_make && rect_void && guid_void);
  }
};

TEST_F(FailingHostTest, NoMemory) { FailEachAttemptInTurn(host.allocation_fault(), moa::kOutOfMemory); }

TEST_F(FailingHostTest, NoResultObject) { FailEachAttemptInTurn(host.creation_fault(), moa::kFailed); }

}  // namespace
}  // namespace quire::testing
