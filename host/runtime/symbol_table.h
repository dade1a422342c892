// Names as numbers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "moa/types.h"

namespace quire::host {

/// Gives names that differ only in case the same symbol. No symbol is 0.
class SymbolTable {
 public:
  /// Plug-ins ask for every name that they compare, on every call, and always from the same address. So the address
  /// suggests an answer, and one comparison confirms it.
  moa::Symbol Intern(const char* name) {
    Spelling& guess = recent_[reinterpret_cast<std::uintptr_t>(name) % kRecentCount];
    if (!guess.text || std::strcmp(guess.text, name) != 0) [[unlikely]] {
      guess = Look(name);
    }
    return guess.symbol;
  }

  bool Contains(moa::Symbol symbol) const { return symbol >= 1 && symbol <= names_.size(); }

  /// The spelling that came first.
  const std::string& NameOf(moa::Symbol symbol) const { return names_[symbol - 1]; }

 private:
  struct Spelling {
    const char* text = nullptr;  ///< A key of `by_spelling_`.
    moa::Symbol symbol = 0;
  };
  static constexpr std::size_t kRecentCount = 4096;

  Spelling Look(const char* name);

  std::vector<Spelling> recent_ = std::vector<Spelling>(kRecentCount);
  std::unordered_map<std::string, moa::Symbol> by_spelling_;
  std::unordered_map<std::string, moa::Symbol> by_folded_name_;
  std::vector<std::string> names_;
};

}  // namespace quire::host
