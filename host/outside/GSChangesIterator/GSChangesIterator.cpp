// Walks the graphics-state attributes that a reader saw change; `Current` answers one as its number.
#include "plugins/iterator_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

void Current(Call& call) { call.Answer(iterators::Current<std::int32_t>(call)); }

constexpr const char* kInterface[] = {
    "GSChangesIterator",
    "Next():void",
    "-Current:INT",
    "-HasNext:BOOL",
};

constexpr Handler kHandlers[] = {
    {"Next", iterators::Next},
    {"Current", Current},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "GSChangesIterator",
    .id = ids::kGSChangesIterator,
    .registration_id = "9CA762A1-4A11-472A-9C79-01B859AE2BAD",
    .contract = iterators::kContract,
    .interface = kInterface,
    .properties = iterators::kProperties,
    .handlers = kHandlers,
};

}  // namespace quire::frame
