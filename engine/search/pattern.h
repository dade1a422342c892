// What a search looks for: its pattern, compiled for the mode that it runs in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace quire::engine {

/// Where a match starts and where it ends, in code units.
using Span = std::pair<std::size_t, std::size_t>;

class Pattern {
 public:
  /// The pattern `text` in `mode` (the search's flags: a regular expression or not, case, whole words). Throws
  /// `Failure` with the reason when it cannot be used.
  Pattern(std::u16string_view text, std::int32_t mode);
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;
  ~Pattern();

  /// Every match in `text`, in order: none empty, none overlapping the one before. A pattern that takes too long
  /// to match fails rather than runs on.
  std::vector<Span> FindAll(std::u16string_view text) const;

 private:
  struct Code;
  std::unique_ptr<Code> code_;
};

}  // namespace quire::engine
