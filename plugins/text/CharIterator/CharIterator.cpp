// Walks the characters of a text element; each read of `Current` answers a new `CharData` holding a copy of the
// current character's 32-byte record.
#include "plugins/iterator_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

static_assert(sizeof(VEZ_CharData) == 32, "a character's record is 32 bytes");

void Current(Call& call) {
  const VEZ_CharData character = iterators::Current<VEZ_CharData>(call);
  call.Hand(ids::kCharData, &character);
}

constexpr const char* kInterface[] = {
    "CharIterator", "Copy():CharIterator", "Next():void", "Destroy():void", "-Current:VEZ_chardata", "-HasNext:BOOL",
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "CharIterator",
    .id = ids::kCharIterator,
    .registration_id = "7963780A-FB4B-4BC9-B05F-C976E55AAE84",
    .contract = iterators::kContract,
    .interface = kInterface,
    .properties = iterators::kProperties,
    .handlers = iterators::kCopyingHandlers<Current, ids::kCharIterator>,
};

}  // namespace quire::frame
