// The host as plug-ins see it.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/allocator.h"
#include "host/runtime/plugin.h"
#include "host/runtime/registration.h"
#include "host/runtime/value.h"
#include "host/runtime/value_services.h"

namespace quire::host {

/// Holds the loaded plug-ins, makes their objects and lends them its services. It must outlive every object.
class Host final : public Service<moa::IMoaCallback> {
 public:
  /// Loads and registers one plug-in. Throws `LoadError`.
  void Load(const std::filesystem::path& file);
  /// Loads every plug-in under `folder`, at any depth. A file that is none costs a line in `warnings`.
  void LoadFolder(const std::filesystem::path& folder, std::ostream& warnings);

  /// Null when no plug-in has registered `name`, in any case.
  const Xtra* FindXtra(std::string_view name) const;
  /// Makes a script object, by sending `new` to a fresh instance of the class.
  moa::Result New(const Xtra& xtra, Value& object);

  /// The file names of the plug-ins that count live objects.
  std::vector<std::string> PluginsInUse() const;

  SymbolTable& symbols() { return symbols_; }

  /// For tests: fail one `IMoaAllocator::Allocate` or one `CreateInstance`, the host's own calls included.
  Fault& allocation_fault() { return allocator_.fault(); }
  Fault& creation_fault() { return creation_fault_; }

  moa::Result MOA_CALL QueryInterface(const moa::Id* interface_id, void** out) override;
  moa::Result MOA_CALL CreateInstance(const moa::Id* class_id, const moa::Id* interface_id, void** out) override;

 private:
  std::vector<Xtra> Register(const Plugin& plugin);
  const PluginClass* FindClass(const moa::Id& class_id) const;

  SymbolTable symbols_;
  Allocator allocator_;
  ValueService values_{symbols_};
  ObjectService objects_;
  ListService lists_;
  ColorService colors_;
  Fault creation_fault_;
  std::vector<Plugin> plugins_;
  std::map<std::string, Xtra> xtras_;  ///< By name as published.
};

}  // namespace quire::host
