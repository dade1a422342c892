// A set of page numbers: single pages and ranges, perhaps only the even or the odd pages of a range. The object
// owns its set: `SetData` takes over the one that it is given, and `new` holds an empty one.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// A new `PageSet` of one page or of a range; the set goes to it, and is destroyed only when no object took it.
void New(Call& call) {
  if (call.count() == 0) return call.HandNew(ids::kPageSet);
  const VEZ_PageSet set =
      call.count() == 1 ? vez::Ask(VEZ_PageSetCreateSinglePage, call.Integer(1))
                        : vez::Ask(VEZ_PageSetCreateFilteredRange, call.Integer(1), call.Integer(2), call.Integer(3));
  HandOver<VEZ_PageSetDestroy>(call, ids::kPageSet, set);
}

constexpr const char* kInterface[] = {
    "PageSet",
    "New():PageSet",
    "New(one_page:int):PageSet",
    "New(range_start:int, range_end:int, filter:enum Filter=e_all):PageSet",
    "AddPage(one_page:int):void",
    "AddRange(range_start:int, range_end:int, filter:enum Filter=e_all ):void",
    "Destroy():void",
    "-e_all:enum Filter",
    "-e_even:enum Filter",
    "-e_odd:enum Filter",
};

constexpr Property kProperties[] = {
    {"e_all", Constant(VEZ_e_all)},
    {"e_even", Constant(VEZ_e_even)},
    {"e_odd", Constant(VEZ_e_odd)},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"AddPage", Forward<VEZ_PageSetAddPage>},
    {"AddRange", Forward<VEZ_PageSetAddFilteredRange>},
    {"Destroy", DestroyHeld<VEZ_PageSet, VEZ_PageSetDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PageSet",
    .id = ids::kPageSet,
    .registration_id = "592009E2-4E54-4F49-8ADA-D40771FB735F",
    .contract = TakeOver<VEZ_PageSet, VEZ_PageSetCreate, VEZ_PageSetDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
