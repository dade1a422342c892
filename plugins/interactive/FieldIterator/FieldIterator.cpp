// The form fields of a document, one after another. Each `Current` is a new `Field` with a copy of its own.
#include "plugins/iterator_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

void Current(Call& call) {
  VEZ_Field field{};
  vez::Do(VEZ_FieldAssign, &field, &iterators::Current<VEZ_Field>(call));
  HandCopy<VEZ_FieldDestroy>(call, ids::kField, field);
}

constexpr const char* kInterface[] = {
    "FieldIterator", "Next():void", "Destroy():void", "-Current:Field", "-HasNext:BOOL",
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FieldIterator",
    .id = ids::kFieldIterator,
    .registration_id = "4F107E68-4BB1-44EB-A2C9-B02EE9D27201",
    .contract = iterators::kContract,
    .interface = kInterface,
    .properties = iterators::kProperties,
    .handlers = iterators::kHandlers<Current>,
};

}  // namespace quire::frame
