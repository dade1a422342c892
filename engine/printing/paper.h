// The paper sizes that a printer mode names by number, for printing and for whatever else lays out pages.
#pragma once

#include <cstdint>

namespace quire::engine {

/// A sheet's size in points, portrait or landscape as its name says.
struct Paper {
  double width, height;
};

inline constexpr std::int32_t kPaperSizeCount = 119;

/// The size of paper `index`, from 1 (letter) to 118; 0 (a custom size) and the two reserved numbers have none and
/// answer 0 × 0. Any other number is a `Failure` that says so.
Paper PaperOf(std::int32_t index);

}  // namespace quire::engine
