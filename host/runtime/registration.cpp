#include "host/runtime/registration.h"

#include <deque>
#include <string_view>

#include "host/platform/shared_library.h"
#include "host/runtime/service.h"

namespace quire::host {
namespace {

/// Keeps the one thing that this host reads of a registry entry: the name that opens its message table.
class Entry final : public Service<moa::IMoaDictionary> {
 public:
  explicit Entry(const moa::Id& class_id = {}) : xtra_{.class_id = class_id} {}

  moa::Result MOA_CALL Put(std::int32_t type, const void* data, std::int32_t size, const char* key) override {
    // Entries of other types or keys are accepted and dropped, so that a plug-in which writes them
    // can go on registering.
    if (type != kTextEntry || std::string_view(key) != moa::kMessageTableKey) return moa::kOk;
    const auto* text = static_cast<const char*>(data);
    // A size of 0 marks a text that ends at its NUL; any other size is taken as the length.
    std::string_view table = size == 0 ? std::string_view(text) : std::string_view(text, size);
    constexpr std::string_view kOpening = "xtra ";
    if (!table.starts_with(kOpening)) return moa::kWrongArguments;
    table.remove_prefix(kOpening.size());
    return Allocating([&] {
      // The name ends at the first space or line break: "xtra Clock\r\nnew" gives "Clock". Without
      // either, `find_first_of` gives `npos` and the whole rest is the name.
      xtra_.name = table.substr(0, table.find_first_of(" \r\n"));
      return moa::kOk;
    });
  }

  const Xtra& xtra() const { return xtra_; }

 private:
  Xtra xtra_;
};

class RegistrationCache final : public Service<moa::IMoaRegistrationCache> {
 public:
  moa::Result MOA_CALL AddRegistryEntry(moa::IMoaDictionary*, const moa::Id* class_id, const moa::Id* interface_id,
                                        moa::IMoaDictionary** entry) override {
    if (*interface_id != moa::IMoaMmXScript::kId) return moa::kNoSuchInterface;
    return Allocating([&] {
      *entry = &entries_.emplace_back(*class_id);
      return moa::kOk;
    });
  }

  const std::deque<Entry>& entries() const { return entries_; }

 private:
  // A deque, because the plug-in holds pointers to earlier entries while later ones are added, and
  // `emplace_back` moves none of them.
  std::deque<Entry> entries_;
};

}  // namespace

std::vector<Xtra> CollectXtras(moa::IMoaRegister& registrar) {
  RegistrationCache cache;
  Entry plugin;
  if (registrar.Register(&cache, &plugin) != moa::kOk) throw LoadError("its registration failed");
  std::vector<Xtra> xtras;
  for (const Entry& entry : cache.entries()) {
    if (entry.xtra().name.empty()) throw LoadError("it registers a class without a name");
    xtras.push_back(entry.xtra());
  }
  return xtras;
}

}  // namespace quire::host
