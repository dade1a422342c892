// Code that is loaded at run time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace quire::host {

extern const char kPluginExtension[];
extern const char kEngineFileName[];

/// Says why a file cannot serve as a library or plug-in.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Addresses from `begin` up to `end`.
struct AddressRange {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
  bool Contains(const void* address) const {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return at >= begin && at < end;
  }
};

/// A library stays loaded until the process ends: a sanitizer's report at exit needs its symbols.
class SharedLibrary {
 public:
  /// Throws `LoadError`.
  explicit SharedLibrary(const std::filesystem::path& path);

  /// Where its image cannot be written: what lies there never changes while it is loaded.
  std::vector<AddressRange> ReadOnlyRanges() const;

  /// Throws `LoadError` when the library does not export `name`.
  template <typename Function>
  Function* Find(const char* name) const {
    void* address = AddressOf(name);
    if (!address) throw LoadError(std::string("it does not export ") + name);
    return reinterpret_cast<Function*>(address);
  }

 private:
  void* AddressOf(const char* name) const;

  void* handle_;
};

}  // namespace quire::host
