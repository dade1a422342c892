// Walks the pages of a document; each read of `Current` answers a new `Page` for the page it stands on.
#include "plugins/iterator_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

void Current(Call& call) {
  const VEZ_Page page = vez::Ask(VEZ_PageCopy, iterators::Current<VEZ_Page>(call));
  call.Hand(ids::kPage, &page);
}

constexpr const char* kInterface[] = {
    "PageIterator", "Copy():PageIterator", "Next():void", "Destroy():void", "-Current:Page", "-HasNext:BOOL",
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PageIterator",
    .id = ids::kPageIterator,
    .registration_id = "10686DD8-ABBA-4D88-B452-7FE597BB95F6",
    .contract = iterators::kContract,
    .interface = kInterface,
    .properties = iterators::kProperties,
    .handlers = iterators::kCopyingHandlers<Current, ids::kPageIterator>,
};

}  // namespace quire::frame
