// One loaded plug-in, as its entry points describe it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/platform/shared_library.h"
#include "moa/plugin.h"

namespace quire::host {

/// All that it takes to make objects of one class.
struct PluginClass {
  moa::Id id;
  std::int32_t instance_size = 0;
  moa::ObjectInitProc init = nullptr;
  moa::ObjectFreeProc free = nullptr;
  decltype(moa::DllGetInterface)* get_interface = nullptr;
  bool registers = false;  ///< Whether it has `IMoaRegister`.
};

class Plugin {
 public:
  /// Loads the file and reads its class table. Throws `LoadError`.
  Plugin(const std::filesystem::path& path, moa::IMoaAllocator& allocator);

  const std::string& file_name() const { return file_name_; }
  const std::vector<PluginClass>& classes() const { return classes_; }
  bool HasLiveObjects() const { return can_unload_now_() != moa::kOk; }
  /// Where its image cannot be written.
  const std::vector<AddressRange>& read_only() const { return read_only_; }

 private:
  std::string file_name_;
  std::vector<PluginClass> classes_;
  decltype(moa::DllCanUnloadNow)* can_unload_now_;
  std::vector<AddressRange> read_only_;
};

}  // namespace quire::host
