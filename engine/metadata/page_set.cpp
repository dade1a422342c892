// Page sets: single pages and ranges of pages, each range perhaps only its even or its odd pages.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handles.h"
#include "engine/core/trap.h"
#include "engine/metadata/metadata.h"

namespace quire::engine {
namespace {

// Keeps sets of pages behind handles, as a list of ranges with a filter for even or odd pages.
// Checked vets the numbers before a range is stored, and New registers the set under a handle that
// lives until VEZ_PageSetDestroy. Ranges may overlap and may reach past a document's end, since a
// set knows no document. PagesOf settles both when it turns a set into page numbers.
struct Range {
  std::int32_t start, end, filter;

  bool Holds(std::int32_t page) const {
    if (page < start || page > end) return false;
    return filter == VEZ_e_all || (page % 2 == 0) == (filter == VEZ_e_even);
  }
};

/// A page set that its caller owns.
class PageSet final : public Entity {
 public:
  std::vector<Range> ranges;
};

}  // namespace

// Ties the handle type to PageSet for Register and Lookup. It stands between the two unnamed
// namespaces because a specialization belongs in the template's own namespace, and it must come
// before its first use below.
template <>
struct HandleTraits<VEZ_PageSet> {
  using Entity = PageSet;
  static constexpr Kind kKind = Kind::kPageSet;
  static constexpr const char* kName = "page set";
};

namespace {

Range Checked(std::int32_t start, std::int32_t end, std::int32_t filter) {
  // Any end up to the largest int32_t passes, as the page count is not known here.
  if (start < 1) throw Failure("pages count from 1, and there is no page " + std::to_string(start));
  if (end < start) {
    throw Failure("a range of pages cannot end at " + std::to_string(end) + " before it starts at " +
                  std::to_string(start));
  }
  if (filter < VEZ_e_all || filter > VEZ_e_odd) {
    throw Failure("there is no page filter " + std::to_string(filter) + ": all 0, even 1 and odd 2 are");
  }
  return {start, end, filter};
}

VEZ_PageSet New(std::vector<Range> ranges) {
  auto set = std::make_unique<PageSet>();
  set->ranges = std::move(ranges);
  return Register<VEZ_PageSet>(std::move(set));
}

}  // namespace

std::vector<std::int32_t> PagesOf(VEZ_PageSet set, std::int32_t page_count) {
  const PageSet& pages = Lookup(set);
  std::vector<std::int32_t> found;
  for (const Range& range : pages.ranges) {
    // The range is cut at the page count before the filter is applied. In 5 pages, the ranges 1 to
    // 4 and even 3 to 6 collect 1, 2, 3, 4 and 4, and the sort with unique leaves 1, 2, 3, 4.
    for (std::int32_t page = range.start; page <= std::min(range.end, page_count); ++page) {
      if (range.Holds(page)) found.push_back(page);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace quire::engine

using namespace quire::engine;

extern "C" {

VEZ_Status VEZ_PageSetCreate(VEZ_PageSet* out) {
  // A set without ranges is valid, and PagesOf gives no pages for it.
  return Trap(__func__, [&] { *out = New({}); });
}

VEZ_Status VEZ_PageSetCreateSinglePage(int32_t page, VEZ_PageSet* out) {
  return Trap(__func__, [&] { *out = New({Checked(page, page, VEZ_e_all)}); });
}

VEZ_Status VEZ_PageSetCreateFilteredRange(int32_t start, int32_t end, int32_t filter, VEZ_PageSet* out) {
  return Trap(__func__, [&] { *out = New({Checked(start, end, filter)}); });
}

VEZ_Status VEZ_PageSetAddPage(VEZ_PageSet set, int32_t page) {
  return Trap(__func__, [&] { Lookup(set).ranges.push_back(Checked(page, page, VEZ_e_all)); });
}

VEZ_Status VEZ_PageSetAddFilteredRange(VEZ_PageSet set, int32_t start, int32_t end, int32_t filter) {
  // Checked throws before anything is appended, so a refused range leaves the set unchanged.
  return Trap(__func__, [&] { Lookup(set).ranges.push_back(Checked(start, end, filter)); });
}

VEZ_Status VEZ_PageSetDestroy(VEZ_PageSet set) {
  return Trap(__func__, [&] { Unregister(set); });
}

}  // extern "C"
