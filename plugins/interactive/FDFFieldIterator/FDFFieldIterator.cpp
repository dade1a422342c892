// The fields of an FDF document, parents before their kids. Each `Current` is a new `FDFField`.
#include "plugins/iterator_family.h"

namespace quire::plugins {
namespace {

using namespace frame;

void Current(Call& call) {
  VEZ_FDFField field{};
  vez::Do(VEZ_FDFFieldAssign, &field, &iterators::Current<VEZ_FDFField>(call));
  call.Hand(ids::kFDFField, &field);
}

constexpr const char* kInterface[] = {
    "FDFFieldIterator", "Next():void", "Destroy():void", "-Current:FDFField", "-HasNext:BOOL",
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "FDFFieldIterator",
    .id = ids::kFDFFieldIterator,
    .registration_id = "81FC6966-3C2E-475B-BAE3-F6D491C0DDB8",
    .contract = iterators::kContract,
    .interface = kInterface,
    .properties = iterators::kProperties,
    .handlers = iterators::kHandlers<Current>,
};

}  // namespace quire::frame
