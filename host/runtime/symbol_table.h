// Names as numbers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/platform/shared_library.h"
#include "moa/types.h"

namespace quire::host {

/// Gives names that differ only in case the same symbol. No symbol is 0.
class SymbolTable {
 public:
  /// Plug-ins ask for every name that they compare, on every call, and always from the same address. So the address
  /// suggests an answer, and one comparison confirms it; none is needed where what lies there cannot change.
  moa::Symbol Intern(const char* name) {
    if (const moa::Symbol known = Recent(name)) [[likely]] {
      return known;
    }
    Spelling& guess = Guess(name);
    guess = Look(name);
    guess.asked = name;
    guess.fixed = IsFixed(name);
    return guess.symbol;
  }

  /// The symbol of a name asked for lately from the same address, or 0. It allocates nothing.
  moa::Symbol Recent(const char* name) const {
    const Spelling& guess = Guess(name);
    if (guess.asked == name && guess.fixed) return guess.symbol;
    return guess.text && Same(guess.text, name) ? guess.symbol : 0;
  }

  /// Where texts cannot change: the read-only images of the plug-ins.
  void AddFixedRanges(std::span<const AddressRange> ranges) {
    fixed_.insert(fixed_.end(), ranges.begin(), ranges.end());
  }

  bool Contains(moa::Symbol symbol) const { return symbol >= 1 && symbol <= names_.size(); }

  /// The spelling that came first.
  const std::string& NameOf(moa::Symbol symbol) const { return names_[symbol - 1]; }

 private:
  struct Spelling {
    const char* text = nullptr;   ///< A key of `by_spelling_`.
    const char* asked = nullptr;  ///< Where it was asked for from.
    bool fixed = false;           ///< Whether the text there cannot change.
    moa::Symbol symbol = 0;
  };
  static constexpr std::size_t kRecentCount = 4096;

  Spelling Look(const char* name);
  bool IsFixed(const char* name) const {
    return std::ranges::any_of(fixed_, [&](const AddressRange& range) { return range.Contains(name); });
  }
  Spelling& Guess(const char* name) { return recent_[Slot(name)]; }
  const Spelling& Guess(const char* name) const { return recent_[Slot(name)]; }
  /// Plug-ins are loaded at page boundaries, and their frames have the same names at the same offsets: the bits
  /// above the page's tell them apart.
  static std::size_t Slot(const char* name) {
    const auto address = reinterpret_cast<std::uintptr_t>(name);
    return (address ^ (address >> 12) ^ (address >> 24)) % kRecentCount;
  }

  /// Member names are short: a plain loop beats the library's `strcmp` at them.
  static bool Same(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
  }

  std::array<Spelling, kRecentCount> recent_ = {};
  std::unordered_map<std::string, moa::Symbol> by_spelling_;
  std::unordered_map<std::string, moa::Symbol> by_folded_name_;
  std::vector<std::string> names_;
  std::vector<AddressRange> fixed_;
};

}  // namespace quire::host
