// Highlights: the areas of matches, per page, as quadrilaterals in the page's own space.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/handles.h"
#include "vez/search.h"

namespace quire::engine {

/// Four points, each an x and then a y: along the text, the lower left, lower right, upper right and upper left.
using Quad = std::array<double, 8>;

class HighlightsEntity final : public Entity {
 public:
  /// The areas of each page that has any, by page number (from 1).
  std::map<std::int32_t, std::vector<Quad>> pages;
  /// The page of the walk; 0 when the walk is on none.
  std::int32_t current = 0;
  /// The number of pages of the document walked over.
  std::int32_t page_count = 0;
};

template <>
struct HandleTraits<VEZ_Highlights> {
  using Entity = HighlightsEntity;
  static constexpr Kind kKind = Kind::kHighlights;
  static constexpr const char* kName = "highlights";
};

}  // namespace quire::engine
