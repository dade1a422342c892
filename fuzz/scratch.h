// A folder of the fuzzer's own, where each input becomes a file for the library calls that read files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include "vez/vez.hpp"

namespace quire::fuzz {

class Scratch {
 public:
  Scratch() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (;;) {
      folder_ = base / ("quire-fuzz-" + std::to_string(random()));
      if (std::filesystem::create_directory(folder_)) break;
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  /// The path of `name` in the folder, for the library.
  vez::UString Path(const std::string& name) const { return vez::UString((folder_ / name).u16string()); }

  /// Writes `name` with those bytes, and answers its path.
  vez::UString Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return Path(name);
  }

  /// What `name` holds; empty when it is missing.
  std::string Read(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace quire::fuzz
