// The outcome of one run of a text search, as `TextSearch` hands it to `SearchResult`, which copies it.
#pragma once

#include <cstdint>

#include "vez/vez.h"

namespace quire::plugins {

struct SearchResultRecord {
  std::int32_t page_number = 0;
  /// `VEZ_e_done` (0) the document ended, `VEZ_e_page` (1) a page ended, `VEZ_e_found` (2) a match was found.
  std::int32_t code = VEZ_e_done;
  VEZ_UString match{};
  VEZ_UString ambient{};
  VEZ_Highlights highlights{};
};

}  // namespace quire::plugins
