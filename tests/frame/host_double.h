// A host of the tests' own, which counts every reference and every block that a plug-in takes from it, and
// fails on demand. It offers no value interfaces: what needs them runs on the host runtime instead.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "host/platform/shared_library.h"
#include "host/runtime/allocator.h"
#include "moa/plugin.h"

namespace moa {

inline void PrintTo(const Id& id, std::ostream* out) {
  *out << std::hex << id.data1 << '-' << id.data2 << '-' << id.data3 << '-';
  for (const std::uint8_t byte : id.data4) *out << static_cast<int>(byte) << ' ';
  *out << std::dec;
}

}  // namespace moa

namespace quire::testing {

/// An interface that counts the references that it is given, and answers no other.
template <typename Interface>
class Counted : public Interface {
 public:
  moa::Result MOA_CALL QueryInterface(const moa::Id* interface_id, void** out) override {
    asked.push_back(*interface_id);
    *out = nullptr;
    return moa::kNoSuchInterface;
  }
  std::uint32_t MOA_CALL AddRef() override { return ++references; }
  std::uint32_t MOA_CALL Release() override { return --references; }

  /// Beyond the one that the test itself holds.
  std::uint32_t references = 0;
  std::vector<moa::Id> asked;
};

/// Knows every block that it has handed out and not got back.
class Allocator final : public Counted<moa::IMoaAllocator> {
 public:
  void* MOA_CALL Allocate(std::uint32_t size) override {
    if (failures > 0) {
      --failures;
      return nullptr;
    }
    void* block = host::Unset(std::malloc(size), size);
    blocks[block] = size;
    return block;
  }
  void MOA_CALL Free(void* block) override {
    blocks.erase(block);
    std::free(block);
  }

  /// How many of the next requests fail.
  int failures = 0;
  std::map<void*, std::uint32_t> blocks;
};

class Callback final : public Counted<moa::IMoaCallback> {
 public:
  moa::Result MOA_CALL CreateInstance(const moa::Id*, const moa::Id*, void** out) override {
    *out = nullptr;
    return moa::kFailed;
  }
};

/// The host's part of an object of a plug-in's class: its references, and an unset block of the class's instance
/// size that starts with the header. The block is never smaller than the header, so that a class whose size is
/// too small fails its test rather than the process.
class Object final : public Counted<moa::IMoaUnknown> {
 public:
  Object(std::int32_t instance_size, Callback& callback, Allocator& allocator)
      : block_(Unset(std::max<std::size_t>(instance_size, sizeof(moa::ObjectHeader)))),
        header_(new (block_) moa::ObjectHeader{.self = this, .callback = &callback, .allocator = &allocator}) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() { std::free(block_); }

  moa::ObjectHeader* header() const { return header_; }

 private:
  static void* Unset(std::size_t size) { return host::Unset(std::malloc(size), size); }

  void* block_;
  moa::ObjectHeader* header_;
};

/// A registry entry, or the dictionary of the plug-in itself: it keeps what it is given.
class Dictionary final : public Counted<moa::IMoaDictionary> {
 public:
  struct Entry {
    std::int32_t type;
    std::string text;
    std::int32_t size;
    std::string key;
  };

  moa::Result MOA_CALL Put(std::int32_t type, const void* data, std::int32_t size, const char* key) override {
    entries.push_back({type, static_cast<const char*>(data), size, key});
    return answer;
  }

  moa::Result answer = moa::kOk;
  std::vector<Entry> entries;
};

class RegistrationCache final : public Counted<moa::IMoaRegistrationCache> {
 public:
  struct Request {
    moa::IMoaDictionary* plugin;
    moa::Id class_id;
    moa::Id interface_id;
  };

  /// Hands out the entry even when it fails, so that a plug-in that went on would show.
  moa::Result MOA_CALL AddRegistryEntry(moa::IMoaDictionary* plugin, const moa::Id* class_id,
                                        const moa::Id* interface_id, moa::IMoaDictionary** out) override {
    requests.push_back({plugin, *class_id, *interface_id});
    *out = &entry;
    return answer;
  }

  moa::Result answer = moa::kOk;
  std::vector<Request> requests;
  Dictionary entry;
};

/// The five entry points of a plug-in file.
struct EntryPoints {
  explicit EntryPoints(const std::filesystem::path& file)
      : library(file),
        get_class_info(library.Find<decltype(moa::DllGetClassInfo)>("DllGetClassInfo")),
        get_class_form(library.Find<decltype(moa::DllGetClassForm)>("DllGetClassForm")),
        get_interface(library.Find<decltype(moa::DllGetInterface)>("DllGetInterface")),
        get_class_object(library.Find<decltype(moa::DllGetClassObject)>("DllGetClassObject")),
        can_unload_now(library.Find<decltype(moa::DllCanUnloadNow)>("DllCanUnloadNow")) {}

  host::SharedLibrary library;
  decltype(moa::DllGetClassInfo)* get_class_info;
  decltype(moa::DllGetClassForm)* get_class_form;
  decltype(moa::DllGetInterface)* get_interface;
  decltype(moa::DllGetClassObject)* get_class_object;
  decltype(moa::DllCanUnloadNow)* can_unload_now;
};

}  // namespace quire::testing
