#include "host/runtime/instance.h"

#include <vector>

#include "host/runtime/allocator.h"
#include "host/runtime/interface_ptr.h"
#include "host/runtime/service.h"

namespace quire::host {
namespace {

/// The interface objects that one object has at present. They hold references to the object, so it cannot hold any to
/// them. It learns of their end by being their allocator: the last thing that each does is to give its block back.
class InterfaceSet final : public Service<moa::IMoaAllocator> {
 public:
  explicit InterfaceSet(moa::IMoaAllocator& heap) : heap_(heap) {}

  void* MOA_CALL Allocate(std::uint32_t size) override { return heap_.Allocate(size); }
  void MOA_CALL Free(void* block) override {
    std::erase_if(members_, [&](const Member& member) { return member.object == block; });
    heap_.Free(block);
  }

  moa::IMoaUnknown* Find(const moa::Id& id) const {
    for (const Member& member : members_) {
      if (member.id == id) return member.object;
    }
    return nullptr;
  }
  void Add(const moa::Id& id, moa::IMoaUnknown* object) { members_.push_back({id, object}); }

 private:
  struct Member {
    moa::Id id;
    moa::IMoaUnknown* object;
  };

  moa::IMoaAllocator& heap_;
  std::vector<Member> members_;
};

class Instance final : public moa::IMoaUnknown {
 public:
  Instance(const PluginClass& form, moa::IMoaAllocator& heap) : form_(form), interfaces_(heap) {}

  moa::Result Initialize(moa::IMoaCallback& callback) {
    // The plug-in gets the object's bytes unset, as a host that promises nothing may give them; only the header
    // is ours to fill.
    void* block = Unset(interfaces_.Allocate(form_.instance_size), form_.instance_size);
    if (!block) return moa::kOutOfMemory;
    header_ = new (block) moa::ObjectHeader{.self = this, .callback = &callback, .allocator = &interfaces_};
    const moa::Result result = form_.init ? form_.init(header_) : moa::kOk;
    initialized_ = result == moa::kOk;
    return result;
  }

  moa::Result MOA_CALL QueryInterface(const moa::Id* interface_id, void** out) override {
    *out = nullptr;
    if (moa::IMoaUnknown* known = *interface_id == kId ? this : interfaces_.Find(*interface_id)) {
      known->AddRef();
      *out = known;
      return moa::kOk;
    }
    return Allocating([&] { return MakeInterface(*interface_id, out); });
  }

  std::uint32_t MOA_CALL AddRef() override { return ++references_; }

  std::uint32_t MOA_CALL Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  ~Instance() {
    if (initialized_ && form_.free) form_.free(header_);
    interfaces_.Free(header_);
  }

  moa::Result MakeInterface(const moa::Id& interface_id, void** out) {
    void* made = nullptr;
    const moa::Result result = form_.get_interface(header_, &form_.id, &interface_id, &made);
    if (result != moa::kOk) return result;
    InterfacePtr<moa::IMoaUnknown> object(static_cast<moa::IMoaUnknown*>(made));
    interfaces_.Add(interface_id, object.get());
    *out = object.release();
    return moa::kOk;
  }

  const PluginClass form_;
  InterfaceSet interfaces_;
  moa::ObjectHeader* header_ = nullptr;
  bool initialized_ = false;
  std::uint32_t references_ = 1;
};

}  // namespace

moa::Result CreateObject(const PluginClass& form, moa::IMoaCallback& callback, moa::IMoaAllocator& allocator,
                         const moa::Id& interface_id, void** out) {
  *out = nullptr;
  return Allocating([&] {
    const InterfacePtr<Instance> instance(new Instance(form, allocator));
    const moa::Result result = instance->Initialize(callback);
    return result == moa::kOk ? instance->QueryInterface(&interface_id, out) : result;
  });
}

}  // namespace quire::host
