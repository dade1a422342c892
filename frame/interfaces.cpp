/*
 * Creates, counts and ends the objects through which the host calls a plug-in, and passes property
 * and handler calls on to frame/dispatch.cpp. A create function takes memory from the host's
 * allocator, constructs the interface object there and hands it out with one reference. While it
 * lives, it keeps the host's object alive as well. The value interface also sets up and tears down
 * the script object's state, so that state can be used only once a value interface exists; the
 * script interface gets one from the host's object before it reads any.
 */
#include "frame/interfaces.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace quire::frame {
namespace {

// Raised in the InterfaceObject constructor and lowered by the last Release, so DllCanUnloadNow
// can refuse while an interface object remains.
std::int32_t live_objects = 0;  // The host calls a plug-in from one thread.

/// The part that the three interface objects share: the MOA object that they belong to, and their count.
template <typename Derived, typename Interface>
class InterfaceObject : public Interface {
 public:
  /// Makes one in the object's memory; the constructor of `Derived` reports through `error`.
  static moa::Result Create(moa::ObjectHeader* object, void** out) {
    *out = nullptr;
    void* block = HostAlloc(sizeof(Derived), object->allocator);
    if (!block) return moa::kOutOfMemory;
    moa::Result error = moa::kOk;
    // A constructor reports failure through `error`, so the object is complete even then and can
    // be ended in the usual way.
    Derived* made = new (block) Derived(object, error);
    if (error != moa::kOk) {
      // The count is 1 at this point, so this runs the destructor, frees the block and returns
      // both references to the owner. The caller's pointer stays null.
      made->Release();
      return error;
    }
    *out = made;
    return moa::kOk;
  }

  // The host's object answers for all its interfaces, so a query gives the same result whichever
  // interface is asked.
  moa::Result MOA_CALL QueryInterface(const moa::Id* interface_id, void** out) override {
    return object_->self->QueryInterface(interface_id, out);
  }

  std::uint32_t MOA_CALL AddRef() override {
    object_->self->AddRef();
    return ++references_;
  }

  // The object holds one reference for each of ours, and one for as long as we exist.
  std::uint32_t MOA_CALL Release() override {
    // Read before the count falls, because object_ is gone once the block is freed; the allocator
    // is saved below for the same reason. The owner's references go last, since its memory holds
    // the script object that the destructor still uses.
    moa::IMoaUnknown* const owner = object_->self;
    const std::uint32_t left = --references_;
    if (left == 0) {
      moa::IMoaAllocator* const allocator = object_->allocator;
      static_cast<Derived*>(this)->~Derived();
      HostFree(this, allocator);
      --live_objects;
      // Gives back the extra reference for our existence. After creation we count 1 and hold 2 on
      // the owner; one AddRef makes that 2 and 3; two Releases then give back all 3.
      owner->Release();
    }
    owner->Release();
    return left;
  }

 protected:
  explicit InterfaceObject(moa::ObjectHeader* object) : object_(object) {
    object_->self->AddRef();
    object_->self->AddRef();
    ++live_objects;
  }
  // Not virtual, so Release casts to `Derived` before destroying; otherwise the script object's
  // teardown would be skipped.
  ~InterfaceObject() = default;

  moa::ObjectHeader* object_;
  std::atomic<std::uint32_t> references_ = 1;
};

class CRegister_IMoaRegister final : public InterfaceObject<CRegister_IMoaRegister, moa::IMoaRegister> {
 public:
  CRegister_IMoaRegister(moa::ObjectHeader* object, moa::Result&) : InterfaceObject(object) {}

  moa::Result MOA_CALL Register(moa::IMoaRegistrationCache* cache, moa::IMoaDictionary* plugin) override {
    moa::IMoaDictionary* entry = nullptr;
    const moa::Result result = cache->AddRegistryEntry(plugin, &ClassId(), &moa::IMoaMmXScript::kId, &entry);
    if (result != moa::kOk) return result;
    // The table's text is kept in a static string, so the pointer stays valid after this call
    // returns.
    return entry->Put(moa::IMoaDictionary::kTextEntry, MessageTable(), 0, moa::kMessageTableKey);
  }
};

class CScript_IMoaMmXScript final : public InterfaceObject<CScript_IMoaMmXScript, moa::IMoaMmXScript> {
 public:
  CScript_IMoaMmXScript(moa::ObjectHeader* object, moa::Result&) : InterfaceObject(object) {}

  /// Only the first message, `new`, is served: it answers the object's own value interface.
  moa::Result MOA_CALL Call(moa::CallRecord* call) override {
    if (call->selector != 0) return moa::kOk;
    moa::IMoaMmXValue* value = nullptr;
    // Must come before `utils` is read below: the constructor of the value interface is what sets
    // that field.
    const moa::Result result = QueryInterface(&moa::IMoaMmXValue::kId, reinterpret_cast<void**>(&value));
    if (result != moa::kOk || !value) return result != moa::kOk ? result : moa::kOutOfMemory;
    const MoaUtils& utils = *ObjectOf(object_).utils;
    utils.XValueToValue(value, &call->result);
    if (call->argument_count > 0) {
      moa::Value me = call->arguments[0];
      utils.ValueRelease(&me);
    }
    // Comes last, because this may be the final reference, and the destructor would delete
    // `utils`.
    value->Release();
    return moa::kOk;
  }
};

/// The script object's own interface. Its constructor and destructor are the script object's.
class CScript_IMoaMmXValue final : public InterfaceObject<CScript_IMoaMmXValue, moa::IMoaMmXValue> {
 public:
  CScript_IMoaMmXValue(moa::ObjectHeader* header, moa::Result& error) : InterfaceObject(header) {
    ScriptObject& object = ObjectOf(header);
    // The host promises nothing of the bytes that it gives us: every field that we read later is set here.
    if (kThisClass.contract.instance_size >= kStandardSize) object.wrapped = nullptr;
    // The nothrow form leaves null on failure, which is also how the destructor knows that there
    // is nothing to undo.
    object.utils = new (std::nothrow) MoaUtils;
    if (!object.utils) {
      error = moa::kOutOfMemory;
      return;
    }
    object.utils->Attach(header->callback, header->allocator);
    std::strcpy(object.director_code, "UTF-8");
    // Runs last, so the class finds working utils and a default director code.
    if (kThisClass.contract.construct) kThisClass.contract.construct(object);
  }

  ~CScript_IMoaMmXValue() {
    ScriptObject& object = ObjectOf(object_);
    if (!object.utils) return;  // The constructor failed before the class had made anything.
    // `utils` is deleted and set to null before the class's destroy runs, so destroy must not use
    // it.
    delete std::exchange(object.utils, nullptr);
    if (kThisClass.contract.destroy) kThisClass.contract.destroy(object);
  }

  moa::Result MOA_CALL SetData(void* data) override {
    const auto set = kThisClass.contract.set_data;
    return set ? set(ObjectOf(object_), data) : moa::kOk;
  }

  moa::Result MOA_CALL Slot4(std::int32_t* count) override { return NoCount(count); }
  moa::Result MOA_CALL Slot5(void*, void*) override { return moa::kNotSupported; }
  // Answers a count of zero as a success, whereas Slot4 and Slot18 give the same zero with
  // kNotSupported.
  moa::Result MOA_CALL Slot6(void*, std::int32_t* count) override {
    *count = 0;
    return moa::kOk;
  }
  moa::Result MOA_CALL GetProp(const moa::Value*, moa::Symbol name, std::int32_t index_count, const moa::Value* indexes,
                               moa::Value* out) override {
    // The `frame::` is needed: inside the class the bare name finds this member and hides the
    // namespace's function.
    return frame::GetProp(*this, ObjectOf(object_), name, index_count, indexes, out);
  }
  moa::Result MOA_CALL SetProp(moa::Symbol name, std::int32_t index_count, const moa::Value* indexes,
                               const moa::Value* value) override {
    return frame::SetProp(*this, ObjectOf(object_), name, index_count, indexes, value);
  }
  moa::Result MOA_CALL GetPropRef(const moa::Value* self, moa::Symbol name, std::int32_t index_count,
                                  const moa::Value* indexes, moa::Value* out) override {
    return GetProp(self, name, index_count, indexes, out);
  }
  moa::Result MOA_CALL Slot10(void*, void*) override { return moa::kNotSupported; }
  moa::Result MOA_CALL Delete(const moa::Value* self) override { return Serve(kThisClass.delete_slot, self); }
  moa::Result MOA_CALL Slot12(void*) override { return moa::kNotSupported; }
  moa::Result MOA_CALL Append(const moa::Value* item) override { return Serve(kThisClass.append_slot, item); }
  moa::Result MOA_CALL CallHandler(moa::CallRecord* call) override {
    return frame::CallHandler(*this, ObjectOf(object_), *call);
  }
  moa::Result MOA_CALL Slot15(void*, void*) override { return moa::kNotSupported; }

  moa::Result MOA_CALL StringRep(moa::Value* out) override {
    char text[64];
    // Prints this interface object's address as a signed int: 0x12345678 gives 305419896. A 64-bit
    // address keeps only its low 32 bits, so the number may be negative and need not be unique. A
    // long class name is cut to fit the buffer.
    std::snprintf(text, sizeof text, "< %s %d>", kThisClass.name,
                  static_cast<int>(reinterpret_cast<std::intptr_t>(this)));
    ObjectOf(object_).utils->StringToValue(text, out);
    return moa::kOk;
  }
  moa::Result MOA_CALL SymbolRep(moa::Symbol* out) override {
    ObjectOf(object_).utils->StringToSymbol(kThisClass.name, out);
    return moa::kOk;
  }
  moa::Result MOA_CALL Slot18(std::int32_t* count) override { return NoCount(count); }
  moa::Result MOA_CALL Slot19(void*) override { return moa::kNotSupported; }
  moa::Result MOA_CALL Slot20(void*) override { return moa::kNotSupported; }

 private:
  // A class that leaves the slot null does not offer the operation, and the host is told so.
  moa::Result Serve(ValueSlot slot, const moa::Value* value) {
    return slot ? slot(*this, ObjectOf(object_), value) : moa::kNotSupported;
  }
  static moa::Result NoCount(std::int32_t* count) {
    *count = 0;
    return moa::kNotSupported;
  }
};

}  // namespace

std::int32_t LiveObjects() { return live_objects; }

void* HostAlloc(std::uint32_t size, moa::IMoaAllocator* allocator) {
  // Tries again after each call of the handler, so a handler must free memory, throw, or remove
  // itself; one that does none of these keeps the loop going for as long as the allocator fails.
  // With no handler the answer is null.
  for (;;) {
    if (void* block = allocator->Allocate(size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) return nullptr;
    handler();
  }
}

void HostFree(void* block, moa::IMoaAllocator* allocator) { allocator->Free(block); }

moa::Result CreateRegister(moa::ObjectHeader* object, void** out) {
  return CRegister_IMoaRegister::Create(object, out);
}
moa::Result CreateScript(moa::ObjectHeader* object, void** out) { return CScript_IMoaMmXScript::Create(object, out); }
moa::Result CreateValue(moa::ObjectHeader* object, void** out) { return CScript_IMoaMmXValue::Create(object, out); }

const moa::Id& ClassId() {
  static moa::Id id = kThisClass.id;  // Writable, and at one address while the plug-in is loaded.
  return id;
}

const char* MessageTable() {
  static const std::string table = std::string("xtra ") + kThisClass.name + "\nnew object me\n";
  return table.c_str();
}

}  // namespace quire::frame
