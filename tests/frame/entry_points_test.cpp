// The five entry points, the interface objects and registration, seen from a host that counts every reference
// and every block that the plug-in takes from it.
#include <gtest/gtest.h>

#include <new>

#include "frame/ids.h"
#include "frame/object.h"
#include "tests/frame/host_double.h"

namespace quire::testing {
namespace {

// Calls the entry points of the PDFRect plug-in directly, with the counting doubles standing in
// for the host. A test asks for a class's instance size, builds an `Object` of that size, asks for
// an interface object on it and releases that before the `Object` goes. Every `Object` in a test
// points at the fixture's one callback and one allocator, so the three reference counts and the
// block map show what the plug-in holds at each step.
constexpr moa::Id kRegistration = "C41FD21D-5161-42D0-9719-9DE060AF0EF3";
constexpr moa::Id kUnknown = "01234567-89AB-CDEF-0123-456789ABCDEF";
constexpr std::uint32_t kVersion = 0x0B0000C0;

class EntryPointsTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the library is still loaded when it is
  // asked.
  void TearDown() override { EXPECT_EQ(plugin.can_unload_now(), moa::kOk) << "an interface object outlived its test"; }

  // A failed call leaves the size at 0 and lets the test go on; `Object` then raises its block to
  // the size of the header.
  std::int32_t InstanceSize(const moa::Id& class_id) {
    std::int32_t size = 0;
    moa::ObjectInitProc on_init = nullptr;
    moa::ObjectFreeProc on_free = nullptr;
    EXPECT_EQ(plugin.get_class_form(&class_id, &size, &on_init, &on_free), moa::kOk);
    return size;
  }

  /// One interface object of a new object of the class; the test releases it.
  moa::IMoaUnknown* Make(Object& object, const moa::Id& class_id, const moa::Id& interface_id) {
    void* made = nullptr;
    EXPECT_EQ(plugin.get_interface(object.header(), &class_id, &interface_id, &made), moa::kOk);
    return static_cast<moa::IMoaUnknown*>(made);
  }

  // Declared first and so destroyed last: the library stays loaded until the callback and the
  // allocator are gone.
  EntryPoints plugin{QUIRE_PDFRECT_PLUGIN};
  Callback callback;
  Allocator allocator;
};

TEST_F(EntryPointsTest, ClassInfoListsEachClassThenItsInterfaces) {
  moa::ClassInfo* table = nullptr;
  ASSERT_EQ(plugin.get_class_info(&allocator, &table), moa::kOk);
  ASSERT_NE(table, nullptr);
  // Five rows and a closing one of zero ids: 5 + 1 = 6. `at` throws, and so fails the test, if the
  // table is not a block of this allocator.
  EXPECT_EQ(allocator.blocks.at(table), 6 * sizeof(moa::ClassInfo));
  // The order counts, since rows are compared by index. A class form row carries interface version
  // 1, the interface rows `kVersion`.
  const moa::ClassInfo rows[] = {
      {kRegistration, kVersion, moa::ClassInfo::kClassForm, 1},
      {kRegistration, kVersion, moa::IMoaRegister::kId, kVersion},
      {ids::kPDFRect, kVersion, moa::ClassInfo::kClassForm, 1},
      {ids::kPDFRect, kVersion, moa::IMoaMmXScript::kId, kVersion},
      {ids::kPDFRect, kVersion, moa::IMoaMmXValue::kId, kVersion},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(table[i].class_id, rows[i].class_id) << "row " << i;
    EXPECT_EQ(table[i].class_version, rows[i].class_version) << "row " << i;
    EXPECT_EQ(table[i].interface_id, rows[i].interface_id) << "row " << i;
    EXPECT_EQ(table[i].interface_version, rows[i].interface_version) << "row " << i;
  }
  EXPECT_EQ(table[5].class_id, moa::Id());
  EXPECT_EQ(table[5].interface_id, moa::Id());
  // The table is the caller's to free, through the allocator that it passed in.
  allocator.Free(table);

  // A single refusal must end the call: a second request would succeed and answer `kOk`.
  allocator.failures = 1;
  // Starts as a non-null address, so that the null expected below proves that the entry point
  // cleared it.
  table = reinterpret_cast<moa::ClassInfo*>(&allocator);
  EXPECT_EQ(plugin.get_class_info(&allocator, &table), moa::kOutOfMemory);
  EXPECT_EQ(table, nullptr);
}

TEST_F(EntryPointsTest, ClassFormsAnswerOnlyForTheTwoClasses) {
  struct Case {
    moa::Id class_id;
    moa::Result answer;
    std::int32_t size;
  };
  const Case cases[] = {
      {kRegistration, moa::kOk, sizeof(moa::ObjectHeader)},  // 24 bytes where layouts are exact
      {ids::kPDFRect, moa::kOk, frame::kStandardSize},
      {kUnknown, moa::kNoSuchClass, -1},
      {moa::Id(), moa::kNoSuchClass, -1},
  };
  for (const Case& form : cases) {
    std::int32_t size = -1;
    moa::ObjectInitProc on_init = nullptr;
    moa::ObjectFreeProc on_free = nullptr;
    EXPECT_EQ(plugin.get_class_form(&form.class_id, &size, &on_init, &on_free), form.answer);
    EXPECT_EQ(size, form.size);
    if (form.answer != moa::kOk) {
      EXPECT_TRUE(!on_init && !on_free) << "a refused form fills nothing";
      continue;
    }
    ASSERT_TRUE(on_init && on_free);
    Object object(size, callback, allocator);
    EXPECT_EQ(on_init(object.header()), moa::kOk);
    on_free(object.header());
    // The counts are unsigned, so one release too many turns 0 into 4294967295 and shows just as a
    // leak does.
    EXPECT_EQ(object.references + callback.references + allocator.references, 0u);
    EXPECT_TRUE(allocator.blocks.empty());
  }
}

TEST_F(EntryPointsTest, NoInterfaceOutsideTheTable) {
  struct Case {
    moa::Id class_id;
    moa::Id interface_id;
  };
  // Both classes are real in the first four rows, but paired with an interface that their rows do
  // not list, `IMoaUnknown` included; the last row has an unknown class.
  const Case cases[] = {
      {kRegistration, moa::IMoaMmXValue::kId}, {kRegistration, moa::IMoaMmXScript::kId},
      {ids::kPDFRect, moa::IMoaRegister::kId}, {ids::kPDFRect, moa::IMoaUnknown::kId},
      {kUnknown, moa::IMoaMmXValue::kId},
  };
  Object object(InstanceSize(ids::kPDFRect), callback, allocator);
  for (const Case& wanted : cases) {
    void* made = nullptr;
    EXPECT_EQ(plugin.get_interface(object.header(), &wanted.class_id, &wanted.interface_id, &made),
              moa::kNoSuchInterface);
    EXPECT_EQ(made, nullptr);
  }
  // Checked once after the loop, so it covers all five refusals: none may keep a reference or a
  // block.
  EXPECT_EQ(object.references, 0u);
  EXPECT_TRUE(allocator.blocks.empty());

  // Refused even for a class that the table lists.
  void* factory = nullptr;
  EXPECT_EQ(plugin.get_class_object(&ids::kPDFRect, &moa::IMoaUnknown::kId, &factory), moa::kNoSuchClass);
}

// Each interface object holds one reference to its object for each of its own, and one for as long as it exists;
// it lives in a block of the object's allocator and counts as a live object of the plug-in.
TEST_F(EntryPointsTest, InterfaceObjectsCountTheirReferencesAndTheirObjects) {
  struct Case {
    moa::Id class_id;
    moa::Id interface_id;
    bool attaches;  ///< Whether it is the script object, which holds the callback and the allocator.
  };
  const Case cases[] = {
      {kRegistration, moa::IMoaRegister::kId, false},
      {ids::kPDFRect, moa::IMoaMmXScript::kId, false},
      {ids::kPDFRect, moa::IMoaMmXValue::kId, true},
  };
  for (const Case& wanted : cases) {
    SCOPED_TRACE(::testing::PrintToString(wanted.interface_id));
    Object object(InstanceSize(wanted.class_id), callback, allocator);
    moa::IMoaUnknown* made = Make(object, wanted.class_id, wanted.interface_id);
    ASSERT_NE(made, nullptr);
    const std::uint32_t held = wanted.attaches ? 1 : 0;
    // One reference for the interface object's existence and one for its first reference. The
    // count then goes to 3 with `AddRef`, back to 2 with the first `Release`, and to 0 with the
    // last, which gives up both.
    EXPECT_EQ(object.references, 2u);
    EXPECT_EQ(allocator.blocks.size(), 1u);
    EXPECT_EQ(callback.references, held);
    EXPECT_EQ(allocator.references, held);
    EXPECT_EQ(plugin.can_unload_now(), moa::kStillInUse);

    EXPECT_EQ(made->AddRef(), 2u);
    EXPECT_EQ(object.references, 3u);
    void* other = nullptr;
    // The double refuses every interface but records the id, so an interface object that answered
    // by itself would leave `asked` empty.
    EXPECT_EQ(made->QueryInterface(&moa::IMoaMmXScript::kId, &other), moa::kNoSuchInterface);
    ASSERT_EQ(object.asked.size(), 1u);
    EXPECT_EQ(object.asked[0], moa::IMoaMmXScript::kId) << "QueryInterface goes to the object";
    EXPECT_EQ(made->Release(), 1u);
    EXPECT_EQ(object.references, 2u);
    EXPECT_EQ(plugin.can_unload_now(), moa::kStillInUse);

    EXPECT_EQ(made->Release(), 0u);
    EXPECT_EQ(object.references, 0u);
    EXPECT_TRUE(allocator.blocks.empty());
    EXPECT_EQ(callback.references + allocator.references, 0u);
    EXPECT_EQ(plugin.can_unload_now(), moa::kOk);
  }
}

// At namespace scope because a `std::new_handler` is a plain function pointer: the lambda below
// can capture nothing.
int new_handler_calls = 0;

// An allocator that fails is asked again after each call of the process's out-of-memory handler; without one, the
// interface object is not made.
#ifdef _WIN32
constexpr bool kRunTimeIsShared = false;
#else
constexpr bool kRunTimeIsShared = true;
#endif

TEST_F(EntryPointsTest, FailingAllocationsGoThroughTheOutOfMemoryHandler) {
  struct Case {
    int failures;
    std::new_handler handler;
    moa::Result answer;
    int handler_calls;
  };
  // In the second row, requests 1 and 2 fail, each followed by a handler call, and request 3
  // succeeds: two calls. In the first, one failure without a handler ends the attempt.
  const Case cases[] = {
      {1, nullptr, moa::kOutOfMemory, 0},
      {2, [] { ++new_handler_calls; }, moa::kOk, 2},
  };
  for (const Case& attempt : cases) {
    // On Windows every DLL has a C++ run-time of its own, and with it a handler of its own: ours never reaches it.
    if (kRunTimeIsShared == false && attempt.handler) continue;
    Object object(InstanceSize(ids::kPDFRect), callback, allocator);
    // `Object` takes its own block from `malloc`, not from this allocator, so the failures fall on
    // the plug-in's requests alone.
    allocator.failures = attempt.failures;
    new_handler_calls = 0;
    const std::new_handler before = std::set_new_handler(attempt.handler);
    void* made = &object;
    const moa::Result answer = plugin.get_interface(object.header(), &ids::kPDFRect, &moa::IMoaMmXValue::kId, &made);
    // Restored before the checks, so that no allocation of the test's own can reach the counting
    // handler.
    std::set_new_handler(before);
    EXPECT_EQ(answer, attempt.answer);
    EXPECT_EQ(new_handler_calls, attempt.handler_calls);
    if (answer != moa::kOk) {
      EXPECT_EQ(made, nullptr);
      // A failed creation must also give back whatever it had taken up to then.
      EXPECT_EQ(object.references + callback.references + allocator.references, 0u);
      EXPECT_EQ(plugin.can_unload_now(), moa::kOk);
    } else {
      static_cast<moa::IMoaUnknown*>(made)->Release();
    }
    EXPECT_TRUE(allocator.blocks.empty());
  }
}

// Registration adds one registry entry for the script class, then stores the message table in it; a refused entry
// stops it with the cache's code. The entry stays the host's.
TEST_F(EntryPointsTest, RegisterPublishesTheMessageTable) {
  struct Case {
    moa::Result cache;
    moa::Result entry;
    moa::Result answer;
  };
  // The second row has the cache accept and the entry refuse the message table, so the answer is
  // the entry's code; in the third the cache itself refuses.
  const Case cases[] = {
      {moa::kOk, moa::kOk, moa::kOk},
      {moa::kOk, moa::kOutOfMemory, moa::kOutOfMemory},
      {moa::kFailed, moa::kOk, moa::kFailed},
  };
  for (const Case& attempt : cases) {
    Object object(InstanceSize(kRegistration), callback, allocator);
    auto* registrar = static_cast<moa::IMoaRegister*>(Make(object, kRegistration, moa::IMoaRegister::kId));
    ASSERT_NE(registrar, nullptr);
    RegistrationCache cache;
    Dictionary plugin_dictionary;
    cache.answer = attempt.cache;
    cache.entry.answer = attempt.entry;

    EXPECT_EQ(registrar->Register(&cache, &plugin_dictionary), attempt.answer);
    // One request in every case: the registration class gets no entry of its own.
    ASSERT_EQ(cache.requests.size(), 1u);
    EXPECT_EQ(cache.requests[0].plugin, &plugin_dictionary);
    EXPECT_EQ(cache.requests[0].class_id, ids::kPDFRect);
    EXPECT_EQ(cache.requests[0].interface_id, moa::IMoaMmXScript::kId);
    // `Put` records its arguments before it answers, so the entry is there to check even in the
    // row where it refuses.
    if (attempt.cache == moa::kOk) {
      ASSERT_EQ(cache.entry.entries.size(), 1u);
      const Dictionary::Entry& entry = cache.entry.entries[0];
      EXPECT_EQ(entry.type, 9);
      EXPECT_EQ(entry.text, "xtra PDFRect\nnew object me\n");
      // The size is 0 although the text has 27 characters; the double reads it up to its
      // terminating null.
      EXPECT_EQ(entry.size, 0);
      EXPECT_EQ(entry.key, "msgTable");
    } else {
      EXPECT_TRUE(cache.entry.entries.empty()) << "no second step after a refusal";
    }
    // The plug-in's own dictionary is only passed on to the cache; nothing is stored in it.
    EXPECT_TRUE(plugin_dictionary.entries.empty());
    EXPECT_EQ(cache.entry.references + cache.references + plugin_dictionary.references, 0u);
    // Must come before the end of the iteration, which destroys the `Object` that this release
    // still calls.
    registrar->Release();
  }
}

}  // namespace
}  // namespace quire::testing
