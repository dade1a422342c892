// Small helpers for UTF-8 text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quire::host {

/// The form in which names are compared. Only ASCII letters have a case, whatever the locale.
inline std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return folded;
}

inline std::filesystem::path PathFromUtf8(std::string_view text) { return std::u8string(text.begin(), text.end()); }

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace quire::host
