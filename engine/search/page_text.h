// The text of one page as a search reads it: one flat UTF-16 text, with where each of its code units stands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/documents/model.h"
#include "engine/search/highlights.h"

namespace quire::engine {

/// One page's text, as a search reads it.
struct SearchText {
  /// Lines are joined by a space, but for a hyphen that ends a line after a letter and before one: it goes, and
  /// the two parts join as one word.
  std::u16string text;
  /// Per code unit: the line that it stands on, or -1 for a space that joins two lines.
  std::vector<std::int32_t> lines;
  /// Per code unit: its box on the page, in the page's own space; both units of a pair have their character's.
  std::vector<Quad> boxes;
  /// Per line: the direction of its baseline on the page, of length 1.
  std::vector<std::array<double, 2>> directions;

  /// The areas of the code units from `start` to `end`: one quadrilateral per run on a line, in that line's
  /// direction.
  std::vector<Quad> AreasOf(std::size_t start, std::size_t end) const;
  /// The whole lines that hold the code units from `start` to `end`.
  std::u16string LinesAround(std::size_t start, std::size_t end) const;
};

/// The text of page `number` (from 1) of `document`, as it shows it. Runs no script of the document.
SearchText ReadPageText(Document& document, std::int32_t number);

}  // namespace quire::engine
